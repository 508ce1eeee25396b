/*
 * Checks the list of course rows that MenuStructure builds for each variant name. The app's list
 * is the base: its order is compared with a written-out sequence and its fields with rules drawn
 * from the row codes. The expected lists of most other variants are then derived from the app's
 * rows, and their fields are compared with the app's row of the same code. A wrong app row can
 * therefore make several tests fail, so look at the app tests first. The remaining tests cover the
 * pass that turns declared rows into fields, the adding of summaries, and the sharing of the list.
 */
#include "course_index/menu_structure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace velkaro {
namespace {

// Keeps the list's order and includes inactive rows, so comparing two results checks both order
// and completeness.
std::vector<std::string> targets(const IndexList& rows) {
  std::vector<std::string> out;
  for (const auto& row : rows) out.push_back(row.target);
  return out;
}

// Reading with >> skips runs of blanks, so no empty words arise.
std::vector<std::string> split(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

// Returns the first row with this code, or nullptr. The pointer goes into the list itself and is
// no longer valid once rows are added to that list.
const IndexEntry* rowOf(const IndexList& rows, const std::string& code) {
  auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.target == code; });
  return it == rows.end() ? nullptr : &*it;
}

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// The app's course, one chapter per line, in the order the learner works
// through it; the progress file depends on exactly this order.
const std::string kAppOrder =
    "0500 "
    "1 10 1000 "
    "2 20 2000 21 2100 2110 2115 2120 2125 22 2200 24 2400 2410 "
    "3 30 3000 31 3100 3110 32 3200 3210 3215 34 3400 3410 3420 "
    "4 40 4000 41 4100 4110 4120 4135 4145 42 4200 4220 4235 "
    "43 4300 4305 4310 4315 4325 4340 4345 "
    "44 4400 4410 4415 4425 4440 4445 4450 4455 4460 46 4600 4640 "
    "5 50 5000 51 5100 52 5200 5205 5210 5215 5220 5225 5230 5235 5240 5245 54 5400 5420 "
    "6 60 6000 61 6100 6105 6125 62 6200 6205 6210 6235 6240 "
    "63 6300 6305 6310 6315 6320 6325 6330 65 6500 6510 6520 "
    "7 70 7000 71 7100 7105 7120 72 7200 7210 73 7300 7310 7315 "
    "8 "
    "23 2300 2312 2314 2316 2318 2320 "
    "33 3300 3310 3312 3314 3316 3318 3320 "
    "45 4500 4512 4514 4516 4522 4524 4530 4540 4541 4542 4543 4544 4545 "
    "4550 4551 4552 4553 4554 4555 4556 4557 4558 4559 "
    "53 5300 5310 5320 5322 5323 5324 5326 5328 "
    "64 6400 6412 6414 6416 6418 6422 6423 6424 6430 6431 6432 6433 6434 6435 6436";

// Listed one by one because the code's digits do not give the kind away: 4135, 4200, 5215, 5230
// and 6300 are actions inside ordinary lesson themes.
const std::set<std::string> kActionCodes = {"2400", "2410", "3400", "3410", "3420", "4135", "4200",
                                            "4600", "4640", "5215", "5230", "5400", "5420", "6300",
                                            "6500", "6510", "6520", "7300", "7310", "7315"};
// One theme for each of the chapters 2 to 6. In the app they stand together after row 8; the
// launch variants put them back into their chapters.
const std::set<std::string> kSummaryThemes = {"23", "33", "45", "53", "64"};
const std::set<std::string> kExerciseThemes = {"24", "34", "46", "54", "65", "73"};

TEST(MenuStructure, AppListsEveryRowInCourseOrder) {
  MenuStructure structure("APP");
  // The expected text consists of adjacent literals that are joined into one. Each line but the
  // last must end with a blank, or "1000" and "2" would run together as "10002".
  EXPECT_EQ(targets(*structure.getIndexList()), split(kAppOrder));
}

TEST(MenuStructure, RowCountAndMenuRowPerVariant) {
  struct Case {
    std::string variant;
    std::size_t rows;
    std::string firstTarget;
  };
  // The counts hang together. Without row 8, 189 becomes 188; without the 21 rows of the exercise
  // themes, that becomes 167. Taking the menu row, row 8 and the 64 summary rows from 189 leaves
  // 123. The 26 are one menu row, six chapters and 19 exercises.
  const Case cases[] = {
      {"APP", 189, "0500"}, {"0500", 188, "0500"}, {"0550", 167, "0550"},
      {"0590", 26, "0590"}, {"learn", 123, "1"},   {"", 123, "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("variant \"" + c.variant + "\"");
    MenuStructure structure(c.variant);
    const IndexList& rows = *structure.getIndexList();
    // Must hold before front() is used, which is undefined on an empty list.
    ASSERT_EQ(rows.size(), c.rows);
    EXPECT_EQ(rows.front().target, c.firstTarget);
    // A list that starts with "1" has no menu row, so these checks would not fit its first row.
    if (c.firstTarget != "1") {
      EXPECT_EQ(rows.front().label, "Hauptmenü");
      EXPECT_EQ(rows.front().type, "normal");
      EXPECT_EQ(rows.front().level, 0u);
      EXPECT_FALSE(rows.front().audio);
      EXPECT_FALSE(rows.front().required);
      EXPECT_TRUE(rows.front().active);
    }
  }
}

TEST(MenuStructure, AppFirstAndLastRow) {
  MenuStructure structure("APP");
  const IndexList& rows = *structure.getIndexList();
  EXPECT_EQ(rows.front().target, "0500");
  EXPECT_EQ(rows.front().level, 0u);
  EXPECT_EQ(rows.front().type, "normal");
  EXPECT_EQ(rows.back().target, "6436");
  EXPECT_EQ(rows.back().level, 2u);
  EXPECT_EQ(rows.back().type, "addon");
}

// Kind, depth and flags of every row follow from a few rules of the course;
// checking each row against them catches a wrong column anywhere in the table.
TEST(MenuStructure, EveryAppRowFollowsTheTableRules) {
  MenuStructure structure("APP");
  const IndexList& rows = *structure.getIndexList();
  std::map<std::string, int> kinds;
  std::set<std::string> seen;
  std::string theme;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const IndexEntry& row = rows[i];
    SCOPED_TRACE("row " + std::to_string(i) + " \"" + row.target + "\"");
    EXPECT_TRUE(seen.insert(row.target).second) << "code occurs twice";
    ++kinds[row.type];

    // The menu row has a four-digit code like a page, so it is told apart by its position and left
    // out of the page rules.
    const bool menu = i == 0;
    const bool group = row.target.size() <= 2 && !menu;
    // Remembers the theme that the following pages belong to. A chapter row leaves the old value
    // standing, which does no harm, since a theme row comes before the chapter's first page.
    if (row.target.size() == 2) theme = row.target;
    // Codes of equal length compare as text in the same order as they would as numbers.
    const bool weatherSituation = row.target >= "6305" && row.target <= "6330" && row.target.size() == 4;
    // The first page of a summary theme is an ordinary one: 2300 is "normal", 2312 is "addon".
    const bool summaryAddOn =
        kSummaryThemes.count(theme) > 0 && row.target.size() == 4 && row.target.substr(2) != "00";
    // Matches 2000, 3000 and so on. Page 1000 has the same form but carries audio, so it is left
    // out.
    const bool film = row.target.size() == 4 && row.target.substr(1) == "000" && row.target != "1000";

    // Later lines override earlier ones, so the order runs from the general case to the special
    // one.
    std::string type = "normal";
    if (group) type = "group";
    if (kActionCodes.count(row.target)) type = "action";
    if (summaryAddOn || weatherSituation) type = "addon";
    EXPECT_EQ(row.type, type);

    unsigned level = 2;
    if (menu || row.target.size() == 1) level = 0;
    if (row.target.size() == 2) level = 1;
    if (weatherSituation) level = 3;
    EXPECT_EQ(row.level, level);

    EXPECT_EQ(row.audio, !menu && !group && !film);
    // Add-on pages of the summaries are optional, but the weather situations 6305 to 6330 are
    // required although they are add-ons too.
    EXPECT_EQ(row.required, !menu && !summaryAddOn);
    EXPECT_EQ(row.active, !(row.target >= "4550" && row.target <= "4559" && row.target.size() == 4));

    // Pages lie inside their own theme, themes inside their own chapter
    // (the summaries gathered in chapter 8 excepted).
    if (!menu && row.target.size() == 4) {
      EXPECT_TRUE(startsWith(row.target, theme));
    }
  }
  // The four totals add up to the 189 rows. The 60 add-ons are 54 summary pages and the 6 weather
  // situations.
  EXPECT_EQ(kinds["group"], 41);
  EXPECT_EQ(kinds["normal"], 68);
  EXPECT_EQ(kinds["action"], 20);
  EXPECT_EQ(kinds["addon"], 60);
}

TEST(MenuStructure, LabelsAreCleanAndCarryTheTitlesTheCodeReliesOn) {
  MenuStructure structure("APP");
  const IndexList& rows = *structure.getIndexList();
  std::map<char, int> lastExercise;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.target);
    ASSERT_FALSE(row.label.empty());
    EXPECT_NE(row.label.front(), ' ');
    EXPECT_NE(row.label.back(), ' ');
    if (kExerciseThemes.count(row.target)) {
      EXPECT_EQ(row.label, "Üben");
    }
    // Exercises are numbered per chapter, 1, 2, ... in course order.
    if (row.type == "action" && row.target != "6300") {
      // A chapter's counter starts at 0 when the map first creates it, so the increment yields 1
      // for 2400 and 2 for 2410. Page 6300 is an action without a number, so counting in chapter 6
      // starts at 6500.
      const std::string expected = "Übung " + std::to_string(++lastExercise[row.target[0]]) + ": ";
      EXPECT_TRUE(startsWith(row.label, expected)) << row.label;
    }
  }
  const std::map<std::string, std::string> situations = {
      {"6305", "Westlage"},     {"6310", "Hochdrucklage"},    {"6315", "Tief über Mitteleuropa"},
      {"6320", "Nordwestlage"}, {"6325", "Südlage mit Föhn"}, {"6330", "Ostlage"}};
  for (const auto& [code, label] : situations) EXPECT_EQ(rowOf(rows, code)->label, label);
  EXPECT_EQ(rowOf(rows, "8")->label, "Zusammenfassungen");
}

TEST(MenuStructure, PostPassTurnsDeclaredRowsIntoFields) {
  struct Case {
    std::string target;
    std::string label;
    std::string wantTarget;
    std::string wantLabel;
    unsigned wantLevel;
    std::string wantType;
  };
  // The letter before the underscore gives the type, and i as well as the unknown x give "normal".
  // The number of leading blanks in the label gives the level: "   Westlage" has three and lands
  // on level 3. Blanks inside or at the end are kept, and a label of blanks alone ends up empty
  // but still sets the level.
  const Case cases[] = {
      {"c_2", "Atmosphäre", "2", "Atmosphäre", 0, "group"},
      {"c_21", " Aufbau", "21", "Aufbau", 1, "group"},
      {"a_2400", "  Übung 1", "2400", "Übung 1", 2, "action"},
      {"o_6305", "   Westlage", "6305", "Westlage", 3, "addon"},
      {"i_2100", "  Die Luft ", "2100", "Die Luft ", 2, "normal"},  // a trailing blank stays
      {"x_9999", "  Zwei  Worte", "9999", "Zwei  Worte", 2, "normal"},
      {"i_0500", "   ", "0500", "", 3, "normal"},
  };
  IndexList rows;
  for (const auto& c : cases) {
    IndexEntry row;
    row.target = c.target;
    row.label = c.label;
    rows.push_back(row);
  }
  // Works on the list in place, so the results keep the order of the cases and can be compared by
  // index.
  MenuStructure::postPass(rows);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(cases[i].target);
    EXPECT_EQ(rows[i].target, cases[i].wantTarget);
    EXPECT_EQ(rows[i].label, cases[i].wantLabel);
    EXPECT_EQ(rows[i].level, cases[i].wantLevel);
    EXPECT_EQ(rows[i].type, cases[i].wantType);
  }
}

// Rows of every variant are the app's rows, field for field; the variants
// differ only in which rows they take and where the summaries stand.
void expectRowsAsInApp(const IndexList& rows, const IndexList& app, unsigned levelShift) {
  // Row 0 is passed over because a menu row's code depends on the variant: the app has no 0550 or
  // 0590 to compare with.
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const IndexEntry& row = rows[i];
    SCOPED_TRACE(row.target);
    const IndexEntry* same = rowOf(app, row.target);
    ASSERT_NE(same, nullptr);
    // Where theme rows are left out, pages move up one level. A shift of 1 makes up for that: an
    // exercise at level 1 compares as 2. Chapter rows stay at level 0 in either case and are not
    // shifted.
    const unsigned level = row.level == 0 ? 0 : row.level + levelShift;
    EXPECT_EQ(level, same->level);
    EXPECT_EQ(row.label, same->label);
    EXPECT_EQ(row.type, same->type);
    EXPECT_EQ(row.audio, same->audio);
    EXPECT_EQ(row.required, same->required);
    EXPECT_EQ(row.active, same->active);
  }
}

// The app's rows cut into blocks: a theme group with its rows.
std::vector<std::vector<std::string>> themeBlocks(const IndexList& rows, std::vector<std::string>& head) {
  std::vector<std::vector<std::string>> blocks;
  for (const auto& row : rows) {
    // A chapter row starts a block too. As its first theme follows at once, the block holds just
    // that row: "2" alone, then "20 2000", then "21" with its pages.
    if (row.level <= 1 && row.type == "group") {
      blocks.push_back({row.target});
    } else if (blocks.empty()) {
      // Rows before the first group belong to no block; in the app's list that is the menu row.
      head.push_back(row.target);
    } else {
      blocks.back().push_back(row.target);
    }
  }
  return blocks;
}

// The launch menus' course: the app's order with each summary moved from
// chapter 8 to just before its chapter's exercise theme, chapter 8 dropped.
std::vector<std::string> launchOrder(bool withExercises) {
  MenuStructure app("APP");
  std::vector<std::string> head;
  auto blocks = themeBlocks(*app.getIndexList(), head);
  std::map<std::string, std::vector<std::string>> summaries;
  std::vector<std::vector<std::string>> kept;
  for (auto& block : blocks) {
    // Drops only the line of chapter 8 itself, because the summary themes after it form blocks of
    // their own.
    if (block.front() == "8") continue;
    if (kSummaryThemes.count(block.front())) {
      // Summaries come last in the app's list, after the exercise themes they have to precede.
      // They are therefore collected in a first pass and put in place in a second one.
      summaries[block.front()] = block;
    } else {
      kept.push_back(block);
    }
  }
  const std::map<std::string, std::string> summaryBefore = {
      {"24", "23"}, {"34", "33"}, {"46", "45"}, {"54", "53"}, {"65", "64"}};
  std::vector<std::string> out = head;
  for (const auto& block : kept) {
    // When block 24 comes up, the block of 23 goes in first: 23, 2300, 2312 and so on, then 24,
    // 2400, 2410.
    if (auto it = summaryBefore.find(block.front()); it != summaryBefore.end()) {
      const auto& summary = summaries[it->second];
      out.insert(out.end(), summary.begin(), summary.end());
    }
    // Has to come after the summary is inserted. Skipping the exercise theme earlier would lose
    // the summary with it.
    if (!withExercises && kExerciseThemes.count(block.front())) continue;
    out.insert(out.end(), block.begin(), block.end());
  }
  return out;
}

TEST(MenuStructure, FullCourseKeepsEachSummaryInItsChapter) {
  MenuStructure app("APP");
  MenuStructure full("0500");
  const IndexList& rows = *full.getIndexList();
  EXPECT_EQ(targets(rows), launchOrder(true));
  EXPECT_EQ(rowOf(rows, "8"), nullptr);
  expectRowsAsInApp(rows, *app.getIndexList(), 0);
}

TEST(MenuStructure, LessonsOnlyDropsExerciseThemesButKeepsExercisesInLessons) {
  MenuStructure app("APP");
  MenuStructure lessons("0550");
  const IndexList& rows = *lessons.getIndexList();
  std::vector<std::string> expected = launchOrder(false);
  // The derived order takes its first row from the app, where the menu row is 0500, so this
  // variant's own code is put in its place.
  expected.front() = "0550";
  EXPECT_EQ(targets(rows), expected);
  // Exercises that sit inside a lesson theme remain, since only whole exercise themes are dropped.
  for (const char* code : {"4135", "4200", "5215", "5230", "6300"}) EXPECT_NE(rowOf(rows, code), nullptr) << code;
  expectRowsAsInApp(rows, *app.getIndexList(), 0);
}

TEST(MenuStructure, ExercisesOnlyListsExercisePagesUnderTheirChapters) {
  MenuStructure app("APP");
  MenuStructure exercises("0590");
  const IndexList& rows = *exercises.getIndexList();
  // Theme rows are gone, and so is chapter 1, which has no exercise. The action page 6300 is not
  // part of this list either.
  EXPECT_EQ(targets(rows), split("0590 2 2400 2410 3 3400 3410 3420 4 4135 4200 4600 4640 "
                                 "5 5215 5230 5400 5420 6 6500 6510 6520 7 7300 7310 7315"));
  for (std::size_t i = 1; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].level, rows[i].type == "group" ? 0u : 1u) << rows[i].target;
  }
  expectRowsAsInApp(rows, *app.getIndexList(), 1);
}

TEST(MenuStructure, OtherVariantIsTheAppWithoutMenuRowAndSummaries) {
  MenuStructure app("APP");
  std::vector<std::string> expected;
  std::string theme;
  for (const auto& row : *app.getIndexList()) {
    // Chapter rows count here as well, so the value changes at every group, and each summary page
    // is skipped along with its theme.
    if (row.target.size() <= 2) theme = row.target;
    if (row.target == "0500" || row.target == "8" || kSummaryThemes.count(theme)) continue;
    expected.push_back(row.target);
  }
  // An unknown name gives the same kind of list as "learn" or the empty name: no menu row and no
  // summaries.
  MenuStructure other("anything else");
  EXPECT_EQ(targets(*other.getIndexList()), expected);
  expectRowsAsInApp(*other.getIndexList(), *app.getIndexList(), 0);
}

TEST(MenuStructure, AddSummaryAppendsFinishedRowsOfChaptersTwoToSix) {
  MenuStructure app("APP");
  const std::map<int, std::string> firstOf = {{2, "23"}, {3, "33"}, {4, "45"}, {5, "53"}, {6, "64"}};
  // The numbers include the theme row itself: chapter 2 adds row 23 and six pages, which makes 7.
  // Chapters without a summary, as well as 0 and negative numbers, add nothing and leave the list
  // unchanged.
  const std::pair<int, std::size_t> cases[] = {{2, 7}, {3, 8}, {4, 24}, {5, 9}, {6, 16},
                                               {1, 0}, {7, 0}, {8, 0}, {0, 0}, {-2, 0}};
  for (const auto& [chapter, added] : cases) {
    SCOPED_TRACE("chapter " + std::to_string(chapter));
    MenuStructure structure("none");
    IndexListRef list = structure.getIndexList();
    const std::size_t before = list->size();
    structure.addSummary(chapter);
    // The rows are appended to the list already handed out, not to a new one, so a holder of the
    // earlier reference sees them too.
    EXPECT_EQ(structure.getIndexList(), list);
    ASSERT_EQ(list->size(), before + added);
    if (added == 0) continue;
    EXPECT_EQ((*list)[before].target, firstOf.at(chapter));
    // Level 1 shows that the new rows have already been through the pass that sets level and type;
    // the caller need not run it again.
    EXPECT_EQ((*list)[before].level, 1u);
    EXPECT_EQ((*list)[before + 1].target, firstOf.at(chapter) + "00");
    for (std::size_t i = before; i < list->size(); ++i) {
      const IndexEntry* same = rowOf(*app.getIndexList(), (*list)[i].target);
      ASSERT_NE(same, nullptr);
      EXPECT_EQ((*list)[i].label, same->label);
      EXPECT_EQ((*list)[i].type, same->type);
      EXPECT_EQ((*list)[i].required, same->required);
    }
  }
}

TEST(MenuStructure, HandsOutOneSharedList) {
  MenuStructure structure("APP");
  // Both references lead to the same list, so a status written through one is seen through the
  // other. Handing out copies would break this.
  IndexListRef first = structure.getIndexList();
  IndexListRef second = structure.getIndexList();
  EXPECT_EQ(first, second);
  (*first)[5].status = WorkState::kFailed;
  EXPECT_EQ((*second)[5].status, WorkState::kFailed);
}

}  // namespace
}  // namespace velkaro
