// Keys for learners without a touch screen: the arrows and Page Up/Down turn
// the page, Escape closes what is open or else opens the main menu, Enter
// closes the imprint dialog.
#include "course_index/index_menu.h"
#include "course_screen/caption_strip.h"
#include "course_screen/course_screen.h"
#include "course_screen/focus_ring.h"
#include "exercises/combo_button.h"
#include "narration/audio_manager.h"
#include "platform/input_router.h"
#include "platform/key_codes.h"
#include "platform/runtime.h"
#include "shell/info_panel.h"
#include "shell/navigation.h"

namespace wk {

using namespace platform::keys;

void CourseScreen::keyPressed(const platform::Event& event) {
  // C, or Space and Enter on their focused switch, turn the captions on or
  // off and let the narration go on: they are there to be read along.
  const bool onSwitch = (event.keyCode == kSpace || event.keyCode == kEnter) && focusRing && captions &&
                        focusRing->focused() == captions->toggleButton();
  if ((event.keyCode == CaptionStrip::kToggleKey && !event.ctrlKey && captions) || onSwitch) {
    captions->toggle();
    return;
  }
  bool narrating = speaker->isPlaying() || speaker->isLoading();
  unsigned long long jump = jumps_;
  stopMedias();
  if (jump != jumps_) return;
  // Keys that a focused combo box takes keep their meaning there.
  auto focus = platform::Runtime::instance().input().focus();
  bool controlHasFocus = focus && focus.get() != &platform::Runtime::instance().stage();
  if (event.keyCode == kTab && focusRing) {
    focusRing->next(event.shiftKey);
    return;
  }
  // Escape closes what is open before it may mean MENU, so that a learner
  // backing out of a list or a dialog never loses the page.
  if (event.keyCode == kEscape && closeWhatIsOpen()) return;
  if (focusRing && focusRing->carrying()) {
    if ((event.keyCode == kSpace || event.keyCode == kEnter) && !narrating) focusRing->activate();
    return;
  }
  if ((event.keyCode == kSpace || (event.keyCode == kEnter && !controlHasFocus)) && focusRing &&
      focusRing->focused()) {
    if (!narrating) focusRing->activate();
    return;
  }
  // A key that ended a narration does nothing more, so one press never both
  // ends a narration and leaves the page.
  if (narrating || jump != jumps_) return;
  const char* button = nullptr;
  switch (event.keyCode) {
    case kRight:
    case kPageDown: button = "navNEXT"; break;
    case kLeft:
    case kPageUp: button = "navPREV"; break;
    case kEscape: button = "navMENU"; break;
    case kEnter:
      // Enter belongs to a focused control (a combo box) when there is one.
      if (!controlHasFocus) navigation->confirmImprint();
      return;
    default: return;
  }
  if (navigation->imprintOpen()) return;
  navigation->gestureJump(button);
}

bool CourseScreen::closeWhatIsOpen() {
  auto& input = platform::Runtime::instance().input();
  // The topmost first: a piece in hand, the imprint dialog over everything,
  // the index panel over the page, then what lies on the page.
  if (focusRing && focusRing->cancel()) return true;
  if (input.dragged()) {
    // Let go outside the window: no target takes it, so it goes back.
    input.pointerUp(-1, -1);
    return true;
  }
  if (navigation->confirmImprint()) return true;
  if (indexMenu->isVisible()) {
    closeIndexPanel();
    return true;
  }
  if (velkaro::ComboButton::combo()) {
    velkaro::ComboButton::clearComboContent();
    return true;
  }
  if (auto* info = dynamic_cast<InfoPanel*>(pageChild("info")); info && info->isOpen()) {
    info->close();
    return true;
  }
  return false;
}

}  // namespace wk
