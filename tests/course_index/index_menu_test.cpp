/*
 * Tests the model behind the course index: a flat list of rows in which a group owns the deeper
 * rows that follow it. A jump moves the current position, may change the page's state and those of
 * the groups above it, and announces the move; the tests then read states, steps and progress
 * back. Test and model share one list through its reference, so a test can write a row's status
 * directly, but the groups follow only at the next recomputation. Most tests use the real course
 * table, and the finer rules use short hand-made lists.
 */
#include "course_index/index_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "course_index/menu_structure.h"

namespace velkaro {
namespace {

namespace ws = WorkState;

// A hand-made list for rules that the course table shows only in part.
struct PlainRow {
  std::string target;
  // Depth in the tree. Nothing else ties a row to its group, so the order of the rows matters as
  // much as this number.
  unsigned level;
  std::string type;
  // The default lets most lists leave it out.
  bool required = true;
};

// Leaves the status of the rows alone, because the model's constructor sets it to unknown anyway.
IndexListRef makeList(const std::vector<PlainRow>& plainRows) {
  auto list = std::make_shared<IndexList>();
  for (const auto& plain : plainRows) {
    IndexEntry row;
    row.target = plain.target;
    row.label = plain.target;
    row.level = plain.level;
    row.type = plain.type;
    row.required = plain.required;
    list->push_back(row);
  }
  return list;
}

// Returns the row itself, not a copy, so that a test can change what the model sees. The code has
// to be in the list.
IndexEntry& rowOf(IndexList& rows, const std::string& code) {
  auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.target == code; });
  EXPECT_NE(it, rows.end()) << code;
  return *it;
}

// Takes copies, so that a snapshot stays as it was while the model works on.
std::vector<std::string> statuses(const IndexList& rows) {
  std::vector<std::string> out;
  for (const auto& row : rows) out.push_back(row.status);
  return out;
}

// The course as the app builds it, with a recorder on the announcement that
// notes where the model stood when it was made.
class IndexMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reads the model from inside the announcement. An entry therefore shows whether position and
    // status were already up to date when listeners were told, not merely after the jump had
    // returned.
    menu.addListener(IndexMenu::kJumpToIndex, owner, "record", [this](platform::Event&) {
      announced.push_back(menu.getCurrentProperty("target") + " " + menu.getCurrentProperty("status"));
    });
  }

  std::size_t positionOf(const std::string& code) const {
    auto it = std::find_if(list->begin(), list->end(), [&](const auto& row) { return row.target == code; });
    return static_cast<std::size_t>(it - list->begin());
  }
  // Does not filter by type, so the expected sets also prove that the page jumped to carries no
  // mark itself.
  std::set<std::string> currentGroups() const {
    std::set<std::string> out;
    for (const auto& row : *list) {
      if (row.current) out.insert(row.target);
    }
    return out;
  }
  // Every row whose status is not "unknown", as "code status".
  std::set<std::string> touched() const {
    std::set<std::string> out;
    for (const auto& row : *list) {
      if (row.status != ws::kUnknown) out.insert(row.target + " " + row.status);
    }
    return out;
  }
  std::string state(const std::string& code) const { return menu.getWorkState(code); }

  // Has to stand before the menu: members are initialised in the order of their declaration, and
  // the menu takes this list.
  IndexListRef list = MenuStructure("APP").getIndexList();
  IndexMenu menu{0, 0, 400, 722, "MENU", list};
  platform::Lifetime owner;
  std::vector<std::string> announced;
};

TEST_F(IndexMenuTest, FreshModelHasNoCurrentRowAndAnswersSafely) {
  EXPECT_EQ(menu.currentIndex, -1);
  EXPECT_TRUE(touched().empty());
  EXPECT_EQ(menu.getProgress(), 0u);
  EXPECT_EQ(menu.getCurrentProperty("target"), "");
  EXPECT_EQ(menu.getNextIndex(), "");
  EXPECT_EQ(menu.getPrevIndex(), "");
  // With no current row there is nothing to set, so this must leave every row alone.
  menu.setWorkState(ws::kCompleted);
  EXPECT_TRUE(touched().empty());
  EXPECT_TRUE(announced.empty());
}

TEST(IndexMenu, ConstructionResetsStatesAndGroupMarks) {
  IndexListRef list = MenuStructure("APP").getIndexList();
  // Fills the list with leftovers of an earlier use, which the constructor has to clear. The tree
  // and current marks are checked on groups only.
  for (auto& row : *list) {
    row.status = ws::kCompleted;
    row.tree = true;
    row.current = true;
  }
  IndexMenu menu(0, 0, 400, 722, "MENU", list);
  EXPECT_EQ(menu.getIndexList(), list);
  for (const auto& row : *list) {
    SCOPED_TRACE(row.target);
    EXPECT_EQ(row.status, ws::kUnknown);
    if (row.type == "group") {
      EXPECT_FALSE(row.tree);
      EXPECT_FALSE(row.current);
    }
  }
}

TEST_F(IndexMenuTest, JumpToLessonPageCompletesItAndStartsItsGroups) {
  menu.jumpThisIndex("2100");
  EXPECT_EQ(menu.currentIndex, static_cast<int>(positionOf("2100")));
  // Both levels above the page are marked, the theme 21 and its chapter 2. They are merely
  // incomplete, since other required pages below them are still open.
  EXPECT_EQ(currentGroups(), (std::set<std::string>{"2", "21"}));
  EXPECT_EQ(touched(), (std::set<std::string>{"2100 completed", "21 incomplete", "2 incomplete"}));
  // The listener already sees the new position and its state.
  EXPECT_EQ(announced, std::vector<std::string>{"2100 completed"});
}

TEST_F(IndexMenuTest, NextJumpMovesTheGroupMarks) {
  menu.jumpThisIndex("2100");
  menu.jumpThisIndex("6310");
  EXPECT_EQ(currentGroups(), (std::set<std::string>{"6", "63"}));
  // The hub's theme follows the hub alone, so a weather situation starts
  // neither the theme nor the chapter.
  EXPECT_EQ(state("6310"), ws::kCompleted);
  EXPECT_EQ(state("63"), ws::kUnknown);
  EXPECT_EQ(state("6"), ws::kUnknown);
}

// An exercise becomes incomplete when it is opened and needs setWorkState to be finished. Theme 24
// needs both 2400 and 2410, so it stays incomplete after the first and is completed by the second,
// while chapter 2 still has other pages open.
TEST_F(IndexMenuTest, ExerciseIsDoneOnlyWhenItSaysSo) {
  menu.jumpThisIndex("2400");
  EXPECT_EQ(state("2400"), ws::kIncomplete);
  EXPECT_EQ(state("24"), ws::kIncomplete);
  menu.setWorkState(ws::kCompleted);
  EXPECT_EQ(state("2400"), ws::kCompleted);
  EXPECT_EQ(state("24"), ws::kIncomplete);
  menu.jumpThisIndex("2410");
  EXPECT_EQ(state("2410"), ws::kIncomplete);
  menu.setWorkState(ws::kCompleted);
  EXPECT_EQ(state("24"), ws::kCompleted);
  EXPECT_EQ(state("2"), ws::kIncomplete);
}

TEST_F(IndexMenuTest, HubThemeFollowsTheHubPageAlone) {
  // All six situations of the hub are visited first, to show that even together they do not start
  // its theme.
  for (const char* code : {"6305", "6310", "6315", "6320", "6325", "6330"}) menu.jumpThisIndex(code);
  EXPECT_EQ(state("63"), ws::kUnknown);
  menu.jumpThisIndex("6300");
  EXPECT_EQ(state("63"), ws::kIncomplete);
  menu.setWorkState(ws::kCompleted);
  EXPECT_EQ(state("63"), ws::kCompleted);
}

TEST_F(IndexMenuTest, SummaryThemeFollowsItsOverviewUnlessAnAddOnFailed) {
  menu.jumpThisIndex("2312");
  EXPECT_EQ(state("2312"), ws::kCompleted);
  EXPECT_EQ(state("23"), ws::kUnknown);  // add-ons do not start it
  menu.jumpThisIndex("2300");
  EXPECT_EQ(state("23"), ws::kCompleted);
  // Theme 23 lies in chapter 8, which is thereby begun but not finished.
  EXPECT_EQ(state("8"), ws::kIncomplete);
  // Written past the model, hence the explicit updateParents. One failed add-on is enough to turn
  // the completed theme into a failed one.
  rowOf(*list, "2318").status = ws::kFailed;
  menu.updateParents();
  EXPECT_EQ(state("23"), ws::kFailed);
}

TEST(IndexMenu, JumpToFinishedRowChangesNoStatus) {
  struct Case {
    std::string code;
    std::string status;
  };
  // A lesson page would become "completed", an exercise "incomplete".
  const Case cases[] = {{"2110", ws::kFailed}, {"2400", ws::kCompleted}, {"2400", ws::kFailed}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code + " " + c.status);
    IndexListRef rows = MenuStructure("APP").getIndexList();
    IndexMenu model(0, 0, 400, 722, "MENU", rows);
    model.jumpThisIndex("2100");
    rowOf(*rows, c.code).status = c.status;
    // Taken after the direct write and without a recomputation, so theme 24 still reads unknown
    // although 2400 is finished. Since the jump must leave all statuses equal to this, it may not
    // recompute the groups either.
    const auto before = statuses(*rows);
    model.jumpThisIndex(c.code);
    EXPECT_EQ(model.getCurrentProperty("target"), c.code);
    EXPECT_EQ(statuses(*rows), before);
  }
}

// A code that is not in the list falls back to the current row, or to row 0 when there is none
// yet. Every one of the four jumps is announced, even those that stay on the same row.
TEST_F(IndexMenuTest, UnknownCodeShowsTheCurrentRowAgain) {
  menu.jumpThisIndex("9999");
  EXPECT_EQ(menu.currentIndex, 0);
  EXPECT_EQ(state("0500"), ws::kCompleted);
  menu.jumpThisIndex("2100");
  menu.jumpThisIndex("9999");
  menu.jumpThisIndex("2100");
  EXPECT_EQ(menu.currentIndex, static_cast<int>(positionOf("2100")));
  EXPECT_EQ(announced, (std::vector<std::string>{"0500 completed", "2100 completed", "2100 completed",
                                                 "2100 completed"}));
}

TEST_F(IndexMenuTest, StepsSkipGroupsAndAddOnsAndAnswerEmptyAtTheEnds) {
  struct Case {
    std::string current;
    std::string next;
    std::string prev;
  };
  // From 2200 the next step passes over the add-ons of theme 23 wherever they stand and lands on
  // 2400. A step that starts on an add-on, such as 6310, still leads to regular pages: on to 6500
  // and back to 6300. The last regular page, 6400, has no next one.
  const Case cases[] = {
      {"0500", "1000", ""},     {"1000", "2000", "0500"}, {"2200", "2400", "2125"},
      {"6300", "6500", "6240"}, {"6310", "6500", "6300"}, {"6500", "6510", "6300"},
      {"7315", "2300", "7310"}, {"2300", "3300", "7315"}, {"6400", "", "5300"},
      {"6436", "", "6400"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.current);
    menu.jumpThisIndex(c.current);
    EXPECT_EQ(menu.getNextIndex(), c.next);
    EXPECT_EQ(menu.getPrevIndex(), c.prev);
  }
}

// The search goes down through nested groups: "8" passes its theme 23 and yields 2300. A code that
// is a page already yields itself, and an unknown one yields an empty string.
TEST_F(IndexMenuTest, FirstIndexOfAGroupIsItsFirstNonGroupRow) {
  const std::pair<std::string, std::string> cases[] = {
      {"2", "2000"}, {"21", "2100"}, {"8", "2300"}, {"2100", "2100"}, {"6305", "6305"}, {"9999", ""}};
  for (const auto& [code, first] : cases) EXPECT_EQ(menu.getFirstIndex(code), first) << code;

  // Group "2" is the last row, so the search has to stop at the end of the list without a page.
  IndexMenu tail(0, 0, 400, 722, "MENU", makeList({{"1", 0, "group"}, {"1000", 1, "normal"}, {"2", 0, "group"}}));
  EXPECT_EQ(tail.getFirstIndex("2"), "");
}

TEST_F(IndexMenuTest, PropertiesReadAsText) {
  menu.jumpThisIndex("2400");
  // Set by hand so that the property has one row that reads true, next to the current row, which
  // reads false.
  rowOf(*list, "2").tree = true;
  struct Case {
    std::string code;  // "" reads the current row
    std::string field;
    std::string value;
  };
  const Case cases[] = {
      {"", "target", "2400"},        {"", "label", rowOf(*list, "2400").label},
      {"", "level", "2"},            {"", "type", "action"},
      {"", "audio", "true"},         {"", "required", "true"},
      {"", "active", "true"},        {"", "status", "incomplete"},
      {"", "tree", "false"},         {"", "current", "false"},
      {"", "colour", ""},            {"24", "current", "true"},
      {"24", "audio", "false"},      {"2", "tree", "true"},
      {"4550", "active", "false"},   {"6305", "level", "3"},
      {"2312", "required", "false"}, {"0500", "type", "normal"},
      {"9999", "target", "unknown"}, {"9999", "status", "unknown"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code + "." + c.field);
    if (c.code.empty()) {
      EXPECT_EQ(menu.getCurrentProperty(c.field), c.value);
    } else {
      EXPECT_EQ(menu.getThisProperty(c.code, c.field), c.value);
    }
  }
  // The two ways of asking differ for an unknown code: the property reads "unknown", but the work
  // state reads incomplete.
  EXPECT_EQ(state("9999"), ws::kIncomplete);
}

TEST(IndexMenu, SetRequiredCoversTheWholeSubtreeAndNoMore) {
  struct Case {
    std::string code;
    bool value;
    std::string first;
    std::string last;  // "" up to the end of the list
  };
  // A chapter covers its themes and their pages, a theme its pages, and a page only itself. An
  // unknown code changes nothing.
  const Case cases[] = {
      {"4", false, "4", "4640"},  {"41", false, "41", "4145"}, {"4110", false, "4110", "4110"},
      {"63", false, "63", "6330"}, {"8", true, "8", ""},       {"9999", false, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    IndexListRef rows = MenuStructure("APP").getIndexList();
    // A second, separately built list that the model does not touch, to compare the rows outside
    // the subtree with.
    const IndexListRef original = MenuStructure("APP").getIndexList();
    IndexMenu model(0, 0, 400, 722, "MENU", rows);
    model.setRequired(c.code, c.value);
    bool inside = false;
    for (std::size_t i = 0; i < rows->size(); ++i) {
      const IndexEntry& row = (*rows)[i];
      // The range opens before the check and closes after it, so both ends count as inside, even
      // when they are the same row, as for 4110. An empty last code matches no row and leaves the
      // range open to the end of the list; an empty first code keeps it shut.
      if (!c.first.empty() && row.target == c.first) inside = true;
      EXPECT_EQ(row.required, inside ? c.value : (*original)[i].required) << row.target;
      if (row.target == c.last) inside = false;
    }
  }
}

TEST_F(IndexMenuTest, ProgressCountsFinishedRequiredPages) {
  menu.jumpThisIndex("2100");
  EXPECT_EQ(menu.getProgress(), 1u);  // one of 93

  // Groups and rows that are not required never count.
  for (auto& row : *list) {
    if (row.type == "group" || !row.required) row.status = ws::kCompleted;
  }
  EXPECT_EQ(menu.getProgress(), 1u);

  int finished = 0;
  for (auto& row : *list) {
    if (row.type == "group" || !row.required) continue;
    // Alternates between completed and failed, because both count as finished.
    row.status = ++finished % 2 ? ws::kCompleted : ws::kFailed;
  }
  EXPECT_EQ(finished, 93);
  EXPECT_EQ(menu.getProgress(), 100u);
  rowOf(*list, "7315").status = ws::kIncomplete;
  // 92 of 93 is 98.9 percent, rounded to 99.
  EXPECT_EQ(menu.getProgress(), 99u);
}

TEST(IndexMenu, ProgressRoundsHalvesUp) {
  struct Case {
    unsigned finished;
    unsigned total;
    unsigned percent;
  };
  // 1 of 8 is 12.5 and becomes 13, 1 of 200 is 0.5 and becomes 1, and 1 of 201 falls just short of
  // a half and becomes 0. A list without pages has to give 0 and must not divide by its total.
  const Case cases[] = {{0, 5, 0}, {1, 8, 13}, {1, 3, 33}, {2, 3, 67}, {1, 200, 1}, {1, 201, 0}, {0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.finished) + " of " + std::to_string(c.total));
    std::vector<PlainRow> plainRows = {{"1", 0, "group"}};
    for (unsigned i = 0; i < c.total; ++i) plainRows.push_back({"p" + std::to_string(i), 1, "normal"});
    IndexListRef rows = makeList(plainRows);
    IndexMenu model(0, 0, 400, 722, "MENU", rows);
    for (unsigned i = 0; i < c.finished; ++i) (*rows)[i + 1].status = ws::kCompleted;
    EXPECT_EQ(model.getProgress(), c.percent);
  }
}

// The cases give the order of the rule. With no required child started the group is unknown; with
// a required one still open it is incomplete, even beside a failed one; after that any failed
// child, optional ones included, makes it failed; otherwise it is completed. Only children at the
// level of the first row below the group take part, so a first child at level 2 shuts out a later
// one at level 1.
TEST(IndexMenu, GroupRuleOverDirectChildren) {
  struct Child {
    unsigned level;
    bool required;
    std::string status;
  };
  struct Case {
    std::string name;
    std::vector<Child> children;
    std::string group;
  };
  const Case cases[] = {
      {"nothing required started", {{1, true, ws::kUnknown}, {1, false, ws::kCompleted}}, ws::kUnknown},
      {"no required child", {{1, false, ws::kCompleted}}, ws::kUnknown},
      {"one of two done", {{1, true, ws::kCompleted}, {1, true, ws::kUnknown}}, ws::kIncomplete},
      {"one begun", {{1, true, ws::kCompleted}, {1, true, ws::kIncomplete}}, ws::kIncomplete},
      {"open before failed", {{1, true, ws::kFailed}, {1, true, ws::kUnknown}}, ws::kIncomplete},
      {"a required child failed", {{1, true, ws::kCompleted}, {1, true, ws::kFailed}}, ws::kFailed},
      {"an optional child failed", {{1, true, ws::kCompleted}, {1, false, ws::kFailed}}, ws::kFailed},
      {"all required done", {{1, true, ws::kCompleted}, {1, false, ws::kUnknown}}, ws::kCompleted},
      {"deeper rows ignored", {{1, true, ws::kCompleted}, {2, true, ws::kUnknown}}, ws::kCompleted},
      {"first child sets the level", {{2, true, ws::kCompleted}, {1, true, ws::kUnknown}}, ws::kCompleted},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<PlainRow> plainRows = {{"1", 0, "group"}};
    for (std::size_t i = 0; i < c.children.size(); ++i) {
      plainRows.push_back({"p" + std::to_string(i), c.children[i].level, "normal", c.children[i].required});
    }
    IndexListRef rows = makeList(plainRows);
    IndexMenu model(0, 0, 400, 722, "MENU", rows);
    // Written only now because the constructor resets every status. The group is row 0, which
    // shifts the children by one.
    for (std::size_t i = 0; i < c.children.size(); ++i) (*rows)[i + 1].status = c.children[i].status;
    model.updateParents();
    EXPECT_EQ(model.getWorkState("1"), c.group);
  }
}

// Group "1" is followed at once by another group of its own level and "3" by the end of the list.
// Neither may pick up the page that belongs to "2".
TEST(IndexMenu, GroupWithoutDeeperRowsIsUnknown) {
  IndexListRef rows = makeList({{"1", 0, "group"}, {"2", 0, "group"}, {"2000", 1, "normal"}, {"3", 0, "group"}});
  IndexMenu model(0, 0, 400, 722, "MENU", rows);
  (*rows)[2].status = ws::kCompleted;
  model.updateParents();
  EXPECT_EQ(model.getWorkState("1"), ws::kUnknown);
  EXPECT_EQ(model.getWorkState("2"), ws::kCompleted);
  EXPECT_EQ(model.getWorkState("3"), ws::kUnknown);
}

// The second jump completes 1200, and group 12 and chapter 1 must both follow within that call.
// Were the chapter worked out first, it would still see 12 as unknown and come out incomplete.
TEST(IndexMenu, InnerGroupsSettleBeforeTheirChapter) {
  IndexListRef rows = makeList({{"0500", 0, "normal", false},
                                {"1", 0, "group"},
                                {"11", 1, "group"},
                                {"1100", 2, "normal"},
                                {"12", 1, "group"},
                                {"1200", 2, "normal"}});
  IndexMenu model(0, 0, 400, 722, "MENU", rows);
  model.jumpThisIndex("1100");
  model.jumpThisIndex("1200");
  EXPECT_EQ(model.getWorkState("12"), ws::kCompleted);
  EXPECT_EQ(model.getWorkState("1"), ws::kCompleted);
}

// No page of theme 21 has been begun, so the recomputation puts it back to unknown, although the
// add-on belongs to another theme. An unknown code must leave every status as it is.
TEST_F(IndexMenuTest, AddOnDoneRecomputesEveryGroup) {
  rowOf(*list, "21").status = ws::kCompleted;  // stale, as a progress file may leave it
  menu.setAddOnDone("2312");
  EXPECT_EQ(state("2312"), ws::kCompleted);
  EXPECT_EQ(state("21"), ws::kUnknown);
  const auto before = statuses(*list);
  menu.setAddOnDone("9999");
  EXPECT_EQ(statuses(*list), before);
}

// The earlier list is still held by the fixture, which makes it possible to see that the jump no
// longer writes to it.
TEST_F(IndexMenuTest, ReplacedListIsTheOneTheModelWorksOn) {
  IndexListRef restored = MenuStructure("APP").getIndexList();
  menu.setIndexList(restored);
  EXPECT_EQ(menu.getIndexList(), restored);
  menu.jumpThisIndex("2100");
  EXPECT_EQ(rowOf(*restored, "2100").status, ws::kCompleted);
  EXPECT_EQ(rowOf(*list, "2100").status, ws::kUnknown);
}

TEST(IndexMenu, ShorterListHandedInStartsOverAtItsFirstRow) {
  IndexMenu model(0, 0, 400, 722, "MENU", MenuStructure("APP").getIndexList());
  // Puts the position far beyond the three rows of the list that is handed in next.
  model.jumpThisIndex("6436");
  model.setIndexList(makeList({{"0500", 0, "normal"}, {"1", 0, "group"}, {"1000", 1, "normal"}}));
  EXPECT_EQ(model.getCurrentProperty("target"), "");
  // The old position must not reach outside the short list, so this changes no row. The unknown
  // code then falls back to the first row, just as in a fresh model.
  model.setWorkState(ws::kFailed);
  model.jumpThisIndex("9999");
  EXPECT_EQ(model.getCurrentProperty("target"), "0500");
}

}  // namespace
}  // namespace velkaro
