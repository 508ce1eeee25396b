/*
 * Checks the drop-down box that takes the place of a placeholder on an exercise page: its drawing,
 * its list, its keys and the changes it announces. The cases make a box through the fixture, click
 * or type as a learner would, and look at the display tree, comboChoice and the recorded changes.
 * The open list is shared by all boxes through static accessors, so at most one is open, and
 * several cases test what one box does to the list of another. Choices count from 1, and 0 means
 * none.
 */
#include "exercises/combo_button.h"

#include <gtest/gtest.h>

#include "combo_fixture.h"
#include "platform/event.h"

namespace {

using namespace platform;
using velkaro::ComboButton;
using wktest::ComboFixture;

using ComboButtonTest = ComboFixture;

// An object that is no Shape throws bad_cast here and one without primitives throws out_of_range,
// so a changed child order fails the test instead of reading wrong memory.
const Shape::Primitive& firstPrimitive(const DisplayObject& o) {
  const auto& shape = dynamic_cast<const Shape&>(o);
  return shape.primitives().at(0);
}

// The second point of a rectangle holds its width and height, not the opposite corner.
void expectRect(const Shape::Primitive& p, Rect r) {
  ASSERT_EQ(p.kind, Shape::Kind::Rect);
  EXPECT_DOUBLE_EQ(p.points[0].x, r.x);
  EXPECT_DOUBLE_EQ(p.points[0].y, r.y);
  EXPECT_DOUBLE_EQ(p.points[1].x, r.width);
  EXPECT_DOUBLE_EQ(p.points[1].y, r.height);
}

TEST_F(ComboButtonTest, TheClosedBoxIsDrawnAtThePlaceholderAndShowsAQuestionMarkOnTheBlank) {
  // The fractions show that the place is cut to whole pixels and not rounded: 100.6 becomes 100,
  // not 101.
  auto box = makeBox("field1", 100.6, 50.4, {"Apfel", "Birne"});
  auto current = box->current();
  ASSERT_TRUE(current);
  EXPECT_EQ(current->name, "field1Box");
  EXPECT_EQ(current->parent(), page.get());
  // The last child is drawn on top, so the box covers what was on the page before.
  EXPECT_EQ(page->childIndex(current.get()), static_cast<int>(page->numChildren()) - 1);
  EXPECT_FALSE(page->childByName("field1")->visible);
  EXPECT_EQ(current->x, 100);  // whole pixels
  EXPECT_EQ(current->y, 50);

  // From the bottom up: frame, blank, text and button.
  ASSERT_EQ(current->numChildren(), 4u);
  const auto& frame = firstPrimitive(*current->childAt(0));
  expectRect(frame, {0, 0, kW, kH + 1});
  EXPECT_EQ(frame.fill->color, 0xFFFFFFu);
  EXPECT_EQ(frame.stroke->color, 0x0000FFu);

  auto blank = box->choiceBlank();
  EXPECT_EQ(current->childAt(1), blank);
  expectRect(firstPrimitive(*blank), {1, 1, kW - 2, kH});
  EXPECT_EQ(firstPrimitive(*blank).fill->color, 0xFFFFCCu);
  EXPECT_FALSE(firstPrimitive(*blank).stroke);
  EXPECT_TRUE(blank->visible);

  auto txt = box->choiceText();
  EXPECT_EQ(current->childAt(2), txt);
  EXPECT_EQ(txt->name, "txt");
  EXPECT_EQ(txt->text(), "?");
  EXPECT_EQ(txt->format().color, 0x000000u);
  EXPECT_EQ(txt->format().font, "Roboto");
  EXPECT_EQ(txt->format().size, 18);
  EXPECT_FALSE(txt->format().bold);
  EXPECT_EQ(txt->x, 5);
  // One 18-point line (22 px) with its gutter, centred on 28 px.
  EXPECT_EQ(txt->y, 1);
  EXPECT_DOUBLE_EQ(txt->width(), kW - kH);
  EXPECT_DOUBLE_EQ(txt->height(), kH + 1);

  auto btn = current->childAt(3);
  EXPECT_EQ(btn->name, "btn");
  EXPECT_FALSE(btn->tabEnabled);
  const auto& look = dynamic_cast<const Shape&>(*btn->childAt(0)).primitives();
  // The button's right edge is at kW - kH - 1 + kH = kW - 1, one pixel inside the frame.
  expectRect(look.at(0), {kW - kH - 1, 1, kH, kH - 1});
  EXPECT_EQ(look.at(0).fill->color, 0xD4D0C8u);
  EXPECT_EQ(look.at(0).stroke->color, 0x808080u);
  ASSERT_EQ(look.at(1).kind, Shape::Kind::Polygon);
  const auto& tri = look.at(1).points;
  ASSERT_EQ(tri.size(), 3u);
  // The arrow is 14 px wide, from kW - 21 to kW - 7, with its tip midway at kW - 14. The tip's y
  // of 21 is greater than the 12.7 of the upper corner, so it points down.
  EXPECT_DOUBLE_EQ(tri[0].x, kW - 21);
  EXPECT_DOUBLE_EQ(tri[1].x, kW - 7);
  EXPECT_DOUBLE_EQ(tri[2].x, kW - 14);
  EXPECT_DOUBLE_EQ(tri[0].y, 14 / 1.1);
  EXPECT_DOUBLE_EQ(tri[2].y, 21);
  EXPECT_EQ(look.at(1).fill->color, 0x000000u);
}

TEST_F(ComboButtonTest, AChoiceTurnsTheTextBlueAndRemovesTheBlank) {
  auto box = makeBox("field1", 100, 50, {"Apfel", "Birne"});
  clickBox(*box);
  clickRow(2);
  EXPECT_EQ(box->comboChoice, 2u);
  EXPECT_EQ(box->choiceText()->text(), "Birne");
  EXPECT_EQ(box->choiceText()->format().color, 0x0000FFu);
  EXPECT_FALSE(box->choiceBlank()->visible);
  EXPECT_FALSE(ComboButton::combo());
  EXPECT_TRUE(changes.fired({"field1"}));
  EXPECT_EQ(input().focus(), box->choiceText());

  // An initial choice is shown the same way from the start.
  auto preset = makeBox("field2", 100, 150, {"Apfel", "Birne"}, 1);
  EXPECT_EQ(preset->choiceText()->text(), "Apfel");
  EXPECT_EQ(preset->choiceText()->format().color, 0x0000FFu);
  EXPECT_FALSE(preset->choiceBlank()->visible);
}

TEST_F(ComboButtonTest, TheOpenListLiesBelowTheBoxWithOneRowPerLine) {
  auto box = makeBox("field1", 100, 50, {"Apfel", "Birne", "Kirsche"}, 2);
  clickText(*box);
  auto list = ComboButton::combo();
  ASSERT_TRUE(list);
  EXPECT_TRUE(box->isOpen());
  EXPECT_EQ(list->name, "combo");
  EXPECT_EQ(list->parent(), page.get());
  EXPECT_EQ(page->childIndex(list.get()), static_cast<int>(page->numChildren()) - 1);
  EXPECT_EQ(list->x, 100);
  // The frame is kH + 1 high, so the list begins right at its lower edge.
  EXPECT_EQ(list->y, 50 + kH + 1);
  const auto& back = firstPrimitive(*list->childAt(0));
  // Three rows of kH and 2 px for the border. The last row's rectangle starts at 2 * kH + 1 and
  // ends at 3 * kH + 1, still inside.
  expectRect(back, {0, 0, kW, 3 * kH + 2});
  EXPECT_EQ(back.fill->color, 0xCCCCCCu);
  EXPECT_EQ(back.stroke->color, 0x555555u);
  EXPECT_DOUBLE_EQ(list->height(), 3 * kH + 2);
  EXPECT_EQ(input().focus(), box->choiceText());

  auto items = ComboButton::comboItems();
  ASSERT_TRUE(items);
  EXPECT_EQ(items->name, "items");
  EXPECT_EQ(items->parent(), list.get());
  ASSERT_EQ(items->numChildren(), 3u);
  for (unsigned i = 0; i < 3; ++i) {
    auto row = items->childAt(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(row->name, std::to_string(i + 1));
    EXPECT_EQ(row->y, i * kH);
    const auto& rowBack = firstPrimitive(*row->childAt(0));
    expectRect(rowBack, {1, 1, kW - 2, kH});
    EXPECT_EQ(rowBack.stroke->color, 0xFFFFFFu);
    auto label = std::dynamic_pointer_cast<TextField>(row->childAt(1));
    ASSERT_TRUE(label);
    // The label takes no mouse events, so that a click on the words reaches the row.
    EXPECT_FALSE(label->mouseEnabled);
    EXPECT_EQ(label->x, 5);
    EXPECT_EQ(label->y, 1);
    bool chosen = i == 1;
    EXPECT_EQ(rowBack.fill->color, chosen ? 0xFFFFABu : 0xFFFFFFu);
    // The almost clear fill of the other rows lets the roll-over marker show through, while the
    // chosen row covers it with its own colour.
    EXPECT_DOUBLE_EQ(rowBack.fill->alpha, chosen ? 1 : 0.01);
    EXPECT_EQ(label->format().color, chosen ? 0x0000FFu : 0x000000u);
  }

  // The roll-over marker shows under the row the pointer is over.
  auto marker = list->childAt(1);
  EXPECT_FALSE(marker->visible);
  Point over = centreOf(*items->childAt(2));
  input().pointerMove(over.x, over.y);
  EXPECT_TRUE(marker->visible);
  EXPECT_EQ(marker->y, 2 * kH);
  // 400 is well below the list, so the pointer has left every row.
  input().pointerMove(over.x, 400);
  EXPECT_FALSE(marker->visible);
}

TEST_F(ComboButtonTest, AClickOnAnotherBoxOnlyClosesTheOpenListAndTheNextOneOpensIt) {
  auto a = makeBox("field1", 100, 50, {"Apfel", "Birne"});
  auto b = makeBox("field2", 400, 50, {"Kirsche", "Pflaume"});
  clickBox(*a);
  EXPECT_TRUE(a->isOpen());
  // The open list belongs to the other box, so this click is used up by closing it. It takes the
  // next click to open the box's own list.
  clickText(*b);
  EXPECT_FALSE(ComboButton::combo());
  EXPECT_FALSE(a->isOpen());
  EXPECT_FALSE(b->isOpen());
  clickBox(*b);
  EXPECT_TRUE(b->isOpen());
  EXPECT_TRUE(page->find("combo/items/1"));
  // The same box toggles its own list shut.
  clickBox(*b);
  EXPECT_FALSE(ComboButton::combo());
  EXPECT_TRUE(changes.nothingFired());
  // Another control may close any list.
  clickBox(*a);
  // The list was opened by the first box and is closed through the second, which works because it
  // is shared.
  b->clearComboContent();
  EXPECT_FALSE(ComboButton::combo());
  EXPECT_EQ(page->childByName("combo"), nullptr);
}

TEST_F(ComboButtonTest, ChoosingTheChosenLineAgainStillAnnouncesTheChange) {
  auto box = makeBox("field1", 100, 50, {"Apfel", "Birne"});
  clickBox(*box);
  clickRow(1);
  clickBox(*box);
  clickRow(1);
  EXPECT_EQ(box->comboChoice, 1u);
  // Two entries although the choice was 1 both times: a click on a row is announced whether or not
  // it changes anything.
  EXPECT_TRUE(changes.fired({"field1", "field1"}));
}

// One key press: the choice before it, the two codes sent, the choice after it, and whether a
// change is announced. A charCode of 0 means a key that types no character.
struct KeyCase {
  const char* what;
  unsigned from;
  int keyCode;
  int charCode;
  unsigned to;
  bool announced;
};

class ComboKeyTest : public ComboFixture, public ::testing::WithParamInterface<KeyCase> {};

// An empty line, a line beginning with a letter outside ASCII and one with
// a digit, among lines beginning with b and B.
const std::vector<std::string> kKeyLines = {"Apfel", "", "Birne", "banane", "Übel", "Ulme", "7 Zwerge"};

TEST_P(ComboKeyTest, AKeyChoosesAsTheKeyTableSays) {
  const KeyCase& c = GetParam();
  auto box = makeBox("field1", 100, 50, kKeyLines, c.from);
  clickText(*box);  // the focus
  clickText(*box);  // and the list closed again
  ASSERT_FALSE(ComboButton::combo());
  key(c.keyCode, c.charCode);
  EXPECT_EQ(box->comboChoice, c.to);
  EXPECT_EQ(changes.count("field1"), c.announced ? 1 : 0);
  // Choices count from 1 and the vector from 0, so choice 3 shows kKeyLines[2], Birne; choice 0
  // shows the question mark.
  EXPECT_EQ(box->choiceText()->text(), c.to ? kKeyLines[c.to - 1] : "?");
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ComboKeyTest,
    ::testing::Values(KeyCase{"DownFromNone", 0, 40, 0, 1, true}, KeyCase{"DownOnTheLast", 7, 40, 0, 7, false},
                      KeyCase{"DownInTheMiddle", 3, 40, 0, 4, true}, KeyCase{"UpOnTheFirst", 1, 38, 0, 1, false},
                      KeyCase{"UpFromNone", 0, 38, 0, 0, false}, KeyCase{"UpInTheMiddle", 4, 38, 0, 3, true},
                      KeyCase{"SmallB", 0, 66, 'b', 3, true}, KeyCase{"CapitalB", 0, 66, 'B', 3, true},
                      KeyCase{"BWhileOnALaterBLine", 4, 66, 'b', 3, true},
                      KeyCase{"BWhileOnTheFirstBLine", 3, 66, 'b', 3, true},
                      KeyCase{"NoLineBeginsWithIt", 1, 90, 'z', 1, false},
                      KeyCase{"UPassesTheUmlautLine", 0, 85, 'u', 6, true}, KeyCase{"Digit", 0, 55, '7', 7, true},
                      KeyCase{"FirstLetter", 5, 65, 'a', 1, true}, KeyCase{"EnterChangesNothing", 2, 13, 0, 2, false},
                      KeyCase{"OtherKey", 2, 37, 0, 2, false}, KeyCase{"OtherCharacter", 2, 32, ' ', 2, false}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.what); });

TEST_F(ComboButtonTest, ALineBeginningWithAnUmlautOrNothingMatchesNoKey) {
  // Only such lines: no typed key finds any of them.
  auto box = makeBox("field1", 100, 50, {"", "Übel", "Ärger", "Öl"});
  clickText(*box);
  // 0xC3 is the first byte of these umlauts in UTF-8 and 0xDC is the code point of Ü. Neither a
  // comparison of raw bytes nor one of code points may find a line, and the empty line must not
  // match either.
  for (int c : {int{'u'}, int{'U'}, int{'a'}, int{'A'}, int{'o'}, int{'O'}, 0xC3, 0xDC}) key(0, c);
  EXPECT_EQ(box->comboChoice, 0u);
  EXPECT_TRUE(changes.nothingFired());
}

TEST_F(ComboButtonTest, AKeyChangeWithTheListOpenIsAnnouncedAtOnce) {
  auto box = makeBox("field1", 100, 50, {"Apfel", "Birne", "Kirsche"});
  clickBox(*box);
  key(40);
  EXPECT_EQ(box->comboChoice, 1u);
  EXPECT_TRUE(changes.fired({"field1"}));
  EXPECT_FALSE(box->choiceBlank()->visible);
  EXPECT_EQ(box->choiceText()->text(), "Apfel");
  // The list stays open, redrawn with the new choice highlighted.
  ASSERT_TRUE(box->isOpen());
  // The row is fetched afresh from comboItems, because the redraw may have replaced the earlier
  // rows.
  const auto& row = firstPrimitive(*ComboButton::comboItems()->childByName("1")->childAt(0));
  EXPECT_EQ(row.fill->color, 0xFFFFABu);
  key(66, 'b');
  EXPECT_EQ(box->comboChoice, 2u);
  EXPECT_TRUE(changes.fired({"field1", "field1"}));
  // Enter closes it; the change is not announced a second time.
  key(13);
  EXPECT_FALSE(ComboButton::combo());
  EXPECT_EQ(input().focus(), box->choiceText());
  EXPECT_EQ(changes.count("field1"), 2);
}

TEST_F(ComboButtonTest, ALockedBoxKeepsItsChoiceWhateverTheLearnerDoes) {
  auto box = makeBox("field1", 100, 50, {"Apfel", "Birne", "Kirsche"});
  clickBox(*box);
  clickRow(2);
  clickBox(*box);  // the list is open when the box is locked
  box->lockIt();
  EXPECT_TRUE(ComboButton::combo());
  // The row click still closes the list that was open before the lock, but it no longer chooses
  // Kirsche.
  clickRow(3);
  EXPECT_FALSE(ComboButton::combo());
  clickBox(*box);
  clickText(*box);
  EXPECT_FALSE(ComboButton::combo());
  for (auto [code, ch] : {std::pair{40, 0}, {38, 0}, {65, 'a'}, {75, 'k'}}) key(code, ch);
  EXPECT_EQ(box->comboChoice, 2u);
  EXPECT_EQ(box->choiceText()->text(), "Birne");
  EXPECT_EQ(box->choiceText()->format().color, 0x0000FFu);
  // The one change is the choice made before the lock.
  EXPECT_EQ(changes.count("field1"), 1);
  EXPECT_TRUE(box->locked());
}

TEST_F(ComboButtonTest, SetComboChoiceOnlyShowsALine) {
  auto box = makeBox("field1", 100, 50, {"Apfel", "Birne"});
  // Changes the text alone: the choice stays 0, the blank stays visible and nothing is announced.
  box->setComboChoice(2);
  EXPECT_EQ(box->choiceText()->text(), "Birne");
  EXPECT_EQ(box->comboChoice, 0u);
  EXPECT_TRUE(box->choiceBlank()->visible);
  EXPECT_TRUE(changes.nothingFired());
}

TEST_F(ComboButtonTest, BackColorAddsARectangleBeneathTheTextEachCall) {
  auto box = makeBox("field1", 100, 50, {"Apfel"});
  box->backColor("red");
  box->backColor("orange");
  box->backColor("green");
  auto current = box->current();
  // The four parts of the box and one rectangle for each of the three calls.
  ASSERT_EQ(current->numChildren(), 7u);
  // Each lands just above the frame, so the last call lies lowest.
  const unsigned expected[] = {0x88BA78, 0xECD46F, 0xDB7759};
  // Each call inserts at index 1 and pushes the earlier ones up, so the order from below is green,
  // orange, red, the reverse of the calls. The blank has moved from index 1 to 4.
  for (unsigned i = 0; i < 3; ++i) {
    const auto& r = firstPrimitive(*current->childAt(1 + i));
    EXPECT_EQ(r.fill->color, expected[i]);
    expectRect(r, {6, 2, kW - kH, kH + 1});
  }
  EXPECT_EQ(current->childAt(4), box->choiceBlank());
}

TEST_F(ComboButtonTest, ClearObjectRemovesTheBoxAndItsList) {
  auto box = makeBox("field1", 100, 50, {"Apfel"});
  clickBox(*box);
  box->clearObject();
  EXPECT_EQ(page->childByName("field1Box"), nullptr);
  EXPECT_EQ(page->childByName("combo"), nullptr);
  EXPECT_FALSE(ComboButton::combo());
}

TEST_F(ComboButtonTest, AListLeftWithItsPageIsClosedForEveryOtherBox) {
  auto first = make<Container>("first");
  stage().addChild(first);
  // The last argument puts this box on a page of its own, which can be discarded apart from the
  // fixture's page.
  auto a = makeBox("field1", 100, 50, {"Apfel", "Birne"}, 0, 0, first);
  clickBox(*a);
  ASSERT_TRUE(ComboButton::combo());
  // The page goes while its list is open and nobody has closed it. The shared accessors must then
  // be empty, not point to a discarded object.
  first->discard();
  EXPECT_FALSE(ComboButton::combo());
  EXPECT_FALSE(ComboButton::comboItems());

  auto b = makeBox("field1", 100, 50, {"Kirsche"});
  // Had the old list still counted as open, this first click would just have closed it, and the
  // new box would have needed a second one.
  clickBox(*b);
  EXPECT_TRUE(b->isOpen());
  EXPECT_EQ(ComboButton::combo()->parent(), page.get());
}

}  // namespace
