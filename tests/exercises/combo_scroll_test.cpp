// The windowed list: arrows held down, paging on the track, the thumb
// dragged, windows that do not fit their list, and presses that must not
// outlive the list or the control.
#include <gtest/gtest.h>

#include "combo_fixture.h"
#include "exercises/combo_button.h"
#include "platform/shape.h"

namespace {

using namespace platform;
using velkaro::ComboButton;
using wktest::ComboFixture;

// A 200 x 28 box at (100, 50): its list opens at (100, 79). With a window of
// 4 lines the thumb is 21 high and its top moves from 29 to 66 in the list.
class ComboScrollTest : public ComboFixture {
 protected:
  static constexpr double kListY = 79;
  // In stage coordinates the top of the track is 79 + 29 = 108: one row height and one pixel below
  // the top of the list.
  static constexpr double kTrackTop = kListY + 29;

  // Takes the window before the choice, the reverse of makeBox, so the two must not be swapped
  // when a call is moved from one to the other. The click leaves the list open on return.
  std::shared_ptr<ComboButton> openWindowed(unsigned lines, unsigned window, unsigned choice = 0) {
    auto box = makeBox("field1", 100, 50, numbered(lines), choice, window);
    clickBox(*box);
    return box;
  }
  // A missing part fails the test without ending it, since gtest's ASSERT macros need a function
  // that returns void. The caller then goes on with a default point.
  Point partCentre(const std::string& part) {
    auto p = listPart(part);
    EXPECT_TRUE(p) << part;
    return p ? centreOf(*p) : Point{};
  }
  // Leaves the pointer down, so the hold runs on through later calls to advance until the caller
  // releases it.
  void pressPart(const std::string& part) {
    Point c = partCentre(part);
    pressAt(c.x, c.y);
  }
  // A press on the track, `stopY` below its top.
  void pressTrack(double stopY) {
    Point c = partCentre("track");
    pressAt(c.x, kTrackTop + stopY);
  }
  // The point lies outside the box and its list, which spans x 100 to 300 and, with four lines, y
  // 79 to 193. A hold therefore has to end wherever the pointer is let go.
  void releaseElsewhere() { releaseAt(700, 600); }
  // Measures what is drawn: the second point of the first primitive serves as the far corner.
  // Without an open list the result is 0.
  static double backgroundHeight() {
    auto list = ComboButton::combo();
    if (!list) return 0;
    return dynamic_cast<const Shape&>(*list->childAt(0)).primitives().at(0).points[1].y;
  }
  // Both pictures are checked, so a part that shows the two at once, or neither, does not count as
  // pressed.
  static bool looksPressed(const std::string& part) {
    auto p = listPart(part);
    return p && p->childByName("pressed")->visible && !p->childByName("raised")->visible;
  }
};

TEST_F(ComboScrollTest, TheScrollBarIsDrawnBesideTheWindow) {
  auto box = openWindowed(10, 4);
  auto list = ComboButton::combo();
  ASSERT_TRUE(list);
  EXPECT_DOUBLE_EQ(backgroundHeight(), 4 * kH + 2);
  // The bar stands at 200 - 28 - 3 = 169. The rows are checked further down to end at the same x,
  // so that they meet the bar without running under it.
  const double X = kW - kH - 3;
  struct PartPlace {
    const char* name;
    double y;
  };
  for (auto [name, y] :
       {PartPlace{"track", kH + 1}, PartPlace{"up", 1}, PartPlace{"down", 3 * kH + 3}, PartPlace{"thumb", kH + 1}}) {
    auto part = listPart(name);
    ASSERT_TRUE(part) << name;
    EXPECT_EQ(part->x, X) << name;
    EXPECT_EQ(part->y, y) << name;
    EXPECT_FALSE(part->buttonMode) << name;
  }
  // Drawing order: background, marker, track, arrows, thumb, then the rows.
  EXPECT_EQ(list->childAt(2)->name, "track");
  EXPECT_EQ(list->childAt(5)->name, "thumb");
  EXPECT_EQ(list->childAt(6)->name, "items");
  Rect range = box->scrollRange();
  EXPECT_EQ(range.x, X);
  EXPECT_EQ(range.y, kH + 1);
  // A width of 0 keeps the thumb from moving sideways. The height is 56 - 21 + 2 = 37, the way
  // from 29 to 66.
  EXPECT_EQ(range.width, 0);
  EXPECT_EQ(range.height, 2 * kH - 21 + 2);
  // The rows leave room for the bar and show the window only.
  auto items = ComboButton::comboItems();
  ASSERT_EQ(items->numChildren(), 4u);
  const auto& row = dynamic_cast<const Shape&>(*items->childAt(0)->childAt(0)).primitives().at(0);
  EXPECT_DOUBLE_EQ(row.points[1].x, kW - kH - 3);
  const auto& up = dynamic_cast<const Shape&>(*listPart("up")->childByName("raised")).primitives();
  EXPECT_EQ(up.back().kind, Shape::Kind::Polygon);
  EXPECT_DOUBLE_EQ(up.back().points[2].y, 5);
}

TEST_F(ComboScrollTest, HoldingTheDownArrowStepsFasterAndFasterUpToTheEnd) {
  auto box = openWindowed(10, 4);
  pressPart("down");
  EXPECT_EQ(box->scrollTop(), 1u);
  EXPECT_TRUE(looksPressed("down"));
  // The press itself makes the first step. Five gaps, each 50 ms shorter than the one before, then
  // lead from 2 to 6, and stopping one millisecond short of each gap shows that no step comes
  // early.
  unsigned expected = 1;
  for (double gap : {251.0, 201.0, 151.0, 101.0, 51.0}) {
    SCOPED_TRACE(gap);
    advance(gap - 1);
    EXPECT_EQ(box->scrollTop(), expected);
    advance(1);
    EXPECT_EQ(box->scrollTop(), ++expected);
  }
  // Ten lines less a window of four make 6 the last possible top, so holding on changes nothing.
  advance(500);
  EXPECT_EQ(box->scrollTop(), 6u);
  EXPECT_EQ(firstRow(), "7");
  EXPECT_EQ(listPart("thumb")->y, 29 + 37);
  releaseElsewhere();
  EXPECT_FALSE(looksPressed("down"));
  EXPECT_FALSE(box->holding());
}

TEST_F(ComboScrollTest, AfterTheFastestStepTheArrowStepsEveryMillisecondUntilReleased) {
  // Twenty lines put the end at 16, far enough away to watch the fastest pace before the list runs
  // out.
  auto box = openWindowed(20, 4);
  pressPart("down");
  // The gaps add up to 755 ms and five steps, on top of the one made by the press.
  advance(251 + 201 + 151 + 101 + 51);
  EXPECT_EQ(box->scrollTop(), 6u);
  advance(1);
  EXPECT_EQ(box->scrollTop(), 7u);
  advance(1);
  EXPECT_EQ(box->scrollTop(), 8u);
  advance(3);
  EXPECT_EQ(box->scrollTop(), 11u);
  releaseElsewhere();
  advance(1000);
  EXPECT_EQ(box->scrollTop(), 11u);

  // The up arrow, pressed anew, starts again at the slow pace.
  pressPart("up");
  EXPECT_EQ(box->scrollTop(), 10u);
  advance(250);
  EXPECT_EQ(box->scrollTop(), 10u);
  advance(1);
  EXPECT_EQ(box->scrollTop(), 9u);
  advance(5000);
  EXPECT_EQ(box->scrollTop(), 0u);
  releaseElsewhere();
}

TEST_F(ComboScrollTest, AWindowedListOpensWithTheChoiceOnTopAsFarAsTheEndAllows) {
  struct Case {
    unsigned choice;
    unsigned top;
  };
  // Choices count from 1 and tops from 0, so the top is the choice less one, held to 6: choice 7
  // gives 6, and so does 10. Choice 0 stands for none and starts at the first line.
  for (auto [choice, top] : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{7, 6}, Case{9, 6}, Case{10, 6}}) {
    SCOPED_TRACE(choice);
    auto box = openWindowed(10, 4, choice);
    EXPECT_EQ(box->scrollTop(), top);
    EXPECT_EQ(firstRow(), std::to_string(top + 1));
    EXPECT_DOUBLE_EQ(listPart("thumb")->y, 29 + 37.0 * top / 6);
    box->clearObject();
  }
}

TEST_F(ComboScrollTest, PagingMovesThreeLinesAndStopsOnceTheThumbsMiddleReachesThePress) {
  struct Case {
    const char* what;
    unsigned choice;
    double stopY;
    unsigned atOnce;
    unsigned later;
  };
  // Measured from the top of the track, the thumb's middle is at 10.5 + 37 * top / 6, which is
  // 10.5, 29 and 47.5 for tops 0, 3 and 6. A press at 25 is passed after one page, one at 40 after
  // two. A press at 5 is never reached, so paging up ends at the start of the list.
  const Case cases[] = {
      {"down, one page to the press", 0, 25, 3, 3},
      {"down, two pages to the press", 0, 40, 3, 6},
      {"up from the end", 10, 5, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto box = openWindowed(10, 4, c.choice);
    pressTrack(c.stopY);
    EXPECT_EQ(box->scrollTop(), c.atOnce);
    // The second page waits longer than 250 ms, so a short press moves by one page only.
    advance(250);
    EXPECT_EQ(box->scrollTop(), c.atOnce);
    advance(2000);
    EXPECT_EQ(box->scrollTop(), c.later);
    releaseElsewhere();
    box->clearObject();
  }
}

TEST_F(ComboScrollTest, DraggingTheThumbScrollsToTheLineItPointsAt) {
  auto box = openWindowed(10, 4);
  Point grip = partCentre("thumb");
  pressAt(grip.x, grip.y);
  input().pointerMove(grip.x, grip.y + 20);
  // 20 of 37 pixels: line 3 of 6, and the thumb snaps to its place.
  EXPECT_EQ(box->scrollTop(), 3u);
  EXPECT_DOUBLE_EQ(listPart("thumb")->y, 29 + 18.5);
  EXPECT_EQ(firstRow(), "4");
  // Sideways travel plays no part in the line chosen, and overshoot is held to the ends of the
  // range.
  input().pointerMove(grip.x + 50, grip.y + 400);
  EXPECT_EQ(box->scrollTop(), 6u);
  EXPECT_DOUBLE_EQ(listPart("thumb")->y, 29 + 37);
  input().pointerMove(grip.x, grip.y - 400);
  EXPECT_EQ(box->scrollTop(), 0u);
  releaseAt(grip.x, grip.y + 10);
  EXPECT_EQ(box->scrollTop(), 1u);
  EXPECT_FALSE(input().dragged());
  input().pointerMove(grip.x, grip.y + 300);
  EXPECT_EQ(box->scrollTop(), 1u);
}

TEST_F(ComboScrollTest, AWindowThatDoesNotFitItsListIsMadeToFit) {
  struct Case {
    const char* what;
    unsigned lines;
    unsigned window;
    unsigned choice;
    unsigned shownWindow;
    unsigned shownChoice;
  };
  // A window below 3 is raised to 3, and one that then covers the list becomes 0, meaning the
  // whole list without a bar. For two lines of three, 2 becomes 3, equals the length and ends as
  // 0. A choice past the last line becomes 0 as well.
  const Case cases[] = {
      {"one line", 10, 1, 0, 3, 0},
      {"two lines", 10, 2, 0, 3, 0},
      {"as many as the list", 10, 10, 0, 0, 0},
      {"more than the list", 10, 11, 0, 0, 0},
      {"two lines of three", 3, 2, 0, 0, 0},
      {"a choice beyond the list", 10, 4, 11, 4, 0},
      {"a choice beyond a whole list", 10, 0, 11, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto box = openWindowed(c.lines, c.window, c.choice);
    EXPECT_EQ(box->comboWindow(), c.shownWindow);
    EXPECT_EQ(box->comboChoice, c.shownChoice);
    if (c.shownChoice == 0) {
      EXPECT_EQ(box->choiceText()->text(), "?");
    }
    const unsigned shown = c.shownWindow ? c.shownWindow : c.lines;
    ASSERT_TRUE(ComboButton::combo());
    EXPECT_DOUBLE_EQ(backgroundHeight(), shown * kH + 2);
    EXPECT_EQ(ComboButton::comboItems()->numChildren(), shown);
    EXPECT_EQ(listPart("thumb") != nullptr, c.shownWindow > 0);
    if (c.shownWindow > 0) {
      // Scrolled to either end, the window stays within the list.
      pressPart("down");
      advance(3000);
      releaseElsewhere();
      EXPECT_EQ(box->scrollTop(), c.lines - c.shownWindow);
      EXPECT_EQ(firstRow(), std::to_string(c.lines - c.shownWindow + 1));
      // The end comes from the box's own range because the cases differ in window size.
      EXPECT_DOUBLE_EQ(listPart("thumb")->y, box->scrollRange().y + box->scrollRange().height);
      pressPart("up");
      advance(3000);
      releaseElsewhere();
      EXPECT_EQ(box->scrollTop(), 0u);
    }
    box->clearObject();
  }
}

// What a held press leaves behind must go with the list or the control.
TEST_F(ComboScrollTest, AHeldArrowStopsWhenTheListClosesOrTheControlGoes) {
  struct Case {
    const char* what;
    std::function<void(ComboScrollTest&, ComboButton&)> end;
  };
  const Case cases[] = {
      {"Enter", [](ComboScrollTest& t, ComboButton&) { t.key(13); }},
      {"the control discarded", [](ComboScrollTest&, ComboButton& box) { box.clearObject(); }},
      {"another control closes the list", [](ComboScrollTest&, ComboButton&) { ComboButton::clearComboContent(); }},
      {"the page discarded", [](ComboScrollTest& t, ComboButton&) { t.page->discard(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // One of the cases discards the page, so each starts with a new one.
    page = make<Container>("page");
    stage().addChild(page);
    auto box = openWindowed(10, 4);
    // Counted with the list open but before the press, so that the later comparison covers just
    // the listeners the press added.
    const std::size_t watches = stage().listenerCount();
    pressPart("down");
    EXPECT_EQ(box->scrollTop(), 1u);
    EXPECT_GT(stage().listenerCount(), watches);
    c.end(*this, *box);
    advance(2000);
    // Left running, the arrow would have reached 6 after 755 ms.
    EXPECT_EQ(box->scrollTop(), 1u);
    EXPECT_FALSE(box->holding());
    EXPECT_EQ(stage().listenerCount(), watches);
    EXPECT_FALSE(ComboButton::combo());
    releaseElsewhere();
    box->clearObject();
    page->discard();
  }
}

TEST_F(ComboScrollTest, ADraggedThumbLetsGoWhenTheListCloses) {
  auto box = openWindowed(10, 4);
  Point grip = partCentre("thumb");
  pressAt(grip.x, grip.y);
  EXPECT_TRUE(input().dragged());
  key(13);
  EXPECT_FALSE(input().dragged());
  input().pointerMove(grip.x, grip.y + 30);
  EXPECT_EQ(box->scrollTop(), 0u);
  releaseElsewhere();
}

}  // namespace
