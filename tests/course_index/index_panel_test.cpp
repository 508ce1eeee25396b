/*
 * Drives the index panel with simulated ticks, pointer moves and key presses, and reads the result
 * back from its display tree. Tests open the panel at a page code, act on a row, the tab or a
 * command, then look up the drawn pieces by name through a small view class. Positions, listener
 * counts and highlights are compared as exact values, so a change to the panel's layout or slide
 * steps has to be repeated here. A second fixture builds the panel on a hand-made list instead of
 * the course's own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course_index/index_menu.h"
#include "platform/clip.h"
#include "platform/shape.h"
#include "platform/text_field.h"
#include "support/course_fixture.h"
#include "support/sim_fixture.h"

namespace {

using platform::Clip;
using platform::DisplayObject;
using platform::Shape;
using platform::TextField;
using velkaro::IndexMenu;

// Cuts at each single blank, so two blanks in a row would give an empty entry, while one at the
// end gives none. For "1 20" the first pass takes [0, 1), the second [2, 4), and start = 5 ends
// the loop.
std::vector<std::string> split(const std::string& s) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < s.size()) {
    std::size_t end = s.find(' ', start);
    if (end == std::string::npos) end = s.size();
    out.push_back(s.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// Where a drawn row stands: its label, mark, click area, box and icon.
class PanelView {
 public:
  // Keeps only a reference and looks up each piece anew on every call, so one view stays usable
  // across redraws as long as the menu lives.
  explicit PanelView(const IndexMenu& menu) : menu_(menu) {}
  DisplayObject* tree() const { return menu_.childByName("tree").get(); }
  // The returned raw pointer owns nothing. After a click that redraws the tree, fetch the piece
  // again instead of using an older pointer.
  DisplayObject* piece(const std::string& name) const { return tree() ? tree()->childByName(name).get() : nullptr; }
  TextField* label(const std::string& t) const { return dynamic_cast<TextField*>(piece("label:" + t)); }
  // -1 stands for "no such row"; drawn rows start at 10, so the two cannot be mixed up.
  double rowY(const std::string& t) const { return label(t) ? label(t)->y : -1; }
  DisplayObject* area(const std::string& t) const { return piece(t); }
  bool highlighted(const std::string& t) const { return piece("highlight:" + t) != nullptr; }
  // The empty string covers both a missing icon and a piece that is no Clip.
  std::string icon(const std::string& t) const {
    auto* c = dynamic_cast<Clip*>(piece("icon:" + t));
    return c ? c->symbol() : "";
  }
  // "plus", "minus" or "" (no group box).
  std::string box(const std::string& t) const {
    if (piece("plus:" + t)) return "plus";
    if (piece("minus:" + t)) return "minus";
    return "";
  }
  std::vector<std::string> highlights() const {
    std::vector<std::string> out;
    if (!tree()) return out;
    for (const auto& c : tree()->children()) {
      // rfind with position 0 matches only at the start of the name. The prefix "highlight:" has
      // ten characters, so substr(10) leaves the bare row code.
      if (c->name.rfind("highlight:", 0) == 0) out.push_back(c->name.substr(10));
    }
    return out;
  }
  // The vertical connector drawn at x, as its top and bottom, or {-1, -1}.
  std::vector<std::pair<double, double>> verticals(double x) const {
    // Yields one pair per vertical line at exactly this x, in drawing order, and an empty list
    // when there is no connector shape or no such line.
    std::vector<std::pair<double, double>> out;
    auto* lines = dynamic_cast<Shape*>(piece("connectors"));
    if (!lines) return out;
    for (const auto& p : lines->primitives()) {
      if (p.kind == Shape::Kind::Line && p.points[0].x == x && p.points[1].x == x) {
        out.emplace_back(p.points[0].y, p.points[1].y);
      }
    }
    return out;
  }

 private:
  const IndexMenu& menu_;
};

class IndexPanelTest : public wktest::CourseFixture {
 protected:
  void SetUp() override {
    CourseFixture::SetUp();
    start();
  }
  PanelView view() { return PanelView(index()); }
  // The jump comes first, so that the panel is drawn with the current page already set. Advancing
  // by 500 then lets the slide run to its end, and the tests start from a panel at rest at x = 0.
  void openPanelAt(const std::string& code) {
    screen().jumpDirectTo(code);
    index().setVisible(true);
    index().showTheMenu();
    advance(500);
  }
  // A row's click area carries the bare code as its name. The row of the current page has none, so
  // asking for it fails here. The ASSERT leaves only this helper; the calling test runs on.
  void clickRow(const std::string& target) {
    DisplayObject* a = view().area(target);
    ASSERT_NE(a, nullptr) << target;
    click(*a);
  }
  // Ticks n times and notes x after each tick, so the first value is the position after one frame,
  // not the starting one.
  std::vector<double> slideFrames(int n) {
    std::vector<double> xs;
    for (int i = 0; i < n; ++i) {
      runtime->tick();
      xs.push_back(index().x);
    }
    return xs;
  }
};

TEST_F(IndexPanelTest, SlidesInAndOutFrameByFrame) {
  screen().jumpDirectTo("0500");
  index().setVisible(true);
  ASSERT_EQ(index().x, -400);
  // Counted before the slide begins, so that equal counts afterwards show that a finished slide
  // has taken its tick handler away again.
  const std::size_t handlers = runtime->tickHandlerCount();
  index().showTheMenu();
  // Each frame covers about half of the way left, -400 to -200 to -100, and the last one closes
  // the gap from -1.5 to 0. All values are multiples of one half, which a double holds exactly, so
  // plain equality works.
  EXPECT_EQ(slideFrames(9), (std::vector<double>{-200, -100, -50, -25, -12.5, -6, -3, -1.5, 0}));
  EXPECT_FALSE(index().sliding());
  EXPECT_EQ(runtime->tickHandlerCount(), handlers);

  index().hideTheMenu();
  EXPECT_EQ(slideFrames(10),
            (std::vector<double>{-200, -300, -350, -375, -387.5, -393.5, -396.5, -398, -399, -400}));
  EXPECT_FALSE(index().sliding());
  EXPECT_EQ(runtime->tickHandlerCount(), handlers);
}

TEST_F(IndexPanelTest, TheLastOfShowAndHideInOneFrameWins) {
  // No tick runs between the two calls, so both fall into one frame. Twenty frames are more than
  // either full slide needs, which takes nine in and ten out.
  index().setVisible(true);
  index().showTheMenu();
  index().hideTheMenu();
  slideFrames(20);
  EXPECT_EQ(index().x, -400);
  EXPECT_EQ(view().tree(), nullptr);

  index().showTheMenu();
  slideFrames(20);
  ASSERT_EQ(index().x, 0);
  index().hideTheMenu();
  index().showTheMenu();
  slideFrames(20);
  EXPECT_EQ(index().x, 0);
  EXPECT_NE(view().tree(), nullptr);

  // Half-way out, a show turns the slide round.
  index().hideTheMenu();
  // Two frames out from 0 bring the panel to -300, so the show starts from the middle of a running
  // slide.
  slideFrames(2);
  index().showTheMenu();
  slideFrames(20);
  EXPECT_EQ(index().x, 0);
  EXPECT_FALSE(index().sliding());
}

TEST_F(IndexPanelTest, TreeOpensThePathToTheCurrentPage) {
  openPanelAt("2100");
  PanelView v = view();
  // Only groups on the way to 2100 are open: chapter 2 and, inside it, theme 21. The other groups
  // appear as single closed lines.
  EXPECT_EQ(index().drawnTargets(), split("0500 1 2 20 21 2100 2110 2115 2120 2125 22 24 3 4 5 6 7 8"));
  for (const char* open : {"2", "21"}) EXPECT_EQ(v.box(open), "minus") << open;
  for (const char* closed : {"1", "20", "22", "24", "3", "4", "5", "6", "7", "8"}) {
    EXPECT_EQ(v.box(closed), "plus") << closed;
  }
  EXPECT_EQ(v.box("2100"), "");
  EXPECT_EQ(v.highlights(), std::vector<std::string>{"2100"});
  EXPECT_EQ(v.area("2100"), nullptr);  // where the learner stands takes no click
  EXPECT_NE(v.area("2110"), nullptr);
  EXPECT_NE(v.area("0500"), nullptr);

  // Icons by status: chapter 1 is done (its films were shown at start-up),
  // chapter 2 begun, the rest not.
  EXPECT_EQ(v.icon("2100"), "WorkStateIconCurrent");
  EXPECT_EQ(v.icon("1"), "WorkStateIconCompleted");
  EXPECT_EQ(v.icon("2"), "WorkStateIconPartial");
  EXPECT_EQ(v.icon("2110"), "WorkStateIconToDo");
  // The status is changed in the screen's own list. The next drawTheMenu() has to pick it up, and
  // the icon is then read from the newly drawn row.
  for (auto& row : *screen().indexList) {
    if (row.target == "2110") row.status = "failed";
  }
  index().drawTheMenu();
  EXPECT_EQ(view().icon("2110"), "WorkStateIconFailed");
}

TEST_F(IndexPanelTest, RowGeometryFollowsTheLevels) {
  openPanelAt("2100");
  PanelView v = view();
  // Lines 18 apart from 10; text at indent + 40; level 0, 1, 2 indent 10, 25, 40.
  const auto rows = index().drawnTargets();
  // Row 0 stands at 10 and row 5, which is "2100", at 10 + 5 * 18 = 100.
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(v.rowY(rows[i]), 10 + 18.0 * i) << rows[i];
  EXPECT_EQ(v.label("2")->x, 50);
  EXPECT_EQ(v.label("21")->x, 65);
  EXPECT_EQ(v.label("2100")->x, 80);

  DisplayObject* mark = v.piece("highlight:2100");
  EXPECT_EQ(mark->x, 80);
  EXPECT_EQ(mark->y, v.rowY("2100"));
  EXPECT_EQ(mark->width(), v.label("2100")->textWidth() + 5);
  EXPECT_EQ(mark->height(), 18);
  DisplayObject* area = v.area("2110");
  // At level 2 the indent is 40, so the area starts 10 to the right of it and the icon 35. With
  // the text at 80, the area ends 20 beyond the text: 50 + width + 50 = 80 + width + 20.
  EXPECT_EQ(area->x, 50);
  EXPECT_EQ(area->width(), v.label("2110")->textWidth() + 50);
  // An alpha of 0 hides the area but does not stop it from taking clicks; clickRow relies on that.
  EXPECT_EQ(area->alpha, 0);
  DisplayObject* icon = v.piece("icon:2110");
  EXPECT_EQ(icon->x, 75);
  EXPECT_EQ(icon->y, v.rowY("2110") + 3);

  // Connectors: the first line starts at its row's top, the rest reach up
  // to the line above, and an open group starts its children at their top.
  const double y0 = v.rowY("0500");
  const double y20 = v.rowY("20");
  const double y21 = v.rowY("21");
  // A connector stands at its level's indent, so x = 10 picks level 0 and x = 25 picks level 1.
  // The 9 is half a line: row 20 at y = 64 draws 64 to 73, and row 21 at y = 82 draws 73 to 91,
  // which joins on without a gap.
  auto level0 = v.verticals(10);
  ASSERT_FALSE(level0.empty());
  EXPECT_EQ(level0.front(), std::make_pair(y0, y0 + 9));
  auto level1 = v.verticals(25);
  EXPECT_NE(std::find(level1.begin(), level1.end(), std::make_pair(y20, y20 + 9)), level1.end());
  EXPECT_NE(std::find(level1.begin(), level1.end(), std::make_pair(y21 - 9, y21 + 9)), level1.end());
  auto* plus = dynamic_cast<Shape*>(v.piece("plus:3"));
  ASSERT_NE(plus, nullptr);
  const double y3 = v.rowY("3");
  ASSERT_EQ(plus->primitives().size(), 3u);  // box, horizontal and vertical stroke
  EXPECT_EQ(plus->primitives()[0].points[0].x, 20);
  EXPECT_EQ(plus->primitives()[0].points[0].y, y3 + 4.5);
  // The vertical stroke stands 4.5 to the right of the box's left edge at 20.
  EXPECT_EQ(plus->primitives()[2].points[0].x, 24.5);
  EXPECT_EQ(dynamic_cast<Shape*>(v.piece("minus:21"))->primitives().size(), 2u);
}

TEST_F(IndexPanelTest, ClosingTheCurrentThemeHighlightsItsLine) {
  openPanelAt("2100");
  clickRow("21");
  PanelView v = view();
  // The five pages of theme 21 are gone, and the highlight moves up to the nearest row on the
  // current page's path that is still drawn.
  EXPECT_EQ(index().drawnTargets(), split("0500 1 2 20 21 22 24 3 4 5 6 7 8"));
  EXPECT_EQ(v.box("21"), "plus");
  EXPECT_EQ(v.highlights(), std::vector<std::string>{"21"});
  EXPECT_EQ(v.icon("21"), "WorkStateIconCurrent");
  EXPECT_NE(v.area("21"), nullptr);  // a group can still be opened again
  EXPECT_EQ(v.rowY("22"), v.rowY("21") + 18);

  clickRow("21");
  EXPECT_EQ(view().box("21"), "minus");
  EXPECT_EQ(view().highlights(), std::vector<std::string>{"2100"});
}

TEST_F(IndexPanelTest, OpeningAClosedGroupClosesEveryGroupOffItsPath) {
  openPanelAt("2100");
  // Row 45 is drawn only once 8 is open, so the order of the clicks matters. In the app's list the
  // summary themes follow row 8 and so belong to it, although their codes begin with other digits.
  clickRow("8");
  clickRow("45");
  PanelView v = view();
  EXPECT_EQ(index().drawnTargets(),
            split("0500 1 2 3 4 5 6 7 8 23 33 45 4500 4512 4514 4516 4522 4524 4530 4540 4541 4542 4543 4544 4545 "
                  "53 64"));
  // Chapter 2 is closed now and holds the current page.
  EXPECT_EQ(v.highlights(), std::vector<std::string>{"2"});
  // The inactive rows from 4550 on take no line.
  EXPECT_EQ(v.rowY("53"), v.rowY("4545") + 18);
  EXPECT_EQ(v.label("4550"), nullptr);
}

TEST_F(IndexPanelTest, PageRowJumpsAndSlidesThePanelOut) {
  openPanelAt("2100");
  // A weak pointer, so that the test itself does not keep the old row alive. Either outcome is
  // fine: the object is gone, or it still exists but is marked as discarded.
  std::weak_ptr<DisplayObject> oldArea = view().area("2110")->shared_from_this();
  clickRow("2110");
  EXPECT_EQ(screen().clipPage, "2110");
  // The tree is gone right after the click, before any further frame of the slide has run.
  EXPECT_EQ(view().tree(), nullptr);
  EXPECT_TRUE(oldArea.expired() || oldArea.lock()->discarded());
  advance(500);
  EXPECT_EQ(index().x, -400);
  EXPECT_TRUE(index().isVisible());
}

TEST_F(IndexPanelTest, RowRebuiltInsideItsOwnClickLeavesNothingBehind) {
  openPanelAt("2100");
  // Two clicks on 21 close and reopen it, so the panel ends with the same 18 rows. Any listener
  // left over from the rows in between would show as a higher count.
  const std::size_t stageListeners = runtime->stage().listenerCount();
  // Held by a shared pointer on purpose: discarded() can then still be asked after the panel has
  // dropped the row.
  auto oldArea = view().area("21")->shared_from_this();
  clickRow("21");
  clickRow("21");
  ASSERT_EQ(index().drawnTargets().size(), 18u);
  EXPECT_TRUE(oldArea->discarded());
  // The old rows' release watchers on the stage went with them.
  EXPECT_EQ(runtime->stage().listenerCount(), stageListeners);
}

TEST_F(IndexPanelTest, RowLightsUnderThePointerAndWhilePressed) {
  openPanelAt("2100");
  DisplayObject* area = view().area("2110");
  platform::Point c = wktest::SimFixture::centreOf(*area);
  auto& in = runtime->input();
  in.pointerMove(c.x, c.y);
  EXPECT_EQ(area->alpha, 1);
  in.pointerMove(600, 600);
  EXPECT_EQ(area->alpha, 0);
  in.pointerMove(c.x, c.y);
  // The press starts on the row and the release happens elsewhere. The row stays lit for as long
  // as the button is down, and a selection needs the release on the row too.
  in.pointerDown(c.x, c.y);
  in.pointerMove(600, 600);
  EXPECT_EQ(area->alpha, 1);  // still held
  in.pointerUp(600, 600);
  EXPECT_EQ(area->alpha, 0);
  EXPECT_EQ(screen().clipPage, "2100");  // released elsewhere: no selection
  EXPECT_EQ(in.cursorAt(c.x, c.y), platform::Cursor::Hand);
}

TEST_F(IndexPanelTest, TabSlidesTheVisiblePanelOnly) {
  auto tab = index().childByName("tab");
  ASSERT_TRUE(tab);
  auto label = tab->child<TextField>("label");
  ASSERT_TRUE(label);
  // Behind the turned label, a colorOver plate one pixel larger than the
  // colorBack one: a border on the right and the bottom.
  const double tw = label->textWidth();
  const double th = label->textHeight();
  auto* outer = dynamic_cast<Shape*>(tab->childAt(0).get());
  auto* inner = dynamic_cast<Shape*>(tab->childAt(1).get());
  ASSERT_TRUE(outer && inner);
  // The first point of a plate is its corner and the second its size. The label is turned by 90
  // degrees, so its text height sets the plate's width and its text width sets the plate's height.
  EXPECT_EQ(outer->primitives()[0].points[1].x, th + 15);
  EXPECT_EQ(outer->primitives()[0].points[1].y, tw + 9);
  EXPECT_EQ(outer->primitives()[0].fill->color, IndexMenu::colorOver);
  EXPECT_EQ(inner->primitives()[0].points[1].x, th + 14);
  EXPECT_EQ(inner->primitives()[0].fill->color, IndexMenu::colorBack);
  EXPECT_EQ(outer->primitives()[0].points[0].x, 400);
  EXPECT_EQ(label->rotation, 90);
  // Turned by 90 degrees, the text extends to the left of its origin, so x has to be the label's
  // right-hand side: the text height plus both gutters and 2 more.
  EXPECT_EQ(label->x, 400 + th + 2 * platform::kTextGutter + 2);
  EXPECT_EQ(label->y, 2);
  EXPECT_EQ(label->format().color, IndexMenu::colorOver);

  index().moveTheMenu();  // invisible: nothing moves
  advance(500);
  EXPECT_EQ(index().x, -400);

  index().setVisible(true);
  platform::Point c = wktest::SimFixture::centreOf(*tab);
  EXPECT_EQ(runtime->input().cursorAt(c.x, c.y), platform::Cursor::Hand);
  clickAt(c.x, c.y);
  advance(500);
  EXPECT_EQ(index().x, 0);
  EXPECT_NE(view().tree(), nullptr);
  // The tab is a child of the panel and has moved 400 to the right with it, so its centre must be
  // worked out again before the second click.
  c = wktest::SimFixture::centreOf(*tab);
  clickAt(c.x, c.y);
  advance(500);
  EXPECT_EQ(index().x, -400);
  EXPECT_EQ(view().tree(), nullptr);
}

TEST_F(IndexPanelTest, HiddenCommandTogglesThePanel) {
  screen().jumpDirectTo("3100");
  settle();
  press("navMENU", {true, true});
  EXPECT_TRUE(index().isVisible());
  advance(500);
  EXPECT_EQ(index().x, 0);
  EXPECT_EQ(screen().clipPage, "3100");  // no jump to the main menu
  // The second command also takes the visibility away, and does so at once, before the slide has
  // run. Choosing a page row, by contrast, leaves the panel visible.
  press("navMENU", {true, true});
  EXPECT_FALSE(index().isVisible());
  advance(500);
  EXPECT_EQ(index().x, -400);
}

TEST_F(IndexPanelTest, ShownPanelTakesThePointer) {
  screen().jumpDirectTo("0500");
  auto* chapterMenu = pageChild("chapterMenu");
  ASSERT_NE(chapterMenu, nullptr);
  index().setVisible(true);
  index().showTheMenu();
  advance(500);
  // Below the tree's few lines, over the chapter button "_8".
  auto* eight = chapterMenu->clipChild("_8");
  platform::Point c = wktest::SimFixture::centreOf(*eight);
  // The button must lie under the area the open panel covers, or the click below would prove
  // nothing.
  ASSERT_LT(c.x, 400);
  clickAt(c.x, c.y);
  advance(500);
  EXPECT_EQ(chapterMenu->currentFrame(), 1);
  EXPECT_EQ(screen().lastMenu, "");

  index().hideTheMenu();
  advance(500);
  // The same point clicked with the panel out does reach the button, which shows that the panel,
  // and not a wrong position, held back the first click.
  clickAt(c.x, c.y);
  EXPECT_EQ(screen().lastMenu, "_8");
}

// A list deeper than the panel's indent table.
class DeepIndexPanel : public wktest::SimFixture {};

TEST_F(DeepIndexPanel, LevelsBeyondFiveShareTheLastIndent) {
  auto list = std::make_shared<velkaro::IndexList>();
  // Each row is one level deeper than the one before, and only the last is a page. Jumping to L7
  // therefore opens every group, and all eight rows are drawn.
  for (unsigned level = 0; level <= 7; ++level) {
    velkaro::IndexEntry row;
    row.target = "L" + std::to_string(level);
    row.label = row.target;
    row.level = level;
    row.type = level < 7 ? "group" : "normal";
    list->push_back(row);
  }
  auto menu = std::make_shared<IndexMenu>(0, 0, 400, 722, "MENU", list);
  stage().addChild(menu);
  menu->jumpThisIndex("L7");
  menu->showTheMenu();
  PanelView v(*menu);
  ASSERT_EQ(menu->drawnTargets().size(), 8u);
  // Each value is the indent plus 40. Indents grow by 15 from 10 up to 85 at level 5, and levels 6
  // and 7 stay at 85, which gives 125 three times.
  const double expected[] = {50, 65, 80, 95, 110, 125, 125, 125};
  for (unsigned level = 0; level <= 7; ++level) {
    EXPECT_EQ(v.label("L" + std::to_string(level))->x, expected[level]) << level;
  }
}

}  // namespace

// Once shown, the panel stays visible when a page change slides it out, and
// its tab stays at the screen's left edge over the header band.
TEST_F(IndexPanelTest, TheTabLeftAtTheEdgeCoversNoTextOfTheHeader) {
  openPanelAt("2110");
  screen().jumpDirectTo("2115");
  advance(1000);
  ASSERT_TRUE(index().isVisible());
  auto tab = index().childByName("tab");
  ASSERT_NE(tab, nullptr);
  platform::Rect t = tab->windowBounds();
  ASSERT_LT(t.x, 1);
  // Guards the check below: an empty rectangle would pass as being apart from nearly anything.
  ASSERT_GT(t.width, 10);
  for (const char* name : {"indexChapter", "indexModul", "indexTheme", "indexNumb"}) {
    SCOPED_TRACE(name);
    auto field = screen().childByName(name);
    ASSERT_NE(field, nullptr);
    platform::Rect f = field->windowBounds();
    // Two rectangles are apart if one lies wholly to the right, left, below or above the other.
    // Edges that just touch count as apart.
    bool apart = f.x >= t.right() || f.right() <= t.x || f.y >= t.bottom() || f.bottom() <= t.y;
    EXPECT_TRUE(apart) << "tab " << t.x << "," << t.y << " " << t.width << "x" << t.height << " field " << f.x << ","
                       << f.y << " " << f.width << "x" << f.height;
  }
}
