/*
 * Checks the picture of the old page that slides away at a page change. The cases bring a page to
 * rest, start a slide by a swipe or by setting the button and the flag and calling the transition
 * themselves, then step the simulated clock and look at the tween container. Its children are the
 * pictures under way, and it stays visible as long as one is left. Because time is simulated, a
 * slide's 750 ms can be checked to the millisecond.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/picture.h"
#include "platform/shape.h"
#include "support/course_fixture.h"

namespace {

using platform::DisplayObject;
using platform::DisplayPtr;

class PageSlideTest : public wktest::CourseFixture {
 protected:
  void SetUp() override {
    CourseFixture::SetUp();
    start();
  }
  platform::Container& layer() { return *screen().tweenContainer; }
  DisplayPtr picture(std::size_t i) { return layer().childAt(i); }
  // A lesson page whose narration is over, so NEXT and PREV are shown.
  void readyOn(const std::string& code) {
    screen().jumpDirectTo(code);
    settle();
  }
  void swipe(double dx) { runtime->input().swipe(600, 400, dx); }
  // Starts a slide without a page change: the button name gives the direction and contentTween
  // asks for the slide. The flag is down again afterwards, so it has to be set anew for the next
  // slide.
  void slideAfter(const std::string& button) {
    bar().buttonClicked = button;
    screen().contentTween = true;
    screen().doTransition();
  }
};

TEST_F(PageSlideTest, DistanceFollowsTheLastButtonAndTheSlideLastsItsTime) {
  struct Case {
    const char* button;
    double distance;
  };
  const Case cases[] = {{"navNEXT", -1024}, {"navPREV", 1024}, {"navMENU", 0}, {"hiddenMenu", 0}, {"", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    readyOn("2110");
    slideAfter(c.button);
    EXPECT_FALSE(screen().contentTween);
    if (c.distance == 0) {
      // Nothing would move: no picture is kept.
      EXPECT_EQ(layer().numChildren(), 0u);
      EXPECT_FALSE(layer().visible);
      continue;
    }
    ASSERT_EQ(layer().numChildren(), 1u);
    EXPECT_TRUE(layer().visible);
    // This shared pointer keeps the picture alive after the layer has dropped it, so its final x
    // can still be read at the end.
    DisplayPtr shot = picture(0);
    EXPECT_EQ(shot->x, 0);
    // 375, 374 and 1 ms add up to 750: halfway, one millisecond before the end, and the end. The
    // product is positive when x has the sign of the distance, as with -500 and -1024.
    advance(375);
    EXPECT_GT(shot->x * c.distance, 0);
    EXPECT_LT(std::abs(shot->x), 1024);
    advance(374);
    EXPECT_EQ(layer().numChildren(), 1u);
    EXPECT_TRUE(layer().visible);
    advance(1);
    EXPECT_EQ(layer().numChildren(), 0u);
    EXPECT_FALSE(layer().visible);
    EXPECT_EQ(shot->x, c.distance);
  }
}

TEST_F(PageSlideTest, SwipeSlidesTheOldPageAndAPressDoesNot) {
  readyOn("2110");
  swipe(-300);
  EXPECT_EQ(screen().clipPage, "2115");
  ASSERT_EQ(layer().numChildren(), 1u);
  EXPECT_TRUE(layer().visible);
  settle();
  EXPECT_FALSE(layer().visible);
  swipe(300);
  EXPECT_EQ(screen().clipPage, "2110");
  ASSERT_EQ(layer().numChildren(), 1u);
  advance(400);
  EXPECT_GT(picture(0)->x, 0);  // PREV lets the old page leave to the right
  settle();

  press("navNEXT");
  EXPECT_EQ(screen().clipPage, "2115");
  EXPECT_EQ(layer().numChildren(), 0u);
  EXPECT_FALSE(layer().visible);
  EXPECT_FALSE(screen().contentTween);
}

TEST_F(PageSlideTest, OverlappingSlidesEachRemoveTheOldestPicture) {
  readyOn("2110");
  slideAfter("navNEXT");
  DisplayPtr first = picture(0);
  advance(300);
  slideAfter("navPREV");
  ASSERT_EQ(layer().numChildren(), 2u);
  DisplayPtr second = picture(1);
  // The first slide began at 0 and ends at 750, which is 300 + 450. The second began at 300 and
  // ends at 1050, so it needs another 299 + 1 ms.
  advance(450);
  ASSERT_EQ(layer().numChildren(), 1u);
  EXPECT_EQ(picture(0), second);
  EXPECT_TRUE(first->discarded());
  EXPECT_TRUE(layer().visible);
  advance(299);
  EXPECT_TRUE(layer().visible);
  advance(1);
  EXPECT_EQ(layer().numChildren(), 0u);
  EXPECT_FALSE(layer().visible);
}

TEST_F(PageSlideTest, SnapshotIsTheDesignPictureBelowTheHeaderWithATint) {
  const DisplayObject* asked = nullptr;
  platform::Rect region;
  // This renderer notes what it is asked for and returns opaque pixels with red 200, so header
  // rows with alpha 0 must have been cleared afterwards.
  host.renderer = [&](const DisplayObject& source, platform::Rect r) {
    asked = &source;
    region = r;
    platform::Image img(static_cast<int>(r.width), static_cast<int>(r.height));
    for (std::size_t i = 0; i < img.rgba.size(); i += 4) {
      img.rgba[i] = 200;
      img.rgba[i + 3] = 255;
    }
    return img;
  };
  struct Fit {
    int w, h;
    double zoom;  // 0: the window's own fit
  };
  for (const Fit& fit : {Fit{1024, 768, 0}, Fit{512, 384, 0}, Fit{1024, 768, 2}}) {
    SCOPED_TRACE(std::to_string(fit.w) + " zoom " + std::to_string(fit.zoom));
    host.setWindowSize(fit.w, fit.h);
    runtime->resize(fit.w, fit.h);
    if (fit.zoom > 0) {
      screen().scaleX = fit.zoom;
      screen().scaleY = fit.zoom;
      screen().x = -300;
    }
    readyOn("2110");
    // Forgets the last round's source, so a slide that asks for no picture cannot pass on an old
    // pointer.
    asked = nullptr;
    slideAfter("navNEXT");
    // The screen in its own design coordinates, whatever the fit or zoom.
    EXPECT_EQ(asked, &screen());
    EXPECT_EQ(region.x, 0);
    EXPECT_EQ(region.y, 0);
    EXPECT_EQ(region.width, 1024);
    EXPECT_EQ(region.height, 718);

    ASSERT_EQ(layer().numChildren(), 1u);
    auto* slide = picture(0).get();
    EXPECT_EQ(slide->x, 0);
    EXPECT_EQ(slide->y, 0);
    auto pic = std::dynamic_pointer_cast<platform::Picture>(slide->childAt(0));
    ASSERT_TRUE(pic && pic->image);
    EXPECT_EQ(pic->x, 0);
    EXPECT_EQ(pic->y, 0);
    const platform::Image& img = *pic->image;
    ASSERT_EQ(img.width, 1024);
    ASSERT_EQ(img.height, 718);
    // Rows 0 and 49 are the edges of the 50 cleared rows; 50 and 717 are the first and last of the
    // rows kept.
    for (int row : {0, 49}) EXPECT_EQ(img.pixel(512, row)[3], 0) << row;  // the header stays in view
    for (int row : {50, 717}) {
      EXPECT_EQ(img.pixel(512, row)[3], 255) << row;
      EXPECT_EQ(img.pixel(512, row)[0], 200) << row;
    }
    auto tint = std::dynamic_pointer_cast<platform::Shape>(slide->childAt(1));
    ASSERT_TRUE(tint);
    ASSERT_EQ(tint->primitives().size(), 1u);
    const auto& rect = tint->primitives()[0];
    EXPECT_EQ(rect.points[0].x, 0);
    EXPECT_EQ(rect.points[0].y, 50);
    EXPECT_EQ(rect.points[1].x, 1024);
    EXPECT_EQ(rect.points[1].y, 672);  // rows 50 to 721, down to the button band
    EXPECT_EQ(rect.fill->color, 0x000000u);
    EXPECT_DOUBLE_EQ(rect.fill->alpha, 0.1);
    settle();
  }
}

TEST_F(PageSlideTest, PictureHoldsNothingOfTheOldPage) {
  readyOn("2110");
  // A weak pointer watches the old page's part without keeping it alive. It must expire while the
  // slide still shows, so the picture cannot be holding on to the old objects.
  std::weak_ptr<DisplayObject> oldPart = pageChild("animation")->shared_from_this();
  ASSERT_FALSE(oldPart.expired());
  swipe(-300);
  ASSERT_TRUE(layer().visible);
  EXPECT_TRUE(oldPart.expired());
}

TEST_F(PageSlideTest, ClicksDuringTheSlideReachTheNewPageAndTheBar) {
  // The films page, stopped: NEXT leads to the main menu.
  ASSERT_TRUE(host.advanceUntil([this] { return bar().isShown("navHALT"); }, 5000));
  press("navHALT");
  swipe(-300);
  ASSERT_EQ(screen().clipPage, "0500");
  ASSERT_TRUE(layer().visible);
  platform::Clip* menu = pageChild("chapterMenu");
  ASSERT_NE(menu, nullptr);
  click(*menu->clipChild("_3"));
  EXPECT_EQ(screen().lastMenu, "_3");
  EXPECT_EQ(menu->currentLabel(), "_3");
  press("navINFO");
  EXPECT_TRUE(bar().imprintOpen());
  EXPECT_TRUE(layer().visible);
  // The clicks above came while the picture was still sliding; 760 ms outlasts its 750.
  advance(760);
  EXPECT_FALSE(layer().visible);
  EXPECT_EQ(menu->currentFrame(), 33);
}

}  // namespace
