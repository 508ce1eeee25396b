/*
 * Drives the running course through keys, clicks and simulated time, and checks the helps around
 * its pages: key shortcuts, the progress badge, the offer to resume, and the focus ring. A test
 * starts the course, jumps to a page, usually lets it settle, then sends input and reads back the
 * page code or the focused button's name. What outlives a restart goes through the host's
 * in-memory files, which some tests fill before the start to stage an earlier session. The focus
 * tests build on the order in which Tab visits the buttons, and the drag tests on the ring
 * offering drop targets while a piece is carried.
 */
#include <gtest/gtest.h>

#include "course_screen/focus_ring.h"
#include "platform/text_field.h"
#include "support/course_fixture.h"

namespace {

using wktest::CourseFixture;

class LearnerExtras : public CourseFixture {
 protected:
  // Text of the progress label, or an empty string if the movie, the clip or the label is absent,
  // so a page without a badge fails a comparison instead of crashing.
  std::string badge() {
    auto clip = movie() ? movie()->childByName("progress") : nullptr;
    auto label = clip ? clip->child<platform::TextField>("label") : nullptr;
    return label ? label->text() : "";
  }
  // Null if the page has no such clip. The main menu has it even when there is nothing to resume,
  // so tests check its visibility separately.
  platform::DisplayPtr offer() { return movie() ? movie()->childByName("resume") : nullptr; }
};

TEST_F(LearnerExtras, KeysPressOnlyShownButtonsAndNeverEndANarrationAndLeave) {
  start();
  struct Case {
    const char* page;
    // Whether the narration runs to its end before the key is pressed.
    bool settled;
    int key;
    const char* expectPage;
  };
  const Case cases[] = {
      {"2110", true, 39, "2115"},   // right arrow: NEXT
      {"2110", true, 34, "2115"},   // page down
      {"2110", true, 37, "2100"},   // left arrow: PREV
      {"2110", true, 33, "2100"},   // page up
      {"2110", true, 27, "0500"},   // escape: MENU
      {"2110", false, 39, "2110"},  // during the narration: it only stops it
      {"2400", true, 39, "2400"},   // an exercise before an answer: NEXT hidden
      {"0500", true, 37, "0500"},   // the main menu shows no PREV
      {"2110", true, 65, "2110"},   // any other key does nothing more
  };
  for (const auto& c : cases) {
    // Starts every case from the main menu, since the case before may have turned the page.
    screen().jumpDirectTo("0500");
    screen().jumpDirectTo(c.page);
    if (c.settled) {
      settle();
    } else {
      // Half a second leaves the narration of 2110 still running when the key arrives.
      advance(500);
    }
    key(c.key);
    EXPECT_EQ(screen().clipPage, c.expectPage) << c.page << " key " << c.key;
    // The key was spent on stopping the speaker: the page is unchanged and the sound is off.
    if (!c.settled) {
      EXPECT_FALSE(screen().speaker->isPlaying());
    }
  }
}

TEST_F(LearnerExtras, EnterClosesTheImprintDialog) {
  start();
  screen().jumpDirectTo("0500");
  press("navINFO");
  ASSERT_TRUE(bar().imprintOpen());
  key(39);  // no page turns while the dialog is open
  EXPECT_EQ(screen().clipPage, "0500");
  key(13);
  EXPECT_FALSE(bar().imprintOpen());
  // With the dialog closed, the bar is back to the single button it shows on the main menu.
  EXPECT_EQ(buttons(), std::vector<std::string>{"navINFO"});
}

TEST_F(LearnerExtras, MainMenuShowsProgressOfTheCountedRows) {
  start();
  screen().jumpDirectTo("0500");
  EXPECT_EQ(badge(), "Fortschritt: 1\u00a0%");  // page 1000 of 93 counted rows
  // Writes the status straight into the index rows. The badge is read after leaving the menu and
  // coming back, so that it is worked out anew.
  for (auto& row : *screen().indexList) row.status = "completed";
  screen().jumpDirectTo("2100");
  screen().jumpDirectTo("0500");
  EXPECT_EQ(badge(), "Fortschritt: 100\u00a0%");
}

TEST_F(LearnerExtras, FreshCourseShowsNoProgressAndNoOffer) {
  host.memoryFiles["WorkState.dat"] = "0999";  // films seen, nothing else
  start();
  EXPECT_EQ(screen().clipPage, "0500");
  EXPECT_EQ(badge(), "Fortschritt: 1\u00a0%");
  ASSERT_TRUE(offer());
  // No last page is stored, so the offer exists but stays hidden.
  EXPECT_FALSE(offer()->visible);
}

TEST_F(LearnerExtras, TheLastPageSurvivesARestartAndIsOfferedOnTheMainMenu) {
  start();
  screen().jumpDirectTo("3210");
  settle();
  std::string progress = host.memoryFiles["WorkState.dat"];
  restart();
  EXPECT_EQ(screen().clipPage, "0500");
  // The menu shown after the restart has not replaced the stored page; otherwise there would be
  // nothing left to offer.
  EXPECT_EQ(host.memoryFiles["LastPage.dat"], "3210");
  ASSERT_TRUE(offer());
  EXPECT_TRUE(offer()->visible);
  EXPECT_NE(offer()->child<platform::TextField>("label")->text().find("Weiter, wo ich aufgeh"), std::string::npos);
  EXPECT_EQ(host.memoryFiles["WorkState.dat"].size(), 189u);  // its format is untouched
  click(*offer());
  EXPECT_EQ(screen().clipPage, "3210");
}

TEST_F(LearnerExtras, AGarbledOrUnknownLastPageMakesNoOffer) {
  // In turn: a character that is no digit, a code no page has, the main menu itself, an empty
  // file, a code too long and one too short.
  for (const char* garbled : {"32x0", "9999", "0500", "", "32100", "21"}) {
    host.memoryFiles.clear();
    host.memoryFiles["WorkState.dat"] = "0999";
    host.memoryFiles["LastPage.dat"] = garbled;
    start();
    ASSERT_TRUE(offer());
    EXPECT_FALSE(offer()->visible) << garbled;
    // Each value needs a course started afresh, so the old runtime goes before the next start().
    host.detach();
    runtime.reset();
  }
}

}  // namespace

namespace {

class FocusKeys : public wktest::CourseFixture {
 protected:
  // Name of the focused button, or an empty string if there is no ring or nothing has the focus.
  std::string focused() {
    auto f = screen().focusRing ? screen().focusRing->focused() : nullptr;
    return f ? f->name : "";
  }
};

TEST_F(FocusKeys, TabWalksTheShownButtonsAndSpacePressesTheFocusedOne) {
  start();
  screen().jumpDirectTo("2110");
  settle();
  std::vector<std::string> order;
  // Six presses for six buttons: one full round without a repeat.
  for (int i = 0; i < 6; ++i) {
    key(9);
    order.push_back(focused());
  }
  // The captions' switch comes last, after the bar's buttons.
  EXPECT_EQ(order, (std::vector<std::string>{"navINFO", "navMENU", "navPREV", "navREDO", "navNEXT", "navCAPT"}));
  EXPECT_TRUE(screen().focusRing->visible);
  runtime->input().key(9, 0, {false, true});  // Shift+Tab goes back
  EXPECT_EQ(focused(), "navNEXT");
  // From navNEXT the first Tab reaches navCAPT and the second wraps to navINFO. The two Shift+Tabs
  // below take the same way back.
  key(9);
  key(9);
  EXPECT_EQ(focused(), "navINFO") << "and the ring goes round";
  runtime->input().key(9, 0, {false, true});
  runtime->input().key(9, 0, {false, true});
  EXPECT_EQ(focused(), "navNEXT");
  advance(200);
  key(32);
  EXPECT_EQ(screen().clipPage, "2115");
  EXPECT_EQ(focused(), "");  // the focused button went with the jump's lock
}

// Over the page lie the imprint dialog (Tab finds only its OK) and the index
// panel (its rows come before the page's controls).
TEST_F(FocusKeys, TabWalksWhatLiesOverThePage) {
  start();
  screen().jumpDirectTo("2110");
  settle();
  press("navINFO");
  ASSERT_TRUE(bar().imprintOpen());
  key(9);
  EXPECT_EQ(focused(), "navCONT");
  // A second Tab stays on the same button because it is the dialog's one stop.
  key(9);
  EXPECT_EQ(focused(), "navCONT");
  advance(200);
  key(32);
  EXPECT_FALSE(bar().imprintOpen());
  advance(200);
  // With both modifier flags set, the menu button opens the index panel instead of leaving the
  // page.
  press("navMENU", {true, true});
  advance(1500);
  ASSERT_TRUE(screen().indexMenu->isVisible());
  key(9);
  EXPECT_EQ(focused(), "tab");
  key(9);
  EXPECT_EQ(focused(), "0500");  // the panel's first row, the main menu
}

TEST_F(FocusKeys, TheMainMenuButtonsComeFirstAndOpenTheirSubMenu) {
  start();
  screen().jumpDirectTo("0500");
  key(9);
  EXPECT_EQ(focused(), "_1");
  key(9);
  EXPECT_EQ(focused(), "_2");
  key(13);
  // The sub menu opens within page 0500, so the page code does not change and lastMenu has to show
  // what Enter did.
  EXPECT_EQ(screen().lastMenu, "_2");
  EXPECT_EQ(screen().clipPage, "0500");
}

}  // namespace

namespace {

class FocusDrag : public wktest::CourseFixture {};

TEST_F(FocusDrag, APieceIsPickedUpAndDroppedOnATargetByTheKeys) {
  start();
  screen().jumpDirectTo("4200");
  settle();
  auto focusedName = [&] {
    auto f = screen().focusRing->focused();
    return f ? f->name : std::string();
  };
  // rfind with position 0 tests for a prefix. The limit of 20 presses lets a page without
  // draggable pieces fail at the check below instead of looping forever.
  for (int i = 0; i < 20 && focusedName().rfind("dd", 0) != 0; ++i) key(9);
  ASSERT_EQ(focusedName().rfind("dd", 0), 0u) << "no draggable to focus";
  auto piece = screen().focusRing->focused();
  platform::Rect home = piece->windowBounds();
  key(32);  // pick up
  ASSERT_TRUE(screen().focusRing->carrying());
  EXPECT_EQ(focusedName(), "drop1");  // Tab now walks the drop targets
  // Read before the drop, while the focus is still on the target.
  auto target = screen().focusRing->focused()->windowBounds();
  key(32);  // drop
  EXPECT_FALSE(screen().focusRing->carrying());
  platform::Rect now = piece->windowBounds();
  EXPECT_NE(now.x, home.x);
  // The piece may differ in size from its target, so its centre is what has to lie inside.
  EXPECT_TRUE(target.contains(now.x + now.width / 2, now.y + now.height / 2));
}

TEST_F(FocusDrag, EscapePutsACarriedPieceBack) {
  start();
  screen().jumpDirectTo("4200");
  settle();
  for (int i = 0; i < 20; ++i) {
    key(9);
    auto f = screen().focusRing->focused();
    if (f && f->name.rfind("dd", 0) == 0) break;
  }
  // If the loop ran out without finding a piece, this may be another button or null; the check
  // below catches null.
  auto piece = screen().focusRing->focused();
  ASSERT_TRUE(piece);
  platform::Rect home = piece->windowBounds();
  key(32);
  key(27);
  EXPECT_FALSE(screen().focusRing->carrying());
  EXPECT_EQ(piece->windowBounds().x, home.x);
  EXPECT_EQ(screen().clipPage, "4200");  // Escape took back the piece, it opened no menu
}

}  // namespace
