/*
 * Drives the info panel through simulated pointer input and checks its text, its frames and the
 * effect it has on how the course is fitted to the window. Most tests start the course at a chosen
 * window size, jump to the page that holds the panel, double tap it open and then click parts of
 * it. The fit lives in the app stage and outlasts the panel's closing, so tests read it there as
 * well as on the screen's scale and position. The system line and the offline texts are also
 * checked directly through static functions, with no panel opened.
 */
#include "shell/info_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/event.h"
#include "shell/app_stage.h"
#include "support/course_fixture.h"
#include "support/event_recorder.h"

namespace {

using wk::InfoPanel;

class InfoPanelTest : public wktest::CourseFixture {
 protected:
  // The window size goes in before the start, so the first layout is already made for it; the jump
  // then brings up the page whose child "info" the helpers look for.
  void startAt(int w, int h) {
    host.setWindowSize(w, h);
    start();
    screen().jumpDirectTo("0500");
  }
  // Dereferences the lookup unchecked, so call it only after startAt.
  wk::AppStage& app() { return *wk::findAppStage(*runtime); }
  InfoPanel* info() { return dynamic_cast<InfoPanel*>(pageChild("info")); }
  // Looked up afresh on each call because the switch exists only while the panel is open; null
  // otherwise.
  platform::Clip* scrInfo() { return info() ? info()->clipChild("scrInfo") : nullptr; }
  // A double tap as a finger gives it: two taps, then the double tap.
  void doubleTapInfo() {
    // A failed ASSERT leaves only this helper, not the calling test, which is why callers check
    // the frame themselves afterwards.
    ASSERT_NE(info(), nullptr);
    // Bounds are measured on every call, so a second double tap aims at the middle of the panel as
    // it is then, open or closed.
    platform::Rect b = info()->windowBounds();
    double x = b.x + b.width / 2;
    double y = b.y + b.height / 2;
    clickAt(x, y);
    clickAt(x, y);
    runtime->input().doubleTap(x, y);
  }
};

TEST_F(InfoPanelTest, OpenPanelShowsTheSystemLine) {
  startAt(1024, 600);
  // Set after the start but before the opening, so the expected text also shows that the figures
  // are read no earlier than that. 50855936 / 1048576 is exactly 48.5.
  host.dpiValue = 160;
  host.memoryValue = 50855936;
  ASSERT_EQ(info()->currentFrame(), InfoPanel::kClosed);
  doubleTapInfo();
  ASSERT_EQ(info()->currentFrame(), InfoPanel::kOpen);
  auto line = info()->child<platform::TextField>("sysInfo");
  ASSERT_TRUE(line);
  EXPECT_EQ(line->text(), "1024 x 600 / 160 dpi / 48.5 MB");
  EXPECT_EQ(scrInfo()->currentFrame(), InfoPanel::kProportional);
}

TEST_F(InfoPanelTest, SystemLineFigures) {
  startAt(1024, 768);
  struct Case {
    int w, h;
    double dpi;
    std::uint64_t bytes;
    const char* line;
  };
  // Whole dpi values print without a decimal and 96.5 keeps its own; memory stays in MB even at
  // 1024. The tie matters: 1.25 is exact in binary, so rounding halves to even would give 1.2.
  const Case cases[] = {
      {768, 1024, 264, 1073741824, "768 x 1024 / 264 dpi / 1024.0 MB"},
      {1280, 800, 96.5, 0, "1280 x 800 / 96.5 dpi / 0.0 MB"},
      {1024, 600, 160, 1310720, "1024 x 600 / 160 dpi / 1.3 MB"},  // 1.25 MB: halves round up
      {1024, 600, 160, 1300234, "1024 x 600 / 160 dpi / 1.2 MB"},  // 1.24 MB
  };
  for (const auto& c : cases) {
    host.setWindowSize(c.w, c.h);
    host.dpiValue = c.dpi;
    host.memoryValue = c.bytes;
    EXPECT_EQ(InfoPanel::systemLine(host), c.line);
  }
}

TEST_F(InfoPanelTest, SwitchStretchesTheScreenClosesThePanelAndShowsTheNewModeOnReopening) {
  startAt(1024, 600);
  // 600 / 768 = 0.78125 is the smaller ratio and sets both scales; the width becomes 1024 *
  // 0.78125 = 800, and half of the remaining 224 is the left margin of 112.
  ASSERT_DOUBLE_EQ(screen().scaleX, 0.78125);
  ASSERT_DOUBLE_EQ(screen().x, 112);
  doubleTapInfo();
  click(*scrInfo());
  EXPECT_FALSE(app().keepProportions);
  // Stretched, each axis takes its own ratio: 1024 / 1024 across and 600 / 768 down, which leaves
  // no margin.
  EXPECT_DOUBLE_EQ(screen().scaleX, 1);
  EXPECT_DOUBLE_EQ(screen().scaleY, 0.78125);
  EXPECT_DOUBLE_EQ(screen().x, 0);
  EXPECT_DOUBLE_EQ(screen().y, 0);
  EXPECT_EQ(info()->currentFrame(), InfoPanel::kClosed);
  EXPECT_EQ(scrInfo(), nullptr);

  doubleTapInfo();
  ASSERT_EQ(info()->currentFrame(), InfoPanel::kOpen);
  EXPECT_EQ(scrInfo()->currentFrame(), InfoPanel::kStretched);
  click(*scrInfo());
  EXPECT_TRUE(app().keepProportions);
  EXPECT_DOUBLE_EQ(screen().scaleX, 0.78125);
  EXPECT_DOUBLE_EQ(screen().x, 112);
}

TEST_F(InfoPanelTest, DoubleTappingTheOpenPanelStillFlipsOncePerClick) {
  startAt(1024, 600);
  wktest::EventRecorder fits;
  fits.watch(runtime->stage(), platform::events::kResize);
  doubleTapInfo();
  doubleTapInfo();
  ASSERT_EQ(info()->currentFrame(), InfoPanel::kOpen);
  EXPECT_TRUE(app().keepProportions);  // the taps on the open panel missed the switch
  // Opening must not add a second listener: two would flip the fit twice on one click and leave it
  // looking unchanged.
  EXPECT_EQ(scrInfo()->listenerCount(), 1u);
  click(*scrInfo());
  EXPECT_FALSE(app().keepProportions);
  // Counted since before the first opening, so the single resize belongs to the click and neither
  // double tap caused one.
  EXPECT_EQ(fits.count(platform::events::kResize), 1);
}

TEST_F(InfoPanelTest, ATapInsideThePanelLeavesItOpen) {
  startAt(1024, 768);
  doubleTapInfo();
  platform::Rect b = info()->windowBounds();
  clickAt(b.x + 20, b.y + 20);  // the panel's heading
  clickAt(b.x + b.width - 2, b.y + b.height - 2);  // its far corner
  // Gives a delayed closing time to show itself before the frame is checked.
  advance(1000);
  EXPECT_EQ(info()->currentFrame(), InfoPanel::kOpen);
  EXPECT_TRUE(app().keepProportions);
}

TEST_F(InfoPanelTest, TheCloseMarkOrATapOutsideClosesThePanelAndKeepsTheFit) {
  startAt(1024, 600);
  // The close mark.
  doubleTapInfo();
  auto* mark = info()->clipChild("closeInfo");
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->buttonMode);
  click(*mark);
  EXPECT_EQ(info()->currentFrame(), InfoPanel::kClosed);
  // A tap just outside the panel's edge, on nothing that takes it.
  doubleTapInfo();
  platform::Rect b = info()->windowBounds();
  // Two pixels beyond the right edge, the counterpart of the tap two pixels inside the corner in
  // the test before.
  clickAt(b.x + b.width + 2, b.y + 10);
  EXPECT_EQ(info()->currentFrame(), InfoPanel::kClosed);
  // A tap outside on a chapter button closes the panel and opens the chapter.
  doubleTapInfo();
  auto chapter = movie()->find("chapterMenu/_3");
  ASSERT_TRUE(chapter);
  click(*chapter);
  EXPECT_EQ(info()->currentFrame(), InfoPanel::kClosed);
  EXPECT_EQ(screen().lastMenu, "_3");
  // Closing never touched the fit; a later tap does not reopen or flip it.
  EXPECT_TRUE(app().keepProportions);
  // With the fit kept, the screen starts at x = 112, so this tap lands in the empty left margin.
  clickAt(10, 300);
  EXPECT_EQ(info()->currentFrame(), InfoPanel::kClosed);
  EXPECT_TRUE(app().keepProportions);
}

}  // namespace

namespace {

using State = platform::OfflineCopy::State;

TEST_F(InfoPanelTest, TheOfflineLineSaysTheSizeFirstThenTheProgressThenThatTheCourseIsKept) {
  constexpr double kMB = 1024.0 * 1024.0;
  struct Case {
    State state;
    double stored;
    const char* line;
    const char* action;
  };
  // Sizes use a decimal comma and a no-break space before the unit. The percentage is stored over
  // total, 4.6 / 11.5 = 40 %, and appears only while storing, the one state with an empty action.
  const Case cases[] = {
      {State::None, 0, "Ohne Internet lernen: den ganzen Kurs auf diesem Ger\u00e4t speichern (11,5\u00a0MB).",
       "Speichern"},
      {State::Partial, 3.2 * kMB, "Zum Teil auf diesem Ger\u00e4t gespeichert: 3,2\u00a0MB von 11,5\u00a0MB.",
       "Ganz speichern"},
      {State::Storing, 4.6 * kMB, "Wird gespeichert \u2026 4,6\u00a0MB von 11,5\u00a0MB (40\u00a0%).", ""},
      {State::Complete, 11.5 * kMB,
       "\u2713 Der ganze Kurs ist auf diesem Ger\u00e4t gespeichert (11,5\u00a0MB) und l\u00e4uft auch ohne Internet.",
       "Entfernen"},
      {State::Failed, 1 * kMB,
       "Das Speichern wurde unterbrochen: 1,0\u00a0MB von 11,5\u00a0MB gespeichert. Ist das Ger\u00e4t online?",
       "Erneut versuchen"},
  };
  for (const auto& c : cases) {
    platform::OfflineCopy copy{c.state, 11.5 * kMB, c.stored};
    EXPECT_EQ(InfoPanel::offlineLine(copy), c.line);
    EXPECT_EQ(InfoPanel::offlineAction(copy), c.action);
  }
}

TEST_F(InfoPanelTest, TheOfflineControlShowsOnlyWhereTheHostCanKeepTheCourseAndFollowsItsState) {
  startAt(1024, 768);
  doubleTapInfo();
  ASSERT_TRUE(info()->isOpen());
  auto* button = info()->clipChild("offlineButton");
  ASSERT_NE(button, nullptr);
  // The control is present but hidden, so the test checks visibility rather than a null child.
  EXPECT_FALSE(button->visible) << "media beside the program: no control";
  EXPECT_FALSE(info()->childByName("offlineLine")->visible);
  info()->close();

  // Changed while the panel is closed, so the next opening has to pick it up. 12e6 / 1048576 is
  // about 11.44, shown as 11,4.
  host.offline = {State::None, 12e6, 0};
  doubleTapInfo();
  ASSERT_TRUE(info()->isOpen());
  button = info()->clipChild("offlineButton");
  ASSERT_TRUE(button->visible);
  EXPECT_EQ(button->child<platform::TextField>("label")->text(), "Speichern");
  auto line = info()->child<platform::TextField>("offlineLine");
  EXPECT_NE(line->text().find("(11,4\u00a0MB)"), std::string::npos) << line->text();
  click(*button);
  // The click only files a request with the simulated host; the test plays the download itself by
  // assigning host.offline below.
  EXPECT_EQ(host.offlineRequests, std::vector<std::string>{"store"});
  EXPECT_TRUE(info()->isOpen()) << "the panel stays, to show the progress";
  // The host fetches; the open panel follows.
  host.offline = {State::Storing, 12e6, 6e6};
  // The panel is not reopened here, so time has to pass for it to notice the new state; the same
  // button and line objects are then read again.
  advance(300);
  EXPECT_FALSE(button->visible) << "no second start while it loads";
  EXPECT_NE(line->text().find("(50\u00a0%)"), std::string::npos) << line->text();
  host.offline = {State::Complete, 12e6, 12e6};
  advance(300);
  EXPECT_EQ(button->child<platform::TextField>("label")->text(), "Entfernen");
  click(*button);
  EXPECT_EQ(host.offlineRequests, (std::vector<std::string>{"store", "remove"}));
}

}  // namespace
