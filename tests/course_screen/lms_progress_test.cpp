/*
 * Checks the sums behind the report to a learning system, without running the course. The saved
 * state is a string with one character per index row. lessonProgress walks it beside the rows and
 * counts the finished ones among those that are required and not groups, and status() and
 * measure() are derived from these two counts. mergeSuspendData joins the system's copy and the
 * local copy of such a string, character by character. Both have to cope with strings that are
 * empty, short or garbled.
 */
#include "course_screen/lms_progress.h"

#include <gtest/gtest.h>

#include "course_index/menu_structure.h"

namespace {

using wk::lms::lessonProgress;
using wk::lms::LessonProgress;
using wk::lms::mergeSuspendData;

class LmsProgress : public ::testing::Test {
 protected:
  // Has to stay above rows: members are initialised in this order, and rows refers to the list
  // that structure gives.
  velkaro::MenuStructure structure{"APP"};
  const velkaro::IndexList& rows = *structure.getIndexList();

  // A progress string with every counted row set to `done`, all others to
  // `rest`.
  std::string counted(char done, char rest) const {
    std::string out;
    // With '9' and '0' this gives 189 characters, 93 of them '9'. Swapping the two marks just the
    // rows that must not count.
    for (const auto& row : rows) out += row.required && row.type != "group" ? done : rest;
    return out;
  }
  // Index of the last row that counts, or 0 if none does. The tests change this one character to
  // be exactly one row short.
  std::size_t lastCounted() const {
    std::size_t last = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].required && rows[i].type != "group") last = i;
    }
    return last;
  }
};

TEST_F(LmsProgress, StatusTurnsCompletedWithTheLastCountedRowOnly) {
  ASSERT_EQ(rows.size(), 189u);
  std::string all = counted('9', '0');
  std::string oneShort = all;
  // '1' does not count as finished, while the '5' below does, just as '9' does. So the first
  // string gives 92 and the second 93.
  oneShort[lastCounted()] = '1';
  std::string failedOne = all;
  failedOne[lastCounted()] = '5';
  std::string uncounted = counted('0', '9');  // groups and optional rows only
  struct Case {
    const char* what;
    std::string data;
    unsigned finished;
    const char* status;
    const char* measure;
  };
  const Case cases[] = {
      {"first start", "0999" + std::string(185, '0'), 1, "incomplete", "0.0107"},
      {"every counted row, groups unknown", all, 93, "completed", "1"},
      {"the last counted row still open", oneShort, 92, "incomplete", "0.9892"},
      {"a failed row is finished", failedOne, 93, "completed", "1"},
      {"only groups and optional rows", uncounted, 0, "incomplete", "0"},
      {"empty", "", 0, "incomplete", "0"},
      {"cut short before the last row", all.substr(0, lastCounted()), 92, "incomplete", "0.9892"},
      {"garbage", std::string(189, 'x'), 0, "incomplete", "0"},
  };
  for (const auto& c : cases) {
    LessonProgress p = lessonProgress(rows, c.data);
    EXPECT_EQ(p.total, 93u) << c.what;
    EXPECT_EQ(p.finished, c.finished) << c.what;
    EXPECT_EQ(p.status(), c.status) << c.what;
    EXPECT_EQ(p.measure(), c.measure) << c.what;
  }
}

TEST_F(LmsProgress, RowsMadeOptionalStopCounting) {
  // The lessons-only and exercises-only menus clear `required` on a chapter.
  velkaro::IndexList changed = rows;
  // Built from the unchanged rows. The loop then makes chapter 4 optional and unfinished at once,
  // so the status can only be completed if those rows also leave the total. Were they still in it,
  // finished would fall short.
  std::string data = counted('9', '0');
  for (std::size_t i = 0; i < changed.size(); ++i) {
    if (changed[i].target.rfind("4", 0) == 0) {
      changed[i].required = false;
      data[i] = '0';
    }
  }
  LessonProgress p = lessonProgress(changed, data);
  EXPECT_LT(p.total, 93u);
  EXPECT_EQ(p.status(), "completed");
}

TEST(LmsMeasure, FourPlacesRoundedDown) {
  const struct {
    unsigned finished, total;
    const char* text;
  } cases[] = {{0, 93, "0"}, {1, 93, "0.0107"}, {45, 93, "0.4838"}, {92, 93, "0.9892"}, {93, 93, "1"},
               {1, 2, "0.5"}, {1, 3, "0.3333"}, {9999, 10000, "0.9999"}, {99999, 100000, "0.9999"},
               {0, 0, "1"}};
  for (const auto& c : cases) {
    EXPECT_EQ((LessonProgress{c.finished, c.total}.measure()), c.text) << c.finished << "/" << c.total;
  }
}

TEST(LmsMerge, TheFurtherStateWinsRowByRow) {
  const struct {
    const char* what;
    std::string lms, local, merged;
  } cases[] = {
      {"same", "0919", "0919", "0919"},
      {"local ahead", "0100", "0991", "0991"},
      {"LMS ahead", "0991", "0100", "0991"},
      {"mixed", "9100", "0919", "9919"},
      {"finished states stay; the LMS's on a tie", "95", "59", "95"},
      {"nothing in the LMS yet", "", "0999", "0999"},
      {"nothing local", "0999", "", "0999"},
      {"LMS copy short", "09", "0991", "0991"},
      {"local copy short", "0991", "09", "0991"},
      {"garbled LMS bytes give way", "0x?\xC3", "0910", "0910"},
      {"garbled on both sides: the LMS's byte stays", "0x", "0y", "0x"},
      {"a state beats a garbled byte either way", "9x", "z1", "91"},
  };
  for (const auto& c : cases) EXPECT_EQ(mergeSuspendData(c.lms, c.local), c.merged) << c.what;
}

}  // namespace
