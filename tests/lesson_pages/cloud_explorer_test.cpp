/*
 * Runs the cloud explorer inside the started course and checks its clicks, the proportions of its
 * pictures and its listener. SetUp leaves the course on page 0500, and each test jumps on to a
 * page with an explorer. The explorer corrects its pictures in proportion(), which is called
 * directly, reached through a resize of the app stage, or set off by a notice sent to the
 * explorer's parent.
 */
#include <gtest/gtest.h>

#include "lesson_pages/cloud_explorer.h"
#include "platform/library.h"
#include "shell/app_stage.h"
#include "support/course_fixture.h"

namespace {

using wktest::CourseFixture;

class CloudExplorer : public CourseFixture {
 protected:
  void SetUp() override {
    CourseFixture::SetUp();
    start();
    screen().jumpDirectTo("0500");
  }
  // Looked up afresh on each call, because a jump replaces the page. It is null when the page has
  // no such clip.
  wk::CloudExplorer* explorer() {
    auto* animation = pageChild("animation");
    return animation ? dynamic_cast<wk::CloudExplorer*>(animation->clipChild("explorer")) : nullptr;
  }
  // Needs a page with an explorer: the pointer is used without a check.
  platform::Clip* pictures() { return explorer()->clipChild("wolkentypen"); }
};

TEST_F(CloudExplorer, ATapShowsTheCloudWithItsName) {
  struct Page {
    const char* code;
    std::size_t clouds;
    bool hotSpots;
  };
  for (const Page& p : {Page{"4425", 10, true}, Page{"6235", 8, false}, Page{"6423", 8, false}}) {
    SCOPED_TRACE(p.code);
    screen().jumpDirectTo(p.code);
    ASSERT_NE(explorer(), nullptr);
    // It stands in the page's first child, where the app stage sends its notice.
    EXPECT_EQ(movie()->childAt(0).get(), pageChild("animation"));
    ASSERT_EQ(explorer()->clouds().size(), p.clouds);
    for (const auto& cloud : explorer()->clouds()) {
      auto spot = explorer()->childByName(cloud);
      ASSERT_TRUE(spot) << cloud;
      // On the page with hot spots the areas are almost invisible but still take the click; on the
      // others the buttons show fully.
      EXPECT_DOUBLE_EQ(spot->alpha, p.hotSpots ? 0.01 : 1) << cloud;
      click(*spot);
      EXPECT_EQ(pictures()->currentFrameLabel(), cloud);
    }
    click(*explorer()->childByName("Cb"));
    auto name = pictures()->childByName("name");
    ASSERT_TRUE(name);
    EXPECT_EQ(std::dynamic_pointer_cast<platform::TextField>(name)->text(), "Cb \u2013 Gewitterwolke");
  }
}

TEST_F(CloudExplorer, ThePicturesStayUndistortedOnAnUnevenScreen) {
  struct Case {
    double scaleX;
    double scaleY;
    int windowW;
    int windowH;
    double wantX;
    double wantY;
  };
  // The picture's scale times the screen's must be the same on both axes: 0.475 * 1 and 0.95 * 0.5
  // both give 0.475. One explorer goes through all the cases, so the last one also shows that an
  // even screen brings the scale back to 1.
  const Case cases[] = {
      {1, 1, 1024, 768, 1, 1},
      {1, 0.5, 1024, 384, 0.475, 0.95},
      {0.75, 1024.0 / 768, 768, 1024, 1.275, 0.717188},
      {0.50001, 0.50004, 1024, 768, 1, 1},  // equal to four decimals
  };
  screen().jumpDirectTo("4425");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.windowW);
    host.setWindowSize(c.windowW, c.windowH);
    screen().scaleX = c.scaleX;
    screen().scaleY = c.scaleY;
    explorer()->proportion();
    EXPECT_NEAR(pictures()->scaleX, c.wantX, 1e-6);
    EXPECT_NEAR(pictures()->scaleY, c.wantY, 1e-6);
  }
}

TEST_F(CloudExplorer, TheAppStageReachesItWhenItStretchesTheScreen) {
  screen().jumpDirectTo("6235");
  wk::AppStage* stage = wk::findAppStage(*runtime);
  ASSERT_NE(stage, nullptr);
  stage->keepProportions = false;
  host.setWindowSize(1024, 384);
  // Nobody calls proportion() here. Stretching to half the height gives the same scales as the
  // screen of 1 by 0.5 above.
  runtime->resize(1024, 384);
  EXPECT_NEAR(pictures()->scaleX, 0.475, 1e-9);
  EXPECT_NEAR(pictures()->scaleY, 0.95, 1e-9);
}

TEST_F(CloudExplorer, ListensOncePerInstanceAndLetsGoWhenItGoes) {
  // An explorer on two frames, so that its first frame can be entered again,
  // in a holder that builds a new explorer each time it comes back.
  auto& library = platform::Library::instance();
  platform::ClipData twice("TwiceExplorer", 2);
  twice.place("wolkentypen", "Wolkenbilder", 1, 2);
  library.add(twice);
  library.addBehaviour("TwiceExplorer", [](platform::ClipDataPtr d) {
    return std::make_shared<wk::CloudExplorer>(d, wk::CloudExplorer::Look::Buttons, std::vector<std::string>{});
  });
  platform::ClipData holderData("ExplorerHolder", 2);
  // The explorer stands on frame 1 only, so going to frame 2 removes it and coming back builds
  // another.
  holderData.place("explorer", "TwiceExplorer", 1, 1);
  library.add(holderData);

  screen().jumpDirectTo("4425");
  auto holder = library.create("ExplorerHolder");
  movie()->addChildAt(holder, 0);
  auto first = std::dynamic_pointer_cast<wk::CloudExplorer>(holder->childByName("explorer"));
  ASSERT_TRUE(first);
  // Entering the first frame again must not add a second listener, or one notice would run
  // proportion() more than once.
  for (int i = 0; i < 3; ++i) {
    first->gotoAndStop(2);
    first->gotoAndStop(1);
  }
  // Entering frames may have run it already, so only the difference counts.
  unsigned runs = first->proportionRuns();
  holder->dispatch(wk::CloudExplorer::kCheckProportion);
  EXPECT_EQ(first->proportionRuns(), runs + 1);
  EXPECT_EQ(holder->listenerCount(), 1u);

  // Holding the removed explorers keeps them alive, so their counters can still be read and no new
  // explorer can take the address of an old one.
  std::vector<std::shared_ptr<wk::CloudExplorer>> gone;
  for (int i = 0; i < 3; ++i) {
    gone.push_back(std::dynamic_pointer_cast<wk::CloudExplorer>(holder->childByName("explorer")));
    holder->gotoAndStop(2);
    holder->gotoAndStop(1);
  }
  EXPECT_EQ(holder->listenerCount(), 1u);
  auto current = std::dynamic_pointer_cast<wk::CloudExplorer>(holder->childByName("explorer"));
  std::vector<unsigned> before;
  for (auto& g : gone) before.push_back(g->proportionRuns());
  unsigned currentRuns = current->proportionRuns();
  holder->dispatch(wk::CloudExplorer::kCheckProportion);
  EXPECT_EQ(current->proportionRuns(), currentRuns + 1);
  // The notice reaches the explorer now in the holder and none of the three removed ones, though
  // they still exist.
  for (std::size_t i = 0; i < gone.size(); ++i) EXPECT_EQ(gone[i]->proportionRuns(), before[i]);
  for (auto& g : gone) EXPECT_FALSE(holder->hasListener(wk::CloudExplorer::kCheckProportion, *g, "proportion"));
}

}  // namespace
