/*
 * Tests the navigation bar without the course: a runtime on a simulated host, the seven course
 * buttons, and a listener that appends buttonClicked to presses at each kNavigation event. Tests
 * unlock buttons with setActive, send pointer input at window positions and compare presses or the
 * shown buttons. The clock is moved by host.advance, so each test decides whether a click falls
 * within the bar's 100 ms filter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "artwork/artwork.h"
#include "platform/input_router.h"
#include "platform/library.h"
#include "platform/runtime.h"
#include "platform/sim_host.h"
#include "shell/navigation.h"

namespace {

using velkaro::Navigation;

// The bar on its own, with the course's button looks, over an empty stage.
class NavigationBar : public ::testing::Test, public platform::Lifetime {
 protected:
  void SetUp() override {
    runtime = std::make_unique<platform::Runtime>(host);
    host.attach(*runtime);
    // The library is one instance for the whole process, so what an earlier test registered is
    // cleared before the looks go in that createButton asks for by name.
    platform::Library::instance().clear();
    artwork::registerNavigationArt(platform::Library::instance());
    bar = std::make_shared<Navigation>(1024, 768);
    const std::pair<const char*, std::pair<int, int>> buttons[] = {
        {"navEXIT", {1024, 768}}, {"navINFO", {980, 5}},   {"navMENU", {717, 722}}, {"navPREV", {793, 722}},
        {"navREDO", {869, 722}},  {"navHALT", {869, 722}}, {"navNEXT", {945, 722}}};
    for (const auto& [name, pos] : buttons) {
      // Skips the three letters of "nav": navEXIT gets the look buttonEXIT.
      std::string look = std::string("button") + (name + 3);
      bar->createButton(look, name, pos.first, pos.second);
    }
    for (const auto& [name, pos] : buttons) bar->setLocked(name);  // as the course starts
    runtime->stage().addChild(bar);
    bar->addListener(Navigation::kNavigation, *this, "record", [this](platform::Event&) {
      presses.push_back(bar->buttonClicked);
    });
  }
  void TearDown() override {
    host.detach();
    runtime.reset();
  }
  void click(const std::string& name, platform::Modifiers mods = {}) {
    // Presses and releases at the button's centre without moving the clock, so two calls in a row
    // fall on the same millisecond.
    auto b = bar->button(name)->windowBounds();
    auto& in = runtime->input();
    in.pointerDown(b.x + b.width / 2, b.y + b.height / 2, mods);
    in.pointerUp(b.x + b.width / 2, b.y + b.height / 2, mods);
  }

  platform::SimHost host;
  std::unique_ptr<platform::Runtime> runtime;
  std::shared_ptr<Navigation> bar;
  std::vector<std::string> presses;
};

TEST_F(NavigationBar, FirstPressAcceptedThenTheFilterHoldsForExactly100ms) {
  bar->setActive("navNEXT");
  bar->setActive("navPREV");
  click("navNEXT");  // the clock stands at 0: the first press still counts
  host.advance(100);
  click("navPREV");  // 100 ms later: filtered, across buttons
  host.advance(1);
  // The press dropped at 100 ms must not restart the wait; if it did, this one would come 1 ms
  // after it and be dropped too.
  click("navPREV");  // 101 ms after the accepted one
  EXPECT_EQ(presses, (std::vector<std::string>{"navNEXT", "navPREV"}));
}

TEST_F(NavigationBar, MenuWithCtrlAndShiftIsTheHiddenMenu) {
  bar->setActive("navMENU");
  struct Case {
    platform::Modifiers mods;
    const char* expect;
  };
  const Case cases[] = {{{true, true}, "hiddenMenu"}, {{true, false}, "navMENU"}, {{false, true}, "navMENU"}};
  for (const auto& c : cases) {
    // Gets past the filter; otherwise presses.back() would still show the case before.
    host.advance(200);
    click("navMENU", c.mods);
    EXPECT_EQ(presses.back(), c.expect);
  }
}

TEST_F(NavigationBar, ImprintHidesEverythingAndRestoresOnlyTheActiveButtons) {
  for (const char* b : {"navINFO", "navMENU", "navPREV", "navNEXT"}) bar->setActive(b);
  click("navINFO");
  EXPECT_TRUE(bar->imprintOpen());
  EXPECT_TRUE(bar->shownButtons().empty());
  // The bar opens the imprint itself and sends no kNavigation event for it.
  EXPECT_TRUE(presses.empty());
  // The overlay takes clicks aimed at what lies beneath the dialog.
  host.advance(200);
  auto& in = runtime->input();
  in.pointerDown(500, 400);
  in.pointerUp(500, 400);
  EXPECT_TRUE(bar->imprintOpen());
  host.advance(200);
  auto ok = bar->imprint()->childByName("navCONT")->windowBounds();
  in.pointerDown(ok.x + 5, ok.y + 5);
  in.pointerUp(ok.x + 5, ok.y + 5);
  EXPECT_FALSE(bar->imprintOpen());
  // navEXIT, navREDO and navHALT were never activated, so closing the dialog must not bring them
  // up.
  EXPECT_EQ(bar->shownButtons(), (std::vector<std::string>{"navINFO", "navMENU", "navPREV", "navNEXT"}));
  EXPECT_TRUE(presses.empty());
}

// Found by the random learner: a tap on the OK label, in the middle of the
// button, went to the dialog and left a touch-only learner shut in.
TEST_F(NavigationBar, ImprintClosesOnATapAnywhereOnItsOkButton) {
  bar->setActive("navINFO");
  auto& in = runtime->input();
  auto ok = bar->imprint()->childByName("navCONT");
  for (double fx : {0.1, 0.5, 0.9}) {
    host.advance(200);
    click("navINFO");
    ASSERT_TRUE(bar->imprintOpen());
    host.advance(200);
    // The bounds are read anew at each opening, while the dialog is up.
    auto b = ok->windowBounds();
    in.pointerDown(b.x + b.width * fx, b.y + b.height / 2);
    in.pointerUp(b.x + b.width * fx, b.y + b.height / 2);
    EXPECT_FALSE(bar->imprintOpen()) << "tap at " << fx << " of the button's width";
  }
}

TEST_F(NavigationBar, GestureJumpPressesOnlyAShownButtonAndIgnoresTheFilter) {
  // The buttons start locked, so navNEXT is refused here just as an unknown name is.
  EXPECT_FALSE(bar->gestureJump("navNEXT"));
  EXPECT_FALSE(bar->gestureJump("noSuchButton"));
  EXPECT_TRUE(presses.empty());
  bar->setActive("navNEXT");
  click("navNEXT");
  EXPECT_TRUE(bar->gestureJump("navNEXT"));  // within 100 ms of the click
  EXPECT_EQ(presses, (std::vector<std::string>{"navNEXT", "navNEXT"}));
}

TEST_F(NavigationBar, TheButtonActivatedLastLiesOnTopOfTheSharedPlace) {
  bar->setActive("navHALT");
  bar->setActive("navREDO");
  // navREDO was created before navHALT, so its higher index comes from the activation and not from
  // the order of creation.
  EXPECT_GT(bar->childIndex(bar->button("navREDO").get()), bar->childIndex(bar->button("navHALT").get()));
  // navHALT was not locked in between: activating it again is enough to raise it.
  bar->setActive("navHALT");
  EXPECT_GT(bar->childIndex(bar->button("navHALT").get()), bar->childIndex(bar->button("navREDO").get()));
}

TEST_F(NavigationBar, ToolTipShowsAfterItsDelayAndGoesWhenTheButtonIsLocked) {
  bar->createButton("buttonNEXT", "navTIP", 100, 100, "Weiter zur nächsten Seite");
  bar->setActive("navTIP");
  // The tip's box is a child of the bar, named INFO plus the button's name.
  auto box = bar->childByName("INFOnavTIP");
  ASSERT_TRUE(box);
  auto b = bar->button("navTIP")->windowBounds();
  runtime->input().pointerMove(b.x + 5, b.y + 5);
  host.advance(1499);
  EXPECT_FALSE(box->visible);
  // The checks at 1499 and 1501 ms enclose a delay of 1500 ms without resting on the exact tick.
  host.advance(2);
  EXPECT_TRUE(box->visible);
  bar->setLocked("navTIP");
  EXPECT_FALSE(box->visible);
  // Moving over the place of a locked button must not start the delay again.
  runtime->input().pointerMove(b.x + 6, b.y + 5);
  host.advance(2000);
  EXPECT_FALSE(box->visible);
}

}  // namespace
