/*
 * Pins down the narration table: the order of its rows, their ids, cue counts, end labels and
 * dittos, and for a set of rows the exact cue times. Cues are millisecond times kept as text, and
 * a ditto row names the row directly above it, whose cues it repeats. The expected shapes are
 * written as one compact string that a regular expression turns back into rows. Lookups by
 * findNarration() are held against a plain walk through narrationTable(), down to the address of
 * the row found.
 */
#include "narration/narration_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace velkaro {
namespace {

// std::stoul throws on text that starts with no number but ignores anything after the digits, so
// the spelling of the cues needs the separate check by regular expression further down.
unsigned long ms(const std::string& cue) { return std::stoul(cue); }

// Walks the table without the index, as an independent check on findNarration(). The pointer leads
// into the table itself, so two lookups can be compared by address; an unknown id gives null.
const AudioEntry* rowOf(const std::string& id) {
  const auto& table = narrationTable();
  auto it = std::find_if(table.begin(), table.end(), [&](const AudioEntry& row) { return row.audio == id; });
  return it == table.end() ? nullptr : &*it;
}

struct Shape {
  std::string audio;
  std::size_t cues;
  // 0 where the row has no end label.
  unsigned end;
  std::string ditto;
};

// Every row in table order as: id (cue count, end label, ditto id).
const char* const kShapes =
    "1000 (8), 2100 (7, end 7), 2110 (6, end 7), 2115 (3, end 4), 2316 (3, ditto 2115), 2120 (1, end 2), "
    "2125 (2), 2200 (7), 2320 (7, ditto 2200), 2312 (5), 2314 (7), 2318 (2), 2400 (1), 2410 (2), 3100 (7), "
    "3110 (8), 3200 (6), 3210 (3), 3215 (5), 3310 (2), 3312 (10), 3314 (1), 3316 (1), 3318 (1), 3320 (10), "
    "3410 (3), 3420 (3), 4100 (4), 4110 (9), 4120 (12), 4145 (2), 4200 (1), 4220 (6), 4235 (10), "
    "4522 (10, ditto 4235), 4300 (2, end 3), 4305 (4, end 5), 4310 (4, end 4), 4315 (7, end 7), "
    "4325 (10, end 10), 4340 (3, end 3), 4345 (7), 4400 (4, end 5), 4540 (4, ditto 4400), 4410 (6, end 7), "
    "4415 (11, end 12), 4425 (5), 4440 (1, end 2), 4541 (1, ditto 4440), 4445 (4), 4542 (4, ditto 4445), "
    "4450 (2, end 3), 4543 (2, ditto 4450), 4455 (7, end 8), 4460 (3, end 4), 4512 (1), 4514 (10), 4516 (6), "
    "4524 (3), 4530 (34), 4544 (6), 4545 (3), 5100 (4), 5310 (4, ditto 5100), 5200 (4, end 5), 5205 (8), "
    "5210 (11), 5220 (6, end 6), 5225 (4), 5230 (1), 5235 (4), 5240 (9, end 9), 5245 (8), 5328 (8, ditto 5245), "
    "5320 (4), 5322 (22), 5323 (11), 5324 (1), 5326 (2), 5400 (1), 5420 (1), 6100 (8, end 8), 6105 (3), "
    "6125 (12), 6416 (12, ditto 6125), 6200 (12, end 12), 6205 (7), 6210 (20), 6235 (1), 6423 (1, ditto 6235), "
    "6240 (1), 6424 (1, ditto 6240), 6300 (7), 6305 (3), 6431 (3, ditto 6305), 6310 (3), 6432 (3, ditto 6310), "
    "6315 (3), 6433 (3, ditto 6315), 6320 (3), 6434 (3, ditto 6320), 6325 (1), 6435 (1, ditto 6325), 6330 (2), "
    "6436 (2, ditto 6330), 6412 (12), 6414 (5), 6422 (18), 6430 (6), 7105 (12, end 13), 7120 (2), 7200 (5)";

// Turns the string into rows in the order written: "2115 (3, end 4)" becomes id 2115, 3 cues, end
// 4 and no ditto, and "2316 (3, ditto 2115)" becomes id 2316, 3 cues, end 0 and ditto 2115.
std::vector<Shape> expectedShapes() {
  std::vector<Shape> out;
  // Both optional parts may be absent, but an end must come before a ditto. Text that does not
  // match is passed over without an error, so a mistyped row simply drops out; the check for 112
  // rows in the test below notices that.
  const std::regex row(R"((\d{4}) \((\d+)(?:, end (\d+))?(?:, ditto (\d{4}))?\))");
  // The iterator and its matches point into this string, so it has to live as long as the loop.
  const std::string text = kShapes;
  for (std::sregex_iterator it(text.begin(), text.end(), row), last; it != last; ++it) {
    const auto& m = *it;
    out.push_back({m[1], std::stoul(m[2]), m[3].matched ? static_cast<unsigned>(std::stoul(m[3])) : 0u,
                   m[4].matched ? m[4].str() : ""});
  }
  return out;
}

TEST(NarrationTable, RowsHaveTheCoursesIdsCountsEndLabelsAndDittosInOrder) {
  const auto expected = expectedShapes();
  ASSERT_EQ(expected.size(), 112u);
  const auto& table = narrationTable();
  // Has to stop the test on a mismatch, since the loop uses one index for both lists.
  ASSERT_EQ(table.size(), expected.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i) + " " + expected[i].audio);
    EXPECT_EQ(table[i].audio, expected[i].audio);
    EXPECT_EQ(table[i].cues.size(), expected[i].cues);
    EXPECT_EQ(table[i].end, expected[i].end);
    EXPECT_EQ(table[i].ditto, expected[i].ditto);
  }
}

TEST(NarrationTable, Totals) {
  const auto& table = narrationTable();
  std::size_t dittos = 0, ends = 0, cues = 0;
  // Whole cue lists go into the set, so rows with equal times count once: 112 rows less 18 dittos
  // leave 94 different lists.
  std::set<std::vector<std::string>> lists;
  std::set<std::string> ids;
  for (const auto& row : table) {
    dittos += !row.ditto.empty();
    ends += row.end > 0;
    cues += row.cues.size();
    lists.insert(row.cues);
    ids.insert(row.audio);
  }
  EXPECT_EQ(table.size(), 112u);
  EXPECT_EQ(ids.size(), table.size()) << "ids are unique";
  EXPECT_EQ(dittos, 18u);
  EXPECT_EQ(ends, 23u);
  EXPECT_EQ(cues, 617u);
  // Only the ditto rows repeat a list; every recording has its own timing.
  EXPECT_EQ(lists.size(), 94u);
  EXPECT_EQ(lists.size(), table.size() - dittos);
}

TEST(NarrationTable, EarliestAndLatestCuesBelongToTheirRowsAlone) {
  for (const auto& row : narrationTable()) {
    SCOPED_TRACE(row.audio);
    // Calling front() or back() on an empty list would be undefined, so the test stops here first.
    ASSERT_FALSE(row.cues.empty());
    unsigned long first = ms(row.cues.front());
    unsigned long last = ms(row.cues.back());
    // The other rows are compared strictly, so a second row that merely ties with 116 or 182253
    // fails as well.
    if (row.audio == "5235") {
      EXPECT_EQ(first, 116u);
    } else {
      EXPECT_GT(first, 116u);
    }
    if (row.audio == "4530") {
      EXPECT_EQ(last, 182253u);
    } else {
      EXPECT_LT(last, 182253u);
    }
  }
  const AudioEntry* longest = rowOf("4530");
  ASSERT_NE(longest, nullptr);
  EXPECT_EQ(longest->cues.size(), 34u);
  EXPECT_EQ(longest->cues.front(), "1439");
  EXPECT_EQ(longest->cues.back(), "182253");
}

TEST(NarrationTable, CueTimesArePlainDecimalsStrictlyAscendingAsNumbers) {
  // "696" sorts after "2414" as text; the player compares whole numbers.
  const std::regex decimal("0|[1-9][0-9]*");
  for (const auto& row : narrationTable()) {
    SCOPED_TRACE(row.audio);
    EXPECT_GE(row.cues.size(), 1u);
    EXPECT_LE(row.cues.size(), 34u);
    for (std::size_t i = 0; i < row.cues.size(); ++i) {
      // Comes before the comparison because std::stoul would also take "0696" or "696x" as 696.
      ASSERT_TRUE(std::regex_match(row.cues[i], decimal)) << row.cues[i];
      if (i > 0) {
        EXPECT_LT(ms(row.cues[i - 1]), ms(row.cues[i])) << "cue " << i + 1;
      }
    }
  }
}

TEST(NarrationTable, TheIndexFindsTheSameRowAsAWalkDownTheTable) {
  for (const auto& row : narrationTable()) {
    SCOPED_TRACE(row.audio);
    // Compares addresses, not contents: a copy of the row would not pass.
    EXPECT_EQ(findNarration(row.audio), rowOf(row.audio));
  }
  // Near misses as well as plain unknowns: "2100 " has a trailing space and "21" is only the
  // beginning of real ids, so the whole id has to match.
  for (const char* unknown : {"", "0000", "2100 ", "21"}) {
    SCOPED_TRACE(unknown);
    EXPECT_EQ(findNarration(unknown), nullptr);
  }
}

TEST(NarrationTable, DittoRowsFollowTheirRecordingsRowAndRepeatItsCues) {
  const auto& table = narrationTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    const auto& row = table[i];
    if (row.ditto.empty()) continue;
    SCOPED_TRACE(row.audio);
    // The row above is read next, so a ditto can never be the first row.
    ASSERT_GT(i, 0u);
    const auto& named = table[i - 1];
    EXPECT_EQ(named.audio, row.ditto);
    EXPECT_EQ(named.cues, row.cues);
    // One step only: the named row has a recording of its own.
    EXPECT_TRUE(named.ditto.empty());
    // A ditto has no end label even if its recording's row has one: 2115 ends at 4, while 2316 has
    // 0.
    EXPECT_EQ(row.end, 0u);
  }
}

TEST(NarrationTable, ADittoRowAskedForBeforeItsRecordingsRowRepeatsThatRowsFittedCues) {
  // Rows are fitted to their texts when first asked for: here each ditto row
  // comes before the row whose recording it plays (whose written cues the
  // fitting moves) and before the whole table.
  for (const char* id : {"2320", "4522", "6416", "6431"}) {
    SCOPED_TRACE(id);
    const AudioEntry* ditto = findNarration(id);
    ASSERT_NE(ditto, nullptr);
    // A copy, taken before the named row is asked for. A reference would follow any later change
    // to the ditto's list and could hide a difference.
    const std::vector<std::string> cues = ditto->cues;
    const AudioEntry* named = findNarration(ditto->ditto);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(cues, named->cues);
    EXPECT_EQ(named, rowOf(ditto->ditto));
  }
}

TEST(NarrationTable, RowsWithKnownTimingsHaveExactlyThoseCues) {
  // Apart from the dittos 2316 and 6423, these are rows that the script test lists as having times
  // fixed by the course. The cues are compared as text, so even a different spelling of the same
  // number fails.
  const std::vector<AudioEntry> known = {
      {"1000", {"10995", "12835", "21805", "30565", "38315", "43209", "54918", "62392"}, 0, ""},
      {"2115", {"1683", "3006", "8899"}, 4, ""},
      {"2316", {"1683", "3006", "8899"}, 0, "2115"},
      {"2120", {"290"}, 2, ""},
      {"2400", {"5700"}, 0, ""},
      {"2410", {"9276", "11319"}, 0, ""},
      {"3410", {"2856", "3790", "5009"}, 0, ""},
      {"3420", {"2652", "3970", "6606"}, 0, ""},
      {"4200", {"6751"}, 0, ""},
      {"4310", {"3424", "4249", "9729", "17391"}, 4, ""},
      {"5235", {"116", "696", "2414", "2867"}, 0, ""},
      {"5400", {"7244"}, 0, ""},
      {"5420", {"2304"}, 0, ""},
      {"6235", {"14605"}, 0, ""},
      {"6423", {"14605"}, 0, "6235"},
      {"7105",
       {"6373", "11122", "15313", "24973", "32345", "44048", "50271", "56796", "60453", "64888", "67825", "71680"},
       13,
       ""},
  };
  for (const auto& want : known) {
    SCOPED_TRACE(want.audio);
    const AudioEntry* row = rowOf(want.audio);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->cues, want.cues);
    EXPECT_EQ(row->end, want.end);
    EXPECT_EQ(row->ditto, want.ditto);
  }
}

}  // namespace
}  // namespace velkaro
