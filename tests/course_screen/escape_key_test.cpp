// Escape first closes whatever is open; only when nothing is, it means MENU.
#include <gtest/gtest.h>

#include <functional>

#include "course_index/index_menu.h"
#include "exercises/combo_button.h"
#include "exercises/pulldown_exercise.h"
#include "platform/text_field.h"
#include "shell/info_panel.h"
#include "support/course_fixture.h"

namespace {

// The key code that the fixture's key() takes. The same 27 appears in the learner extras' key
// table as the MENU key.
constexpr int kEscape = 27;

class EscapeKey : public wktest::CourseFixture {
 protected:
  // Finds the object by its slash path below the current page clip, such as action/dd1, and
  // returns its middle in window coordinates. A box at x 100 with width 40 gives 120. With no clip
  // or no such object it returns {-1, -1}, so the click hits nothing and the isOpen check after it
  // fails instead of a crash here.
  platform::Point centre(const std::string& path) {
    auto object = movie() ? movie()->find(path) : nullptr;
    if (!object) return {-1, -1};
    platform::Rect b = object->windowBounds();
    return {b.x + b.width / 2, b.y + b.height / 2};
  }
};

TEST_F(EscapeKey, ClosesWhatIsOpenAndOnlyThenOpensTheMainMenu) {
  struct Case {
    const char* what;
    const char* page;
    std::function<void()> open;
    std::function<bool()> isOpen;
  };
  // Looks the panel up again on each call, because the cases jump between pages and a pointer kept
  // from one page need not hold on the next.
  auto info = [this] { return dynamic_cast<wk::InfoPanel*>(pageChild("info")); };
  const Case cases[] = {
      {"a drop-down list", "6520",
       [this] {
         auto at = centre("action/field1Box/btn");
         clickAt(at.x, at.y);
       },
       [] { return velkaro::ComboButton::combo() != nullptr; }},
      {"the imprint dialog", "2110", [this] { press("navINFO"); }, [this] { return bar().imprintOpen(); }},
      {"the index panel", "2110", [this] { press("navMENU", {.ctrl = true, .shift = true}); },
       [this] { return index().isVisible(); }},
      {"a piece held by the pointer", "4200",
       [this] {
         // Press and move without a release: the piece stays in the pointer's hand, 120 to the
         // right and 80 up, when Escape comes.
         auto at = centre("action/dd1");
         runtime->input().pointerMove(at.x, at.y);
         runtime->input().pointerDown(at.x, at.y);
         runtime->input().pointerMove(at.x + 120, at.y - 80);
       },
       [this] { return runtime->input().dragged() != nullptr; }},
      {"the info panel", "0500",
       [this] {
         auto at = centre("info");
         runtime->input().doubleTap(at.x, at.y);
       },
       [info] { return info() && info()->isOpen(); }},
  };
  start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Going through the main menu gives each case the same start, whatever page the last one ended
    // on.
    screen().jumpDirectTo("0500");
    screen().jumpDirectTo(c.page);
    settle();
    std::vector<std::string> shown = buttons();
    c.open();
    // Stops the test if nothing opened, since the EXPECT_FALSE after Escape would otherwise hold
    // without Escape having closed anything.
    ASSERT_TRUE(c.isOpen());
    key(kEscape);
    EXPECT_FALSE(c.isOpen());
    EXPECT_EQ(screen().clipPage, c.page);
    EXPECT_EQ(buttons(), shown);
    // Nothing is open now: Escape is MENU wherever MENU is shown.
    key(kEscape);
    // For the info panel's case the page is 0500 already, so here the second Escape only has to
    // leave it there.
    EXPECT_EQ(screen().clipPage, "0500");
  }
}

TEST_F(EscapeKey, TheGapTextKeepsItsAnswersWhenAListIsClosed) {
  start();
  screen().jumpDirectTo("6520");
  settle();
  auto at = centre("action/field1Box/btn");
  clickAt(at.x, at.y);
  // Chooses a line from the open list, then the next click opens the list again, so that Escape
  // meets a field with an answer in it.
  auto line = centre("action/combo/items/2");
  clickAt(line.x, line.y);
  clickAt(at.x, at.y);
  auto* before = dynamic_cast<wk::PulldownExercise*>(pageChild("action"));
  ASSERT_NE(before, nullptr);
  auto box = std::dynamic_pointer_cast<platform::TextField>(movie()->find("action/field1Box/txt"));
  ASSERT_TRUE(box);
  std::string chosen = box->text();
  ASSERT_NE(chosen, "?");
  ASSERT_TRUE(velkaro::ComboButton::combo());
  key(kEscape);
  EXPECT_FALSE(velkaro::ComboButton::combo());
  // The same clip object proves that Escape did not rebuild the exercise, which would have lost
  // the answers.
  EXPECT_EQ(pageChild("action"), before);
  EXPECT_EQ(box->text(), chosen);
}

}  // namespace
