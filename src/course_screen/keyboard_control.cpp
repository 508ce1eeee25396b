// Keys for learners without a touch screen: the arrows and Page Up/Down turn
// the page, Escape opens the main menu, Enter closes the imprint dialog.
#include "course_screen/course_screen.h"
#include "narration/audio_manager.h"
#include "platform/input_router.h"
#include "platform/runtime.h"
#include "shell/navigation.h"

namespace wk {

namespace {
constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kPageUp = 33;
constexpr int kPageDown = 34;
constexpr int kLeft = 37;
constexpr int kRight = 39;
}  // namespace

void CourseScreen::keyPressed(const platform::Event& event) {
  bool narrating = speaker->isPlaying() || speaker->isLoading();
  unsigned long long jump = jumps_;
  stopMedias();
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
    case kEnter: {
      // Enter belongs to a focused control (a combo box) when there is one.
      auto focus = platform::Runtime::instance().input().focus();
      if (!focus || focus.get() == &platform::Runtime::instance().stage()) navigation->confirmImprint();
      return;
    }
    default: return;
  }
  if (navigation->imprintOpen()) return;
  navigation->gestureJump(button);
}

}  // namespace wk
