/*
 * Checks how display objects keep their children, turn local positions into window positions and
 * back, lay out text and answer hit tests. The tree tests build small trees and compare child
 * names, parent pointers and rectangles. The text tests run on a simulated host whose fixed
 * character and line sizes let the expected widths and breaks be worked out by hand. Lines follow
 * from text, box width and word wrap together, so one test changes these after a layout and asks
 * for the lines again.
 */
#include "platform/display_object.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/clip.h"
#include "platform/shape.h"
#include "platform/text_field.h"
#include "support/sim_fixture.h"

namespace {

using namespace platform;

// Children come out in stacking order, bottom first: what moves to the top ends up last in this
// list.
std::vector<std::string> names(const DisplayObject& parent) {
  std::vector<std::string> out;
  for (const auto& c : parent.children()) out.push_back(c->name);
  return out;
}

struct OrderCase {
  const char* name;
  // Gets the shared pointers, not plain references, because adding a child needs shared ownership
  // while the moves take the raw pointer.
  std::function<void(DisplayObject& parent, const DisplayPtr& a, const DisplayPtr& b, const DisplayPtr& c)> op;
  std::vector<std::string> order;
};

TEST(DisplayObject, StackingOrderChangesOnlyAsAsked) {
  // Each case starts from a, b, c. An index past the end, such as 9, appends. Adding a child that
  // is already there moves it instead of listing it twice, and an index given for a move is the
  // final place: a set to 1 gives b, a, c.
  std::vector<OrderCase> cases = {
      {"add at an index", [](DisplayObject& p, auto&, auto&, auto&) { p.addChildAt(make<Container>("x"), 1); },
       {"a", "x", "b", "c"}},
      {"add past the end", [](DisplayObject& p, auto&, auto&, auto&) { p.addChildAt(make<Container>("x"), 9); },
       {"a", "b", "c", "x"}},
      {"add again at the top", [](DisplayObject& p, auto& a, auto&, auto&) { p.addChild(a); }, {"b", "c", "a"}},
      {"add again lower down", [](DisplayObject& p, auto&, auto&, auto& c) { p.addChildAt(c, 0); }, {"c", "a", "b"}},
      {"to the top", [](DisplayObject& p, auto& a, auto&, auto&) { p.moveToTop(a.get()); }, {"b", "c", "a"}},
      {"to the bottom", [](DisplayObject& p, auto&, auto&, auto& c) { p.moveToBottom(c.get()); }, {"c", "a", "b"}},
      {"to an index", [](DisplayObject& p, auto& a, auto&, auto&) { p.setChildIndex(a.get(), 1); }, {"b", "a", "c"}},
      {"remove", [](DisplayObject&, auto&, auto& b, auto&) { b->removeFromParent(); }, {"a", "c"}},
      {"move to another parent",
       [](DisplayObject&, auto&, auto& b, auto&) {
         // Static, so that b still has a living parent after the lambda returns and the old parent
         // is checked.
         static auto other = make<Container>("other");
         other->addChild(b);
       },
       {"a", "c"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto parent = make<Container>("parent");
    DisplayPtr a = make<Container>("a"), b = make<Container>("b"), cc = make<Container>("c");
    for (const auto& child : {a, b, cc}) parent->addChild(child);
    c.op(*parent, a, b, cc);
    EXPECT_EQ(names(*parent), c.order);
    // The list and the back pointers must agree: a child still listed has to name this object as
    // its parent.
    for (const auto& child : parent->children()) EXPECT_EQ(child->parent(), parent.get());
  }
}

TEST(DisplayObject, ChildrenAreFoundByNameAndByPath) {
  auto root = make<Container>("root");
  auto page = make<Container>("movie");
  auto action = make<Clip>(std::make_shared<ClipData>("Exercise", 1));
  // The path lookups go by this name, not by the "Exercise" handed to the clip's data.
  action->name = "action";
  auto mark = make<Container>("signEval2");
  root->addChild(page);
  page->addChild(action);
  action->addChild(mark);
  EXPECT_EQ(root->find("movie/action/signEval2"), mark);
  EXPECT_EQ(root->find("movie/action"), action);
  // A path with an unknown part in the middle ends in null; the search does not skip ahead to a
  // deeper signEval2.
  EXPECT_EQ(root->find("movie/nothing/signEval2"), nullptr);
  EXPECT_EQ(root->find("movie/action/signEval3"), nullptr);
  EXPECT_EQ(page->clipChild("action"), action.get());
  EXPECT_EQ(root->clipChild("movie"), nullptr) << "not a clip";
  // Containment reaches through several levels, here root, movie, action, signEval2, and runs
  // downwards only: action does not contain its own parent.
  EXPECT_TRUE(root->contains(mark.get()));
  EXPECT_FALSE(action->contains(page.get()));
}

TEST(DisplayObject, WindowCoordinatesGoThroughEveryParentsPositionAndScale) {
  auto root = make<Container>("root");
  auto fit = make<Container>("fit");  // the screen fitted to the device
  fit->x = 20;
  fit->y = 10;
  // The two scales differ, one shrinking and one stretching, so that swapped axes or a forgotten
  // factor change the result.
  fit->scaleX = 0.5;
  fit->scaleY = 2;
  auto panel = make<Container>("panel");
  panel->x = 100;
  panel->y = 50;
  auto piece = makeRect(0, 0, 40, 30, 0);
  piece->x = 10;
  piece->y = 5;
  root->addChild(fit);
  fit->addChild(panel);
  panel->addChild(piece);

  // The scale of fit applies to everything inside it but not to its own position: x is 20 + 0.5 *
  // 114 = 77, y is 10 + 2 * 58 = 126.
  Point w = piece->localToWindow({4, 3});
  EXPECT_DOUBLE_EQ(w.x, 20 + 0.5 * (100 + 10 + 4));
  EXPECT_DOUBLE_EQ(w.y, 10 + 2 * (50 + 5 + 3));
  Point back = piece->windowToLocal(w);
  EXPECT_DOUBLE_EQ(back.x, 4);
  EXPECT_DOUBLE_EQ(back.y, 3);

  // The size is scaled along with the position: 40 * 0.5 = 20 wide and 30 * 2 = 60 high.
  Rect b = piece->windowBounds();
  EXPECT_DOUBLE_EQ(b.x, 20 + 0.5 * 110);
  EXPECT_DOUBLE_EQ(b.y, 10 + 2 * 55);
  EXPECT_DOUBLE_EQ(b.width, 20);
  EXPECT_DOUBLE_EQ(b.height, 60);
  // Measured in its direct parent, the piece shows only its own offset; the scale of fit lies
  // above panel and plays no part.
  Rect inPanel = piece->boundsIn(panel.get());
  EXPECT_DOUBLE_EQ(inPanel.x, 10);
  EXPECT_DOUBLE_EQ(inPanel.y, 5);
  EXPECT_DOUBLE_EQ(inPanel.width, 40);
  EXPECT_DOUBLE_EQ(inPanel.height, 30);

  // A container's bounds gather its children, a mirrored one included.
  auto mirrored = makeRect(0, 0, 10, 10, 0);
  mirrored->x = -5;
  // With scale -1 the ten units run left from x = -5, so the shape covers -15 to -5.
  mirrored->scaleX = -1;
  panel->addChild(mirrored);
  // The piece covers x 10..50 and y 5..35, the mirrored one x -15..-5 and y 0..10. Together that
  // is x -15..50, 65 wide, and y 0..35.
  Rect lb = panel->localBounds();
  EXPECT_DOUBLE_EQ(lb.x, -15);
  EXPECT_DOUBLE_EQ(lb.y, 0);
  EXPECT_DOUBLE_EQ(lb.width, 65);
  EXPECT_DOUBLE_EQ(lb.height, 35);
}

class TextTest : public wktest::SimFixture {};

TEST_F(TextTest, AnAutoSizedFieldFitsItsTextAndItsGutter) {
  // The simulated host measures 0.55 of the size per character, 1.2 per line.
  TextField t("Hallo", TextFormat{"Roboto", 10});
  // Five characters of 5.5 make 27.5, which is reported as the whole number 28.
  EXPECT_EQ(t.textWidth(), 28);
  EXPECT_EQ(t.textHeight(), 12);
  Rect b = t.contentBounds();
  EXPECT_EQ(b.width, 28 + 2 * kTextGutter);
  EXPECT_EQ(b.height, 12 + 2 * kTextGutter);

  t.setText("Höhe\nLuftdruck");  // an umlaut is one character, a line break a new line
  EXPECT_EQ(t.lines(), (std::vector<std::string>{"Höhe", "Luftdruck"}));
  // The longest line decides: nine characters of 5.5 make 49.5, reported as 50. Two lines of 12
  // make the height of 24.
  EXPECT_EQ(t.textWidth(), 50);
  EXPECT_EQ(t.textHeight(), 24);

  // Turned by 90 degrees it reads from top to bottom, left of its origin.
  TextField tab("MENU", TextFormat{"Arial", 10, 0x4C95DE, true});
  tab.rotation = 90;
  Rect r = tab.contentBounds();
  // The turn swaps the sides: the line height with its gutters becomes the width and lies left of
  // x = 0, while the text runs down from y = 0.
  EXPECT_EQ(r.x, -(12 + 2 * kTextGutter));
  EXPECT_EQ(r.y, 0);
  EXPECT_EQ(r.width, 12 + 2 * kTextGutter);
  EXPECT_EQ(r.height, 24 + 2 * kTextGutter);
}

TEST_F(TextTest, AFixedBoxWrapsAtWordsWhereTheNextWordWouldNotFit) {
  // "ab cd" measures 28 at size 10; the box keeps the gutter on both sides.
  struct Case {
    double boxWidth;
    std::vector<std::string> lines;
  };
  // 31 and 32 sit on either side of the limit, so an error of one pixel in the gutter or the
  // comparison moves the break.
  for (Case c : {Case{32, {"ab cd"}}, Case{31, {"ab", "cd"}}, Case{100, {"ab cd"}}}) {
    SCOPED_TRACE(c.boxWidth);
    TextField t("ab cd", TextFormat{"Verdana", 10}, TextField::Size::Fixed, c.boxWidth, 40);
    t.setWordWrap(true);
    EXPECT_EQ(t.lines(), c.lines);
    EXPECT_EQ(t.contentBounds().width, c.boxWidth) << "a fixed box keeps its size";
  }
  // Without word wrap a fixed box breaks nothing: eight characters take 44, more than twice the
  // box, and stay on one line.
  TextField unwrapped("ab cd ef", TextFormat{"Verdana", 10}, TextField::Size::Fixed, 20, 40);
  EXPECT_EQ(unwrapped.lines(), (std::vector<std::string>{"ab cd ef"}));
}

TEST_F(TextTest, AWrappedFieldIsAsWideAsItsWidestLine) {
  // At size 10 a character measures 5.5: "ab" 11, "ab cd" 28, "Luftdruck" 50.
  struct Case {
    const char* text;
    double boxWidth;
    std::vector<std::string> lines;
    double width;
  };
  // "ab cd ef" would need 44, so "ef" moves down in a box of 40. A word wider than the box gets a
  // line of its own and is not split, so the width of 50 exceeds the box. Empty text still counts
  // as one empty line of width 0.
  for (Case c : {Case{"ab cd", 31, {"ab", "cd"}, 11}, Case{"ab cd ef", 40, {"ab cd", "ef"}, 28},
                 Case{"ab Luftdruck cd", 40, {"ab", "Luftdruck", "cd"}, 50},
                 Case{"Luftdruck\nab cd", 40, {"Luftdruck", "ab cd"}, 50}, Case{"", 40, {""}, 0}}) {
    SCOPED_TRACE(c.text);
    TextField t(c.text, TextFormat{"Verdana", 10}, TextField::Size::Fixed, c.boxWidth, 40);
    t.setWordWrap(true);
    EXPECT_EQ(t.lines(), c.lines);
    EXPECT_EQ(t.textWidth(), c.width);
  }
}

TEST_F(TextTest, ANewBoxWidthWrapsTheLinesAgainAndANewHeightKeepsThem) {
  // "ab cd" fits a box of 32 on one line and needs two in one of 31.
  struct Case {
    const char* name;
    std::function<void(TextField&)> before;
    double width;
    std::vector<std::string> lines;
  };
  // The first case changes the height alone, the second the width. The third goes through auto
  // size and back to the same 31, so comparing with the last fixed width would not be enough to
  // notice that the lines must be made again.
  std::vector<Case> cases = {
      {"a lower box", [](TextField&) {}, 31, {"ab", "cd"}},
      {"a wider box", [](TextField&) {}, 32, {"ab cd"}},
      {"the same width after auto size", [](TextField& t) { t.setAutoSize(); }, 31, {"ab", "cd"}},
      {"after a new text", [](TextField& t) { t.setText("ab"); }, 31, {"ab"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TextField t("ab cd", TextFormat{"Verdana", 10}, TextField::Size::Fixed, 31, 40);
    t.setWordWrap(true);
    // Every case must begin with wrapped lines, or the later comparison would prove nothing.
    ASSERT_EQ(t.lines().size(), 2u);
    c.before(t);
    (void)t.lines();  // laid out in between, as a page builds and shows it
    // A height of 16 is less than the 24 two lines take, yet no line is dropped.
    t.setFixedSize(c.width, 16);
    EXPECT_EQ(t.lines(), c.lines);
    EXPECT_EQ(t.contentBounds().height, 16);
  }
}

TEST(ShapeHit, OnlyFilledContentTakesTheHitInsideItsEdges) {
  Shape s;
  s.rect(10, 10, 20, 20, fill(0xFF0000));
  // Has a stroke but no fill, so its middle at (125, 25) takes no hit. A point right on the line
  // at (100, 100) takes none either.
  s.rect(100, 0, 50, 50, std::nullopt, stroke(0));
  s.line(0, 100, 200, 100, stroke(0, 3));
  struct Case {
    Point at;
    bool hit;
  };
  for (Case c : {Case{{10.5, 10.5}, true}, Case{{29.5, 29.5}, true}, Case{{9.5, 20}, false}, Case{{30.5, 20}, false},
                 Case{{125, 25}, false}, Case{{100, 100}, false}}) {
    SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
    EXPECT_EQ(s.hitsContent(c.at.x, c.at.y), c.hit);
  }
  // Unfilled parts still count for the bounds: the line gives the full width from 0 to 200 and the
  // lower end at 100, the outlined rectangle the top at 0.
  Rect b = s.contentBounds();
  EXPECT_EQ(b.x, 0);
  EXPECT_EQ(b.y, 0);
  EXPECT_EQ(b.width, 200);
  EXPECT_NEAR(b.height, 100, 0.01) << "the level line counts";
}

}  // namespace
