/*
 * Fills three small main menu clips from the course screen, which each finds by climbing its
 * parents when frame 1 runs. The progress badge and the saving note also subscribe to the screen
 * and keep a weak reference to it, so that they can unsubscribe on discard without keeping it
 * alive. The resume offer reads its target once per showing and needs no subscription.
 */
#include "shell/main_menu_extras.h"

#include <algorithm>

#include "course_index/index_menu.h"
#include "course_screen/course_screen.h"
#include "platform/library.h"
#include "platform/text_field.h"

namespace wk {

using namespace platform;

namespace {
// The search begins at the parent and gives null for a clip that is not under a course screen;
// callers then leave their content alone or hide.
CourseScreen* screenAbove(DisplayObject* self) {
  for (DisplayObject* p = self->parent(); p; p = p->parent()) {
    if (auto* s = dynamic_cast<CourseScreen*>(p)) return s;
  }
  return nullptr;
}
}  // namespace

ProgressBadge::ProgressBadge(ClipDataPtr data) : Clip(std::move(data)) {
  addFrameScript(1, [this] {
    stop();
    fill();
    CourseScreen* main = screenAbove(this);
    // The text is refilled on each run of frame 1, but the subscription is made once.
    if (!main || screen_.lock()) return;
    screen_ = main->shared_from_this();
    main->addListener(CourseScreen::kWorkStatesTaken, *this, "workStatesTaken", [this](Event&) { fill(); });
  });
}

void ProgressBadge::fill() {
  CourseScreen* main = screenAbove(this);
  auto label = child<TextField>("label");
  if (!main || !label) return;
  label->setText("Fortschritt: " + std::to_string(main->indexMenu->getProgress()) + "\u00a0%");
}

void ProgressBadge::onDiscard() {
  if (auto screen = screen_.lock()) screen->removeListener(CourseScreen::kWorkStatesTaken, *this, "workStatesTaken");
}

ResumeOffer::ResumeOffer(ClipDataPtr data) : Clip(std::move(data)) {
  addFrameScript(1, [this] { show(); });
}

void ResumeOffer::show() {
  stop();
  CourseScreen* main = screenAbove(this);
  target_ = main ? main->resumeTarget() : "";
  visible = !target_.empty();
  if (target_.empty()) return;
  // The target itself serves as the title when no row of the index carries it.
  std::string title = target_;
  for (const auto& row : *main->indexList) {
    if (row.target == target_) title = row.label;
  }
  if (auto label = child<TextField>("label")) {
    label->setText("Weiter, wo ich aufgehört habe: " + title);
    // One line or two, the words stand in the middle of the plate.
    if (auto plate = child<DisplayObject>("plate")) {
      // The gutter counts twice, above and below the text. With a gutter of 2, a plate of 60 and a
      // text of 30 leave 26, so y becomes 13; a text too tall for the plate starts at 0.
      double free = plate->contentBounds().height - label->textHeight() - 2 * platform::kTextGutter;
      label->y = std::max(0.0, free / 2);
    }
  }
  buttonMode = true;
  onClick([this](Event&) {
    if (CourseScreen* screen = screenAbove(this)) screen->jumpDirectTo(target_);
  });
}

SavingNote::SavingNote(ClipDataPtr data) : Clip(std::move(data)) {
  // Hidden from construction, so the note cannot show before frame 1 has asked the screen.
  visible = false;
  addFrameScript(1, [this] {
    stop();
    CourseScreen* main = screenAbove(this);
    if (!main) return;
    screen_ = main->shared_from_this();
    visible = main->savingFails();
    // The raw pointer is enough in the handler, since the screen itself raises this event.
    main->addListener(CourseScreen::kSavingChanged, *this, "savingChanged", [this, main](Event&) {
      visible = main->savingFails();
    });
  });
}

void SavingNote::onDiscard() {
  // The screen outlives every menu visit: leave no dead subscription on it.
  if (auto screen = screen_.lock()) screen->removeListener(CourseScreen::kSavingChanged, *this, "savingChanged");
}

// A further extra needs its own line here to be tied to its symbol.
void registerExtrasBehaviours(Library& library) {
  library.attach<ProgressBadge>(ProgressBadge::kSymbol);
  library.attach<ResumeOffer>(ResumeOffer::kSymbol);
  library.attach<SavingNote>(SavingNote::kSymbol);
}

}  // namespace wk
