#include "shell/chapter_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/library.h"
#include "support/course_fixture.h"
#include "support/event_recorder.h"

namespace {

using wk::ChapterMenu;

class ChapterMenuTest : public wktest::CourseFixture {
 protected:
  void SetUp() override {
    CourseFixture::SetUp();
    start();
  }

  // The menu is built anew each time the page is entered.
  void openMainMenu() {
    if (screen().clipPage == "0500") screen().jumpDirectTo("1000");
    screen().jumpDirectTo("0500");
    // Long enough for a remembered sub-menu to finish its opening.
    advance(400);
  }
  ChapterMenu* menu() { return dynamic_cast<ChapterMenu*>(pageChild("chapterMenu")); }
  platform::Clip* button(const std::string& name) { return menu() ? menu()->clipChild(name) : nullptr; }
  // A learner's press on a menu button, then the time its opening takes.
  void pressButton(const std::string& name) {
    platform::Clip* b = button(name);
    ASSERT_NE(b, nullptr) << name;
    click(*b);
    advance(400);
  }
  void setStatus(const std::string& code, const std::string& status) {
    for (auto& row : *screen().indexList) {
      if (row.target == code) row.status = status;
    }
  }
};

struct SubMenuCase {
  const char* chapter;
  int frame;
  std::vector<std::pair<const char*, const char*>> themes;  // button, first page
};

TEST_F(ChapterMenuTest, EveryThemeOfEverySubMenuIsReachedAndTheSubMenuReopensOnReturn) {
  const SubMenuCase cases[] = {
      {"_2", 21, {{"_20", "2000"}, {"_21", "2100"}, {"_22", "2200"}, {"_24", "2400"}}},
      {"_3", 33, {{"_30", "3000"}, {"_31", "3100"}, {"_32", "3200"}, {"_34", "3400"}}},
      {"_4", 49, {{"_40", "4000"}, {"_41", "4100"}, {"_42", "4200"}, {"_43", "4300"}, {"_44", "4400"}, {"_46", "4600"}}},
      {"_5", 61, {{"_50", "5000"}, {"_51", "5100"}, {"_52", "5200"}, {"_54", "5400"}}},
      {"_6", 75, {{"_60", "6000"}, {"_61", "6100"}, {"_62", "6200"}, {"_63", "6300"}, {"_65", "6500"}}},
      {"_7", 85, {{"_70", "7000"}, {"_71", "7100"}, {"_72", "7200"}, {"_73", "7300"}}},
      // The summaries, which no chapter's sub-menu offers.
      {"_8", 97, {{"_23", "2300"}, {"_33", "3300"}, {"_45", "4500"}, {"_53", "5300"}, {"_64", "6400"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chapter);
    openMainMenu();
    ASSERT_NE(menu(), nullptr);
    pressButton(c.chapter);
    EXPECT_EQ(menu()->currentFrame(), c.frame);
    EXPECT_EQ(screen().lastMenu, c.chapter);
    for (const auto& [name, page] : c.themes) {
      ASSERT_EQ(menu()->currentFrame(), c.frame) << name;
      platform::Clip* b = button(name);
      ASSERT_NE(b, nullptr) << name;
      click(*b);
      EXPECT_EQ(screen().clipPage, page) << name;
      EXPECT_EQ(screen().lastMenu, c.chapter) << name;
      openMainMenu();
    }
  }
}

TEST_F(ChapterMenuTest, ChapterOneGoesToTheFilmsOnceAndIsNotRemembered) {
  openMainMenu();
  pressButton("_3");
  ASSERT_EQ(screen().lastMenu, "_3");
  wktest::EventRecorder jumps;
  jumps.watch(index(), velkaro::IndexMenu::kJumpToIndex);
  std::weak_ptr<platform::DisplayObject> oldMenu = menu()->shared_from_this();

  click(*button("_1"));
  advance(2000);
  EXPECT_EQ(screen().clipPage, "1000");
  EXPECT_EQ(screen().lastMenu, "");
  // The menu went with the page in the middle of its own frame action, and
  // nothing of it ran afterwards.
  EXPECT_EQ(jumps.count(velkaro::IndexMenu::kJumpToIndex), 1);
  EXPECT_TRUE(oldMenu.expired() || oldMenu.lock()->discarded());

  openMainMenu();
  advance(1000);
  EXPECT_EQ(menu()->currentFrame(), 1);
}

TEST_F(ChapterMenuTest, RememberedNameWithoutSubMenuKeepsTheChapterList) {
  wktest::EventRecorder jumps;
  jumps.watch(index(), velkaro::IndexMenu::kJumpToIndex);
  screen().lastMenu = "_9";
  openMainMenu();
  advance(2000);
  EXPECT_EQ(screen().clipPage, "0500");
  EXPECT_EQ(menu()->currentFrame(), 1);
  EXPECT_FALSE(menu()->isPlaying());
  EXPECT_EQ(screen().lastMenu, "");
  EXPECT_EQ(jumps.count(velkaro::IndexMenu::kJumpToIndex), 1);  // the jump to the menu itself
}

// Buttons that stay on every frame, so that each visit to a sub-menu wires
// the same instances again.
TEST_F(ChapterMenuTest, ButtonWiredAgainJumpsOncePerPress) {
  platform::ClipData d(ChapterMenu::kSymbol, 97);
  d.label("_2", 16).label("_3", 28);
  d.place("_2", "MenuButton_2", 1, 97, 30, 200);
  d.place("_3", "MenuButton_3", 1, 97, 30, 300);
  d.place("_21", "MenuButton_21", 1, 97, 380, 200);
  platform::Library::instance().add(std::move(d));

  openMainMenu();
  wktest::EventRecorder jumps;
  jumps.watch(index(), velkaro::IndexMenu::kJumpToIndex);
  for (const char* name : {"_2", "_3", "_2"}) pressButton(name);
  ASSERT_EQ(menu()->currentFrame(), 21);
  EXPECT_EQ(button("_21")->listenerCount(), 1u);
  EXPECT_EQ(button("_2")->listenerCount(), 1u);
  click(*button("_21"));
  EXPECT_EQ(screen().clipPage, "2100");
  EXPECT_EQ(jumps.count(velkaro::IndexMenu::kJumpToIndex), 1);
}

struct MarkCase {
  const char* page3100;
  const char* page3110;
  const char* theme;  // the state the group rule gives theme "31"
  int frame;
};

TEST_F(ChapterMenuTest, OnlyACompletedGroupShowsTheCompletedFrame) {
  const MarkCase cases[] = {
      {"unknown", "unknown", "unknown", 1},
      {"completed", "unknown", "incomplete", 1},
      {"completed", "incomplete", "incomplete", 1},
      {"completed", "failed", "failed", 1},
      {"completed", "completed", "completed", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.page3100) + " " + c.page3110);
    setStatus("3100", c.page3100);
    setStatus("3110", c.page3110);
    index().updateParents();
    ASSERT_EQ(status("31"), c.theme);
    openMainMenu();
    pressButton("_3");
    EXPECT_EQ(button("_31")->currentFrame(), c.frame);
    EXPECT_EQ(button("_30")->currentFrame(), 1);
    EXPECT_EQ(button("_3")->currentFrame(), 1);  // chapter 3 is not done
    // Chapter 1 is done once its films were shown, at start-up.
    EXPECT_EQ(button("_1")->currentFrame(), 3);
  }
}

TEST_F(ChapterMenuTest, MarksAreTakenWhenTheButtonsAreWired) {
  openMainMenu();
  pressButton("_3");
  ASSERT_EQ(button("_31")->currentFrame(), 1);
  setStatus("3100", "completed");
  setStatus("3110", "completed");
  index().updateParents();
  EXPECT_EQ(button("_31")->currentFrame(), 1);
  // Reopening wires the sub-menu again, now with the theme done.
  pressButton("_3");
  EXPECT_EQ(button("_31")->currentFrame(), 3);

  for (auto& row : *screen().indexList) {
    if (row.target.size() == 4 && row.target[0] == '3' && row.required) row.status = "completed";
  }
  index().updateParents();
  ASSERT_EQ(status("3"), "completed");
  openMainMenu();
  EXPECT_EQ(button("_3")->currentFrame(), 3);
}

}  // namespace
