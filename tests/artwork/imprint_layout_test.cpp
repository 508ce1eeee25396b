// The imprint dialog as the bar opens it: its text and its OK button lie
// on the dialog's card, inside the screen.
#include <gtest/gtest.h>

#include "platform/display_object.h"
#include "support/course_fixture.h"

namespace {

using platform::Rect;

bool inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
         inner.bottom() <= outer.bottom();
}

class ImprintLayout : public wktest::CourseFixture {};

TEST_F(ImprintLayout, TheOkButtonAndTheTextLieOnTheCard) {
  start();
  screen().jumpDirectTo("2110");
  settle();
  press("navINFO");
  auto dialog = bar().childByName("showImprint");
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->parent(), nullptr) << "the dialog is open";
  auto card = dialog->find("ImprintText/card");
  ASSERT_NE(card, nullptr);
  // The card's backing plate is its first, widest piece.
  ASSERT_GT(card->numChildren(), 0u);
  Rect plate = card->childAt(0)->windowBounds();
  EXPECT_TRUE(inside(plate, {0, 0, 1024, 768}));
  for (const char* part : {"navCONT", "labelOK"}) {
    SCOPED_TRACE(part);
    auto p = dialog->childByName(part);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(inside(p->windowBounds(), plate));
  }
  for (std::size_t i = 1; i < card->numChildren(); ++i) {
    EXPECT_TRUE(inside(card->childAt(i)->windowBounds(), plate)) << "piece " << i;
  }
}

}  // namespace
