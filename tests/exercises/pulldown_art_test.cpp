// The gap texts' artwork as the exercise finds it: boxes that hold their
// longest line, lists that open above the button bar, a free spot for the
// reset area, marks, the hint and the result frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "exercises/combo_button.h"
#include "platform/shape.h"
#include "pulldown_fixture.h"

namespace {

using namespace platform;
using velkaro::ComboButton;
using wktest::PulldownFixture;

class PulldownArtTest : public PulldownFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(PulldownArtTest, EveryBoxHoldsItsLongestLineAndEveryListOpensAboveTheButtonBar) {
  openPage(GetParam());
  ASSERT_TRUE(ex());
  for (unsigned n = 1; n <= 6; ++n) {
    SCOPED_TRACE(n);
    auto& b = box(n);
    EXPECT_EQ(b.lineHeight(), 28u);
    ASSERT_FALSE(b.comboContent().empty());
    double longest = 0;
    for (const auto& line : b.comboContent()) {
      EXPECT_FALSE(line.empty());
      // Measured in the format of the box's own text field, so the width is that of the line as
      // the box would show it.
      longest = std::max(longest, host.measureText(b.choiceText()->format(), line).width);
    }
    // The text starts 5 px in and must end before the arrow button.
    EXPECT_LE(5 + longest + 2 * kTextGutter, b.comboWidth() - b.lineHeight() - 1.0);
    openBox(n);
    auto list = ComboButton::combo();
    ASSERT_TRUE(list);
    EXPECT_LT(list->windowBounds().bottom(), 715);
    EXPECT_GT(list->windowBounds().y, 50);
    // Closing the list here lets the next pass start with no list open, and shows that a click on
    // this spot is enough to close one.
    clickAt(995, 580);
    EXPECT_FALSE(ComboButton::combo());
  }
  // The free spot that closes a list is the reset area itself.
  EXPECT_EQ(runtime->input().targetAt(995, 580).get(), ex()->reset.get());
  // As the lowest child, the area gets a click only where nothing above it takes it. Without
  // button mode or a hand cursor it does not look clickable, although it reacts.
  EXPECT_EQ(ex()->childAt(0).get(), ex()->reset.get());
  EXPECT_FALSE(ex()->reset->buttonMode);
  EXPECT_EQ(runtime->input().cursorAt(995, 580), Cursor::Arrow);
}

TEST_P(PulldownArtTest, MarksShowATickOrACrossAndTheResultFrameLooksDifferent) {
  openPage(GetParam());
  for (unsigned n = 1; n <= 6; ++n) {
    Clip* m = markClip(n);
    ASSERT_TRUE(m) << n;
    EXPECT_TRUE(m->hasLabel("OK"));
    EXPECT_TRUE(m->hasLabel("NOK"));
    EXPECT_EQ(m->numChildren(), 0u) << "frame 1 shows no mark";
    EXPECT_FALSE(m->mouseEnabled);
  }
  std::set<std::string> before;
  for (const auto& c : ex()->children()) before.insert(c->name);
  EXPECT_EQ(before.count("solution"), 0u);
  // The parameter is a C string; wrapping it makes == compare the text and not the pointers.
  answer(std::string(GetParam()) == "6520" ? kRight6520 : kRight7300);
  press("navNEXT");
  settle();
  EXPECT_EQ(ex()->currentFrame(), ex()->page().resultFrame);
  ASSERT_TRUE(ex()->childByName("solution"));
  EXPECT_TRUE(ex()->childByName("solution")->visible);
  EXPECT_GT(markClip(1)->numChildren(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Pages, PulldownArtTest, ::testing::Values("6520", "7300"));

TEST_F(PulldownFixture, Page6520SharesOneListWhoseLinesEachAnswerOneGap) {
  openPage("6520");
  const auto& lines = box(1).comboContent();
  ASSERT_EQ(lines.size(), 6u);
  for (unsigned n = 2; n <= 6; ++n) EXPECT_EQ(box(n).comboContent(), lines);
  // Sorting works on a copy, because the key's own order is read again below. A sorted key of 1 to
  // 6 means that no line answers two gaps and none is left over.
  std::vector<unsigned> key = ex()->solution;
  std::sort(key.begin(), key.end());
  EXPECT_EQ(key, (std::vector<unsigned>{1, 2, 3, 4, 5, 6}));
  // Key values count from 1: the first gap's 2 is index 1, "Westlage".
  EXPECT_EQ(lines[ex()->solution[0] - 1], "Westlage");
  EXPECT_EQ(lines[ex()->solution[1] - 1], "Azorenhoch");
  EXPECT_EQ(lines[ex()->solution[2] - 1], "Islandtief");
}

TEST_F(PulldownFixture, Page7300HasAListPerGapLongEnoughForItsKeyAndAHintWithTwoFrames) {
  openPage("7300");
  const unsigned atLeast[] = {3, 2, 5, 2, 4, 2};
  for (unsigned n = 1; n <= 6; ++n) {
    EXPECT_GE(box(n).comboContent().size(), atLeast[n - 1]) << n;
    EXPECT_EQ(ex()->solution[n - 1], atLeast[n - 1]) << n;
  }
  EXPECT_EQ(box(1).comboContent()[2], "Kaltfront");
  EXPECT_EQ(box(2).comboContent()[1], "Warmfront");
  EXPECT_EQ(box(3).comboContent()[4], "Okklusion");
  Clip* info = ex()->clipChild("info");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->totalFrames(), 2);
  const double closedH = info->height();
  info->gotoAndStop(2);
  EXPECT_GT(info->height(), closedH);
  EXPECT_LT(info->windowBounds().bottom(), 715);
}

TEST(PulldownLines, EveryLineOfTheTextIsOneChoice) {
  using wk::PulldownExercise;
  // The pair \r\n counts as one break, so this gives four lines and not five with a blank one
  // before "d".
  EXPECT_EQ(PulldownExercise::comboLines("a\nb\rc\r\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(PulldownExercise::comboLines("a\n\nb"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(PulldownExercise::comboLines("").empty());
}

}  // namespace
