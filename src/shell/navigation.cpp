/*
 * Builds the button bar, its delayed tool tips and the imprint dialog. Clicks on the bar's buttons
 * and on the dialog's OK meet in navigationClick, which sets buttonClicked before dispatching, so
 * that listeners can read it. buttonStates records which buttons are active; it survives while the
 * dialog hides the bar and tells which buttons to bring back. The dialog is built once and opened
 * or closed by adding or removing it as a child, so its parent shows whether it is open.
 */
#include "shell/navigation.h"

#include "platform/library.h"
#include "platform/runtime.h"
#include "platform/shape.h"
#include "platform/text_field.h"

namespace velkaro {

using namespace platform;

// Every button comes with its place in design coordinates, so the bar has
// no use for the design size beyond being told it.
Navigation::Navigation(unsigned /*designW*/, unsigned /*designH*/) {
  name = "navigation";
  init();
}

void Navigation::init() {
  lastClick_.reset();
  buttonStates.clear();
  showImprint_ = std::make_shared<Container>("showImprint");
  // The dialog itself takes no taps: a tap on the OK label must reach the
  // button beneath it, and the overlay already keeps taps from the page.
  showImprint_->mouseEnabled = false;

  auto overlay = Library::instance().create("dialogOverlay");
  overlay->name = "dialogOverlay";
  overlay->buttonMode = false;
  showImprint_->addChild(overlay);

  auto text = Library::instance().create("ImprintText");
  text->name = "ImprintText";
  text->x = 345;
  text->y = 180;
  text->mouseEnabled = false;
  showImprint_->addChild(text);

  auto ok = Library::instance().create("buttonSTND");
  ok->name = "navCONT";
  ok->x = 30;
  ok->y = 605;
  ok->buttonMode = true;
  ok->onClick([this](Event& e) { navigationClick("navCONT", e); });
  showImprint_->addChild(ok);

  auto label = std::make_shared<TextField>("OK", TextFormat{"Roboto", 20, 0x000000, true});
  label->name = "labelOK";
  label->mouseEnabled = false;
  // Centres the label on the button: with a button 100 wide at 30 and a label 20 wide, x is 30 +
  // 50 - 10 = 70.
  label->x = ok->x + ok->width() / 2 - label->width() / 2;
  label->y = ok->y + ok->height() / 2 - label->height() / 2;
  showImprint_->addChild(label);
}

void Navigation::createButton(const std::string& look, const std::string& buttonName, double bx, double by,
                              const std::string& toolTip) {
  // A button counts as inactive until setActive runs; closing the imprint before that leaves it
  // hidden.
  buttonStates[buttonName] = false;
  auto btn = Library::instance().create(look);
  btn->name = buttonName;
  btn->x = bx;
  btn->y = by;
  btn->tabEnabled = false;
  btn->buttonMode = true;
  btn->onClick([this, buttonName](Event& e) { navigationClick(buttonName, e); });
  addChild(btn);
  order_.push_back(buttonName);
  if (toolTip.empty()) return;

  // setLocked builds the same name to find out whether the current tip belongs to the button it
  // hides.
  std::string boxName = "INFO" + buttonName;
  auto box = std::make_shared<Container>(boxName);
  box->visible = false;
  box->mouseEnabled = false;
  box->mouseChildren = false;
  auto text = std::make_shared<TextField>(toolTip, TextFormat{"Roboto", 10, 0x000000, false});
  text->selectable = false;
  text->mouseEnabled = false;
  text->x = bx + btn->width() / 2 - text->width() / 2;
  // Leaves a quarter of the text height free above the button: for a height of 16 and by = 600,
  // the text runs from 580 to 596.
  text->y = by - 1.25 * text->height();
  auto shadow = std::make_shared<Shape>();
  shadow->rect(text->x, text->y + 2, text->width() + 4, text->height(), platform::fill(0x000000, 0.2));
  auto frame = std::make_shared<Shape>();
  frame->rect(text->x - 2, text->y, text->width() + 4, text->height(), platform::fill(0xFFFFCC),
              platform::stroke(0x000000, 1));
  box->addChild(shadow);
  box->addChild(frame);
  box->addChild(text);
  addChild(box);
  btn->addListener(events::kRollOver, *this, "startToolTip" + buttonName, [this, boxName](Event&) { startToolTip(boxName); });
  btn->addListener(events::kRollOut, *this, "stopToolTip" + buttonName, [this](Event&) { stopToolTip(); });
  // A press cancels the tip as well, even while its delay is still running.
  btn->addListener(events::kMouseDown, *this, "stopToolTipDown" + buttonName, [this](Event&) { stopToolTip(); });
}

void Navigation::startToolTip(const std::string& boxName) {
  // Must come before the next line: buttonInfo_ still names the previous box, which would
  // otherwise stay visible.
  stopToolTip();
  buttonInfo_ = boxName;
  toolTip_ = std::make_unique<Timer>(*this, kToolTipMs, Timer::Repeat::Once, [this] {
    if (auto box = childByName(buttonInfo_)) {
      box->visible = true;
      // setActive raises buttons too, so the box is lifted at the moment it shows, or a button
      // could cover it.
      moveToTop(box.get());
    }
  });
  toolTip_->start();
}

void Navigation::stopToolTip() {
  if (toolTip_) toolTip_->stop();
  if (auto box = childByName(buttonInfo_)) box->visible = false;
}

void Navigation::setActive(const std::string& buttonName) {
  auto btn = childByName(buttonName);
  if (!btn) return;
  buttonStates[buttonName] = true;
  moveToTop(btn.get());
  btn->enabled = true;
  btn->buttonMode = true;
  btn->visible = true;
}

void Navigation::setLocked(const std::string& buttonName, bool keepState) {
  auto btn = childByName(buttonName);
  if (!btn) return;
  // The imprint passes keepState to hide buttons without forgetting which were active.
  if (!keepState) buttonStates[buttonName] = false;
  moveToBottom(btn.get());
  btn->enabled = false;
  btn->buttonMode = false;
  btn->visible = false;
  if (buttonInfo_ == "INFO" + buttonName) stopToolTip();
}

void Navigation::navigationClick(const std::string& buttonName, const Event& event) {
  double now = Runtime::instance().now();
  // After a press accepted at 1000, one at 1100 is dropped and one at 1101 passes. A dropped press
  // leaves lastClick_ alone, so a run of quick presses cannot extend the wait.
  if (lastClick_ && now - kFilterMs <= *lastClick_) return;
  lastClick_ = now;
  buttonClicked = buttonName;
  if (buttonName == "navMENU" && event.ctrlKey && event.shiftKey) buttonClicked = "hiddenMenu";
  // A listener may release the bar during dispatch; this reference keeps it alive until the method
  // returns.
  auto keep = shared_from_this();
  if (buttonClicked == "navINFO") {
    for (auto& [n, state] : buttonStates) setLocked(n, true);
    addChild(showImprint_);
    return;
  }
  if (buttonClicked == "navCONT") {
    removeChild(showImprint_);
    for (auto& [n, state] : buttonStates) {
      // Writes to a key already in the map, so the loop's iterators stay valid.
      if (state) setActive(n);
    }
    return;
  }
  dispatch(kNavigation);
}

// Goes straight to dispatch for a visible button, so neither the time filter nor the imprint
// handling applies here.
bool Navigation::gestureJump(const std::string& buttonName) {
  auto btn = childByName(buttonName);
  if (!btn || !btn->visible || buttonName.empty()) return false;
  buttonClicked = buttonName;
  auto keep = shared_from_this();
  dispatch(kNavigation);
  return true;
}

bool Navigation::confirmImprint() {
  if (!imprintOpen()) return false;
  lastClick_.reset();  // a key is a deliberate press, not a bounce
  navigationClick("navCONT", Event(kNavigation));
  return true;
}

bool Navigation::imprintOpen() const { return showImprint_ && showImprint_->parent() == this; }

bool Navigation::isShown(const std::string& buttonName) const {
  auto btn = childByName(buttonName);
  return btn && btn->visible;
}

std::vector<std::string> Navigation::shownButtons() const {
  std::vector<std::string> out;
  // Walks order_ because the map buttonStates is sorted by name, not by creation.
  for (const auto& n : order_) {
    if (isShown(n)) out.push_back(n);
  }
  return out;
}

}  // namespace velkaro
