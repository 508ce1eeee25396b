// Keys for learners without a touch screen: the arrows and Page Up/Down turn
// the page, Escape opens the main menu, Enter closes the imprint dialog.
#include "course_screen/course_screen.h"
#include "course_screen/focus_ring.h"
#include "narration/audio_manager.h"
#include "platform/input_router.h"
#include "platform/key_codes.h"
#include "platform/runtime.h"
#include "shell/navigation.h"

namespace wk {

using namespace platform::keys;

void CourseScreen::keyPressed(const platform::Event& event) {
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
  if (focusRing && focusRing->carrying()) {
    if (event.keyCode == kEscape) focusRing->cancel();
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

}  // namespace wk
