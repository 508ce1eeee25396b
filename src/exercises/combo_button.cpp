/*
 * Draws a drop-down box in place of an artwork placeholder and runs its list by mouse, scroll bar
 * and keys. The open list is shared state at file level, so opening one closes another, and a life
 * token guards the pointer to its owner. A choice by click or key ends in showComboChoice, which
 * updates the box and then sends the change event. Scrolling changes scrollTop_ and rebuilds the
 * rows, which also places the thumb. Presses on the scroll bar run as a hold that must end through
 * endHold, because it removes the stage listeners.
 */
#include "exercises/combo_button.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/event.h"
#include "platform/input_router.h"
#include "platform/key_codes.h"
#include "platform/runtime.h"
#include "platform/shape.h"
#include "platform/text_field.h"
#include "platform/timer.h"

namespace velkaro {

using namespace platform;

namespace {

// The one open list of the app and the control that opened it. Held weakly:
// when the container it was drawn into goes (its page is left), the list
// goes with it and no control may find it afterwards.
std::weak_ptr<Container> gCombo;
std::weak_ptr<Container> gItems;
ComboButton* gOwner = nullptr;
std::weak_ptr<bool> gOwnerLife;

unsigned wholePixels(double v) { return v > 0 ? static_cast<unsigned>(v) : 0u; }

// Takes ASCII digits and letters. The check also keeps the later std::toupper call within the
// values it is defined for.
bool typedKey(int c) { return (c >= 48 && c <= 57) || (c >= 65 && c <= 90) || (c >= 97 && c <= 122); }

void setFocus(const DisplayPtr& object) {
  if (Runtime::exists()) Runtime::instance().input().setFocus(object);
}

// The raised look of the scroll bar's parts, h high: a face with a dark
// edge outside, a mid-grey edge inside it and a white edge top and left.
void raisedEdges(Shape& s, double w, double h) {
  s.line(w, h, 0, h, stroke(ComboButton::kDarkShadow));
  s.line(w, h + 1, w, 0, stroke(ComboButton::kDarkShadow));
  s.line(w - 1, h - 1, 1, h - 1, stroke(ComboButton::kShadow));
  s.line(w - 1, h, w - 1, 1, stroke(ComboButton::kShadow));
  s.line(1, 1, w - 1, 1, stroke(0xFFFFFF));
  s.line(1, 1, 1, h - 1, stroke(0xFFFFFF));
}

}  // namespace

ComboButton::ComboButton(const DisplayPtr& dispObj, const DisplayPtr& folder, const std::string& fieldName,
                         std::vector<std::string> content, unsigned choice, unsigned window)
    : dispObj_(dispObj), folder_(folder), comboContent_(std::move(content)) {
  const auto n = static_cast<unsigned>(comboContent_.size());
  // A window needs room for both arrows and a thumb, and one line to
  // scroll; anything else shows the whole list.
  if (window == 1 || window == 2) window = 3;
  // A window that would not scroll becomes 0, so a non-zero comboWindow_ is at least 3 and below
  // the line count. With 10 lines a window of 2 becomes 3; with 3 lines it becomes 3 and then 0.
  comboWindow_ = window >= n ? 0 : window;
  comboChoice = choice > n ? 0 : choice;
  rtf_ = TextFormat{"Roboto", 18, 0x000000, false};

  DisplayPtr field = folder ? folder->childByName(fieldName) : nullptr;
  field_ = field;
  // Moves the placeholder's place from the folder's coordinates to those of dispObj, taking both
  // offsets as measured in the same parent. Folder at 100, dispObj at 30 and field at 20 give 90.
  // wholePixels then drops fractions and turns negative values into 0.
  double px = (folder ? folder->x : 0) - (dispObj ? dispObj->x : 0) + (field ? field->x : 0);
  double py = (folder ? folder->y : 0) - (dispObj ? dispObj->y : 0) + (field ? field->y : 0);
  posiX_ = wholePixels(px);
  posiY_ = wholePixels(py);
  comboWidth_ = field ? wholePixels(field->width()) : 0;
  lineH_ = field ? wholePixels(field->height()) : 0;
  const double W = comboWidth_;
  const double H = lineH_;

  current_ = make<Container>(fieldName + "Box");
  auto frame = makeRect(0, 0, W, H + 1, 0xFFFFFF, 1, stroke(kFrameBlue));
  frame->name = "frame";
  current_->addChild(frame);

  choiceBlank_ = makeRect(1, 1, W - 2, H, kBlankYellow);
  choiceBlank_->name = "blank";
  current_->addChild(choiceBlank_);

  choiceText_ = make<TextField>(lineText(comboChoice), rtf_, TextField::Size::Fixed, W - H, H + 1);
  choiceText_->name = "txt";
  choiceText_->selectable = false;
  choiceText_->x = 5;
  choiceText_->y = centredY(*choiceText_);
  if (comboChoice > 0) {
    choiceText_->setColor(kChosenBlue);
    choiceBlank_->visible = false;
  }
  current_->addChild(choiceText_);

  arrowButton_ = make<Container>("btn");
  arrowButton_->tabEnabled = false;
  arrowButton_->mouseChildren = false;
  const double h = std::floor(H / 2);
  // Child 0 is the raised look and child 1 the pressed one, with its arrow a pixel lower and
  // further right. The press listener below picks them by index, so this order must stay.
  for (int pressed = 0; pressed <= 1; ++pressed) {
    auto look = make<Shape>();
    look->name = pressed ? "down" : "up";
    look->rect(W - H - 1, 1, H, H - 1, fill(kFace), stroke(kShadow));
    look->polygon({{W - 1.5 * h + pressed, h / 1.1 + pressed},
                   {W - 0.5 * h + pressed, h / 1.1 + pressed},
                   {W - h + pressed, 1.5 * h + pressed}},
                  fill(0x000000));
    look->visible = !pressed;
    arrowButton_->addChild(look);
  }
  current_->addChild(arrowButton_);

  choiceText_->addListener(events::kClick, *this, "toggle", [this](Event&) { toggle(); });
  arrowButton_->addListener(events::kClick, *this, "toggle", [this](Event&) { toggle(); });
  arrowButton_->addListener(events::kMouseDown, *this, "press", [this](Event&) {
    arrowButton_->childAt(0)->visible = false;
    arrowButton_->childAt(1)->visible = true;
    if (!Runtime::exists()) return;
    // The release is listened for on the stage because the pointer may have left the button by
    // then. The listener removes itself, so each press adds it anew.
    Runtime::instance().stage().addListener(events::kReleaseAnywhere, *this, "arrowRelease", [this](Event&) {
      arrowButton_->childAt(0)->visible = true;
      arrowButton_->childAt(1)->visible = false;
      Runtime::instance().stage().removeListener(events::kReleaseAnywhere, *this, "arrowRelease");
    });
  });
  choiceText_->addListener(events::kKeyDown, *this, "keyHandler", [this](Event& e) { keyPressed(e); });

  current_->x = posiX_;
  current_->y = posiY_;
  if (dispObj) dispObj->addChild(current_);
  // Hidden at the end, after its place and size have been read.
  if (field) field->visible = false;
}

ComboButton::~ComboButton() {
  // Keeps the shared owner pointer from outliving the control. The list itself is closed in
  // onDiscard, not here.
  if (gOwner == this) {
    gOwner = nullptr;
    gOwnerLife.reset();
  }
}

void ComboButton::onDiscard() {
  endHold();
  // The list is a child of dispObj and not of current_, so discarding the box alone would leave it
  // on the page.
  if (ownsOpenList()) clearComboContent();
  if (current_ && !current_->discarded()) current_->discard();
}

void ComboButton::clearObject() {
  if (!discarded()) discard();
}

std::string ComboButton::lineText(unsigned line) const {
  return line >= 1 && line <= comboContent_.size() ? comboContent_[line - 1] : std::string("?");
}

double ComboButton::centredY(const TextField& t) const {
  // One line of text with its gutter, centred on the line height; a
  // placeholder lower than the text keeps the text at the top.
  double textH = t.textHeight() + 2 * kTextGutter;
  // With a line height of 30 and 25 for text and gutters the result is 2; with a line height of 20
  // it is 0 instead of a negative offset.
  return std::max(0.0, std::floor((static_cast<double>(lineH_) - textH) / 2));
}

// Besides looking the list up, this clears the shared state once the list has gone, and ends a
// hold its owner still had running. The life token is tested before the owner is used, since the
// control may have been destroyed.
std::shared_ptr<Container> ComboButton::combo() {
  auto list = gCombo.lock();
  if (list && !list->discarded()) return list;
  ComboButton* owner = tokenAlive(gOwnerLife) ? gOwner : nullptr;
  gCombo.reset();
  gItems.reset();
  gOwner = nullptr;
  gOwnerLife.reset();
  if (owner) owner->endHold();
  return nullptr;
}

std::shared_ptr<Container> ComboButton::comboItems() { return combo() ? gItems.lock() : nullptr; }

// combo() has to come first: it drops stale state, so the owner is compared only while a list is
// really open.
bool ComboButton::ownsOpenList() const { return combo() && gOwner == this && tokenAlive(gOwnerLife); }

bool ComboButton::isOpen() const { return ownsOpenList(); }

bool ComboButton::holding() const { return hold_ != Hold::None; }

void ComboButton::toggle() {
  if (locked_) return;
  // An open list is closed even if another control opened it; opening this one's list then takes a
  // second click.
  if (combo()) {
    clearComboContent();
    return;
  }
  drawComboContent();
}

void ComboButton::clearComboContent() {
  // The list and owner are copied and the shared state emptied before either is acted on, so code
  // run by endHold or discard already finds no open list.
  auto list = gCombo.lock();
  ComboButton* owner = tokenAlive(gOwnerLife) ? gOwner : nullptr;
  gCombo.reset();
  gItems.reset();
  gOwner = nullptr;
  gOwnerLife.reset();
  if (owner) owner->endHold();
  if (list && !list->discarded()) list->discard();
}

void ComboButton::drawComboContent() {
  // Also closes this control's own list, which lets showComboChoice call the method again to
  // redraw it.
  clearComboContent();
  auto disp = dispObj_.lock();
  if (!disp || disp->discarded() || discarded()) return;
  const auto n = static_cast<unsigned>(comboContent_.size());
  const unsigned w = comboWindow_;
  const double W = comboWidth_;
  const double H = lineH_;
  const unsigned shown = w > 0 ? w : n;

  auto list = make<Container>("combo");
  // The height is the shown lines plus two pixels for the border: a window of 3 lines of 20 gives
  // 62.
  auto background = makeRect(0, 0, W, shown * H + 2, kListGrey, 1, stroke(kListOutline));
  background->name = "background";
  list->addChild(background);
  lineMarker_ = makeRect(1, 1, W - 1, H + 1, kBlankYellow);
  lineMarker_->name = "lineMarker";
  lineMarker_->visible = false;
  list->addChild(lineMarker_);
  if (w > 0) addScrollBar(*list);
  // Opens with the chosen line on top where possible. With 10 lines and a window of 4, choice 3
  // gives 2, while choice 9 is held at 6 so that the window stays full.
  scrollTop_ = w > 0 && comboChoice > 0 ? std::min(comboChoice - 1, n - w) : 0;

  list->x = posiX_;
  list->y = posiY_ + H + 1;
  disp->addChild(list);
  // List and owner must be recorded before drawComboItems, which returns at once when this control
  // owns no open list.
  gCombo = list;
  gOwner = this;
  gOwnerLife = lifeToken();
  drawComboItems();
  // The key listener sits on the choice text, so the focus goes there for the arrows and letters
  // to work while the list is open.
  setFocus(choiceText_);
}

void ComboButton::drawComboItems() {
  auto list = combo();
  if (!list || gOwner != this) return;
  // Rows are not moved but discarded and built again for the current window, so nothing may hold
  // on to a row across a scroll step.
  if (auto old = gItems.lock()) old->discard();
  const auto n = static_cast<unsigned>(comboContent_.size());
  const unsigned w = comboWindow_;
  const double W = comboWidth_;
  const double H = lineH_;
  const unsigned first = w > 0 ? scrollTop_ : 0;
  // With 10 lines, a window of 4 and scrollTop_ 6, indexes 6 to 9 are drawn, as rows named 7 to
  // 10.
  const unsigned last = w > 0 ? std::min(n, scrollTop_ + w) : n;
  // A windowed list ends its rows where the scroll bar's column begins, at W - H - 3.
  const double rowW = w > 0 ? W - H - 3 : W - 2;

  auto items = make<Container>("items");
  for (unsigned i = first; i < last; ++i) {
    const bool chosen = i + 1 == comboChoice;
    auto row = make<Container>(std::to_string(i + 1));
    row->mouseChildren = false;
    row->y = static_cast<double>(i - first) * H;
    auto back = make<Shape>();
    // The line marker lies below the rows, so an unchosen row is filled almost transparently to
    // let it show through.
    back->rect(1, 1, rowW, H, fill(chosen ? kChosenRow : 0xFFFFFF, chosen ? 1 : 0.01), stroke(0xFFFFFF));
    row->addChild(back);
    TextFormat f = rtf_;
    f.color = chosen ? kChosenBlue : 0x000000;
    auto label = make<TextField>(comboContent_[i], f);
    label->selectable = false;
    label->mouseEnabled = false;
    label->x = 5;
    label->y = centredY(*label);
    row->addChild(label);
    Container* r = row.get();
    row->addListener(events::kRollOver, *this, "rowOver", [this, r](Event&) {
      lineMarker_->y = r->y;
      lineMarker_->visible = true;
    });
    row->addListener(events::kRollOut, *this, "rowOut", [this](Event&) { lineMarker_->visible = false; });
    row->addListener(events::kClick, *this, "rowClick", [this, i](Event&) { chooseLine(i + 1); });
    items->addChild(row);
  }
  list->addChild(items);
  gItems = items;
  if (w > 0) placeThumb();
}

void ComboButton::chooseLine(unsigned line) {
  // Closing first keeps showComboChoice from finding the list open and drawing it again. It also
  // means that a click in a locked control still closes the list, though the choice stays.
  clearComboContent();
  if (locked_) return;
  comboChoice = line;
  showComboChoice();
}

void ComboButton::showComboChoice() {
  choiceText_->setText(lineText(comboChoice));
  choiceText_->setColor(kChosenBlue);
  // Redraws the open list so that the highlighted row and the scroll position follow a choice made
  // with the keys.
  if (ownsOpenList()) drawComboContent();
  // A change made with the keys while the list is open is announced at once
  // as well: the exercise learns its answers only from this event, and the
  // box must never show one answer while another is graded.
  choiceBlank_->visible = false;
  setFocus(choiceText_);
  // Sent last, when text, colour, list and focus already agree with comboChoice, because a
  // listener may read any of them.
  dispatch(kComboChange);
}

// Changes the shown text alone: comboChoice, colour and blank stay as they are and no event is
// sent. A line out of range shows "?".
void ComboButton::setComboChoice(unsigned line) { choiceText_->setText(lineText(line)); }

void ComboButton::keyPressed(const Event& e) {
  if (locked_) return;
  const auto n = static_cast<unsigned>(comboContent_.size());
  switch (e.keyCode) {
    case platform::keys::kEnter:
      clearComboContent();
      setFocus(choiceText_);
      return;
    case platform::keys::kUp:
      if (comboChoice > 1) {
        --comboChoice;
        showComboChoice();
      }
      return;
    case platform::keys::kDown:
      if (comboChoice < n) {
        ++comboChoice;
        showComboChoice();
      }
      return;
    default:
      break;
  }
  if (!typedKey(e.charCode)) return;
  const int typed = std::toupper(e.charCode);
  for (unsigned i = 0; i < n; ++i) {
    const std::string& line = comboContent_[i];
    if (line.empty()) continue;
    // A line beginning with a letter outside ASCII ("Ä", "Ü") starts with a
    // multi-byte character that no typed key stands for.
    const auto first = static_cast<unsigned char>(line[0]);
    if (first >= 0x80) continue;
    if (std::toupper(first) == typed) {
      comboChoice = i + 1;
      showComboChoice();
      return;
    }
  }
}

// The flag is what stops toggle, keyPressed and chooseLine; the settings on the text and button
// only keep the mouse away. A list already open is not closed here.
void ComboButton::lockIt() {
  locked_ = true;
  choiceText_->mouseEnabled = false;
  choiceText_->selectable = false;
  arrowButton_->enabled = false;
  arrowButton_->mouseEnabled = false;
}

void ComboButton::backColor(const std::string& colourName) {
  // Names other than "red" and "orange" share the last colour.
  Rgb colour = colourName == "red" ? 0xDB7759 : colourName == "orange" ? 0xECD46F : 0x88BA78;
  auto back = makeRect(choiceText_->x + 1, choiceText_->y + 1, choiceText_->width(), choiceText_->height(), colour);
  back->name = "backColor";
  // Index 1 puts the colour above the frame but below the blank and the text.
  current_->addChildAt(back, 1);
}

// Scroll bar.

std::shared_ptr<Container> ComboButton::arrowPart(const std::string& partName, double y, bool up) {
  const double H = lineH_;
  auto part = make<Container>(partName);
  part->mouseChildren = false;
  part->x = static_cast<double>(comboWidth_) - H - 3;
  part->y = y;
  auto raised = make<Shape>();
  raised->name = "raised";
  raised->rect(0, 0, H, H - 1, fill(kFace), stroke(kFace));
  raisedEdges(*raised, H, H - 1);
  auto pressed = make<Shape>();
  pressed->name = "pressed";
  pressed->rect(0, 0, H, H - 1, fill(kFace), stroke(kDarkShadow));
  if (up) {
    raised->polygon({{3, 9}, {11, 9}, {7, 5}}, fill(0x000000));
    pressed->polygon({{4, 10}, {12, 10}, {8, 6}}, fill(0x000000));
  } else {
    raised->polygon({{3, 5}, {11, 5}, {7, 9}}, fill(0x000000));
    pressed->polygon({{4, 6}, {12, 6}, {8, 10}}, fill(0x000000));
  }
  pressed->visible = false;
  part->addChild(raised);
  part->addChild(pressed);
  part->addListener(events::kMouseDown, *this, "press",
                    [this, up](Event&) { startHold(up ? Hold::LineUp : Hold::LineDown); });
  return part;
}

void ComboButton::addScrollBar(Container& list) {
  const double W = comboWidth_;
  const double H = lineH_;
  const double w = comboWindow_;
  const double X = W - H - 3;
  const double t = std::floor(H / 4) * 3;
  // The range is the track less the thumb's height, with width 0 so that the thumb moves only up
  // and down. With H 20 and a window of 5, the thumb is 15 high and the track 62, so it travels 47
  // from y 21.
  scrollRange_ = Rect{X, H + 1, 0, (w - 2) * H - t + 2};

  auto track = make<Container>("track");
  track->mouseChildren = false;
  track->x = X;
  track->y = H + 1;
  track->addChild(makeRect(0, 0, H + 1, (w - 2) * H + 2, kTrack));
  Container* tr = track.get();
  track->addListener(events::kMouseDown, *this, "press", [this, tr](Event& e) {
    // The press is passed on in the track's own coordinates, where 0 is the thumb's topmost place.
    startPaging(tr->windowToLocal({e.stageX, e.stageY}).y);
  });
  list.addChild(track);

  upArrow_ = arrowPart("up", 1, true);
  list.addChild(upArrow_);
  downArrow_ = arrowPart("down", (w - 1) * H + 3, false);
  list.addChild(downArrow_);

  scrollButton_ = make<Container>("thumb");
  scrollButton_->mouseChildren = false;
  scrollButton_->x = X;
  scrollButton_->y = H + 1;
  auto face = make<Shape>();
  face->rect(0, 0, H, t, fill(kFace));
  raisedEdges(*face, H, t);
  scrollButton_->addChild(face);
  scrollButton_->addListener(events::kMouseDown, *this, "press", [this](Event&) { startThumbDrag(); });
  list.addChild(scrollButton_);
}

void ComboButton::placeThumb() {
  if (!scrollButton_ || comboWindow_ == 0) return;
  const auto n = static_cast<double>(comboContent_.size());
  const double w = comboWindow_;
  // Spreads the possible top lines evenly over the range. With 10 lines, a window of 5, a start of
  // 21 and a travel of 47, scrollTop_ 2 gives 39.8. The divisor is above 0 because a window is
  // smaller than the line count.
  scrollButton_->y = scrollRange_.y + scrollRange_.height * scrollTop_ / (n - w);
}

void ComboButton::startHold(Hold kind) {
  endHold();
  if (!ownsOpenList() || !Runtime::exists()) return;
  hold_ = kind;
  // One timer per press, so a press never inherits an earlier one's pace.
  stillDown_ = std::make_unique<Timer>(*this, kHoldStartMs, Timer::Repeat::Forever, [this] { holdStep(); });
  stillDown_->start();
  Runtime::instance().stage().addListener(events::kReleaseAnywhere, *this, "holdRelease",
                                          [this](Event&) { endHold(); });
  showPressed(true);
  // The first step is taken at once, so a short press moves the list without waiting for the
  // timer. hold_ is set before showPressed and holdStep because both read it.
  holdStep();
}

void ComboButton::startPaging(double stopY) {
  stopY_ = stopY;
  // Adding the range's start brings the press into the list's coordinates for comparison with the
  // thumb. With the range at 21 and the thumb at 40, a press at 30 becomes 51 and pages down.
  bool down = stopY + scrollRange_.y >= scrollButton_->y;
  startHold(down ? Hold::PageDown : Hold::PageUp);
}

void ComboButton::holdStep() {
  if (!ownsOpenList()) {
    endHold();
    return;
  }
  const auto n = static_cast<unsigned>(comboContent_.size());
  const unsigned w = comboWindow_;
  const double half = std::floor(static_cast<double>(lineH_) / 4) * 3 / 2;
  // Measured from the top of the track, like stopY_, so the two can be compared directly. For H 20
  // half the thumb is 7.5.
  const double thumbMiddle = scrollButton_->y - scrollRange_.y + half;
  const unsigned before = scrollTop_;
  bool passed = true;
  switch (hold_) {
    case Hold::LineUp:
      if (scrollTop_ > 0) --scrollTop_;
      break;
    case Hold::LineDown:
      if (scrollTop_ < n - w) ++scrollTop_;
      break;
    case Hold::PageUp:
      // Paging stops once the thumb's middle has reached the press.
      passed = stopY_ <= thumbMiddle;
      if (passed) {
        // A page is one line less than the window, so one line stays in view. With a window of 5,
        // top 7 goes to 3, and top 3 goes to 0 because the unsigned value must not drop below it.
        if (scrollTop_ > w - 1) {
          scrollTop_ -= w - 1;
        } else if (scrollTop_ > 0) {
          scrollTop_ = 0;
        }
      }
      break;
    case Hold::PageDown:
      passed = stopY_ >= thumbMiddle;
      // With 10 lines and a window of 5, top 2 would go to 6 and is held at 5, the last full
      // window.
      if (passed && scrollTop_ < n - (w - 1)) scrollTop_ = std::min(scrollTop_ + w - 1, n - w);
      break;
    case Hold::None:
    case Hold::Drag:
      return;
  }
  if (scrollTop_ != before) drawComboItems();
  // Held longer, the steps come faster, down to one a millisecond.
  if (passed && stillDown_ && stillDown_->interval() > 1) stillDown_->setInterval(stillDown_->interval() - kHoldStepMs);
}

void ComboButton::startThumbDrag() {
  endHold();
  if (!ownsOpenList() || !Runtime::exists()) return;
  hold_ = Hold::Drag;
  auto& stage = Runtime::instance().stage();
  Runtime::instance().input().startDrag(scrollButton_, scrollRange_);
  stage.addListener(events::kMoveAnywhere, *this, "thumbDrag", [this](Event&) { thumbMoved(); });
  stage.addListener(events::kReleaseAnywhere, *this, "holdRelease", [this](Event&) {
    // The last position is taken over before endHold, because thumbMoved does nothing once hold_
    // is no longer Drag.
    thumbMoved();
    endHold();
  });
}

void ComboButton::thumbMoved() {
  if (hold_ != Hold::Drag) return;
  if (!ownsOpenList()) {
    endHold();
    return;
  }
  const auto n = static_cast<unsigned>(comboContent_.size());
  const unsigned w = comboWindow_;
  double share = (scrollButton_->y - scrollRange_.y) / scrollRange_.height;
  auto top = static_cast<unsigned>(std::clamp(std::floor((n - w) * share), 0.0, static_cast<double>(n - w)));
  if (top != scrollTop_) {
    scrollTop_ = top;
    drawComboItems();
  } else {
    // Snaps the thumb to the place of the current top line; in the other branch drawComboItems
    // does the same.
    placeThumb();
  }
}

// Can be called with no hold running, as startHold and onDiscard do. The kind of hold is
// remembered before it is cleared, because a drag has to be ended at the input router as well.
void ComboButton::endHold() {
  const bool wasDragging = hold_ == Hold::Drag;
  hold_ = Hold::None;
  // Stopped, not destroyed: this may run inside the timer's own tick.
  if (stillDown_) stillDown_->stop();
  if (Runtime::exists()) {
    auto& stage = Runtime::instance().stage();
    stage.removeListener(events::kReleaseAnywhere, *this, "holdRelease");
    stage.removeListener(events::kMoveAnywhere, *this, "thumbDrag");
    auto& input = Runtime::instance().input();
    // Stops the router's drag only while it still moves this thumb, so another object's drag goes
    // on.
    if (wasDragging && scrollButton_ && input.dragged() == scrollButton_) input.stopDrag();
  }
  showPressed(false);
}

void ComboButton::showPressed(bool pressed) {
  // Both parts are null until a list with a scroll bar has been drawn. Paging and dragging leave
  // both arrows raised.
  for (auto* part : {upArrow_.get(), downArrow_.get()}) {
    if (!part) continue;
    bool held = pressed && ((part == upArrow_.get() && hold_ == Hold::LineUp) ||
                            (part == downArrow_.get() && hold_ == Hold::LineDown));
    part->childAt(0)->visible = !held;
    part->childAt(1)->visible = held;
  }
}

}  // namespace velkaro
