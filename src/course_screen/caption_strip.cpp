/*
 * Turns the narration step being spoken into a caption on a dark band, and remembers whether
 * captions are wanted. The choice and the current text change independently, and each change ends
 * in refresh(), which alone decides visibility and lays out the strip. The text is kept up to date
 * even while captions are off, so switching them on shows the current step at once.
 */
#include "course_screen/caption_strip.h"

#include "course_screen/course_screen.h"
#include "narration/narration_script.h"
#include "platform/clip.h"
#include "platform/library.h"
#include "platform/runtime.h"
#include "platform/shape.h"

namespace wk {

using namespace platform;

namespace {

constexpr const char* kOnSetting = "captions on\n";
constexpr const char* kOffSetting = "captions off\n";
constexpr double kLeft = 12;
constexpr double kWidth = 1000;
constexpr double kPadding = 6;
// A long text (several steps said as one) gets the smaller size.
constexpr double kSize = 18;
constexpr double kSmallSize = 15;
constexpr std::size_t kMostLines = 3;

}  // namespace

CaptionStrip::CaptionStrip(CourseScreen& screen) : Container("captions"), screen_(screen) {
  strip_ = std::make_shared<Container>("strip");
  // The strip only shows: presses go through to the page beneath.
  strip_->mouseEnabled = false;
  strip_->mouseChildren = false;
  strip_->visible = false;
  band_ = std::make_shared<Shape>();
  band_->name = "band";
  strip_->addChild(band_);
  caption_ = std::make_shared<TextField>("", TextFormat{"Roboto", kSize, 0xFFFFFF, false}, TextField::Size::Fixed,
                                         kWidth - 2 * kPadding, 0);
  caption_->name = "caption";
  caption_->setWordWrap(true);
  caption_->align = TextField::Align::Center;
  caption_->x = kLeft + kPadding;
  strip_->addChild(caption_);
  addChild(strip_);

  toggle_ = Library::instance().create("buttonCAPT");
  toggle_->name = kToggleName;
  toggle_->x = 8;
  toggle_->y = 722;
  toggle_->tabEnabled = false;
  toggle_->buttonMode = true;
  toggle_->onClick([this](Event&) { toggle(); });
  addChild(toggle_);
  // Comes last because refresh() uses the strip, the caption and the button built above.
  refresh();
}

// Only the exact "on" text, newline included, turns captions on; a missing or different file means
// off. Bypassing setOn() avoids writing the file back.
void CaptionStrip::readSetting() {
  FileRead file = Runtime::instance().host().readFile(kSettingsFile, 64);
  on_ = file.read() && file.bytes == kOnSetting;
  refresh();
}

void CaptionStrip::setOn(bool on) {
  if (on == on_) return;
  on_ = on;
  refresh();
  // Where the progress is not kept, neither is this choice.
  if (screen_.lmsControlled) Runtime::instance().host().writeFileAtomic(kSettingsFile, on_ ? kOnSetting : kOffSetting);
}

void CaptionStrip::follow(const std::string& narrationId, unsigned step) {
  std::string text = narrationId.empty() ? "" : velkaro::spokenText(narrationId, step);
  if (text == text_) return;
  text_ = std::move(text);
  refresh();
}

std::string CaptionStrip::shownText() const { return strip_->visible ? text_ : ""; }

void CaptionStrip::refresh() {
  if (auto clip = std::dynamic_pointer_cast<Clip>(toggle_)) clip->gotoAndStop(on_ ? 2 : 1);
  strip_->visible = on_ && !text_.empty();
  if (!strip_->visible) return;
  caption_->setText(text_);
  // Back to the large size before counting lines; otherwise one long text would leave later short
  // ones small.
  caption_->setFormat(TextFormat{"Roboto", kSize, 0xFFFFFF, false});
  caption_->setFixedSize(kWidth - 2 * kPadding, 0);
  if (caption_->lines().size() > kMostLines) caption_->setFormat(TextFormat{"Roboto", kSmallSize, 0xFFFFFF, false});
  double h = caption_->textHeight() + 2 * kTextGutter;
  caption_->setFixedSize(kWidth - 2 * kPadding, h);
  // The strip grows upward from a fixed lower edge: with h = 50, top is 716 - 50 - 12 = 654, and
  // the band, 62 high, ends at 716.
  double top = kBottom - h - 2 * kPadding;
  caption_->y = top + kPadding;
  band_->clear();
  band_->rect(kLeft, top, kWidth, h + 2 * kPadding, fill(0x1F2A36, 0.9));
}

}  // namespace wk
