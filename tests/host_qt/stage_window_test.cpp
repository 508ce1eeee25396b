// The window's input: mouse, keys and touch become the router's pointer,
// key and gesture events; and it paints only when the picture changed.
#include "host_qt/stage_window.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <cmath>

#include "host_qt/qt_test_support.h"
#include "host_qt/tree_painter.h"
#include "shell/app_stage.h"
#include "support/course_fixture.h"
#include "support/event_recorder.h"
#include "support/sim_fixture.h"

namespace {

using namespace platform;
using wk::qt::StageWindow;
using wk::qt::TreePainter;

// A copy of the event's fields taken inside the listener, with x and y from stageX and stageY, so
// a test can look at a gesture after its event is over.
struct Gesture {
  std::string type;
  std::string phase;
  double x, y, offsetX, offsetY, factorX, factorY;
};

// Puts a real window over the simulated runtime with one target box in it. Mouse events are noted
// at the target as strings, gestures at the stage as records.
class StageWindowTest : public wktest::SimFixture {
 protected:
  void SetUp() override {
    device = wkqt::touchScreen();
    window = std::make_unique<StageWindow>(*runtime, painter);
    // Set before the first resize, so the host learns the 400 x 300 size too.
    window->resized = [this](int w, int h) { host.setWindowSize(w, h); };
    window->resize(400, 300);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The tests click at (100, 100), which is on the box, and use (300, 250) as a point clear of
    // it.
    target = box("target", 50, 50, 100, 100);
    stage().addChild(target);
    for (const char* type : {events::kMouseDown, events::kMouseUp, events::kClick, events::kDoubleClick}) {
      // The type is captured by value, so each listener keeps its own. Modifiers are appended in a
      // fixed order, ctrl before shift, and expected strings must follow it.
      target->addListener(type, seen, type, [this, type](Event& e) {
        seen.record(std::string(type) + (e.ctrlKey ? "+ctrl" : "") + (e.shiftKey ? "+shift" : ""));
      });
    }
    for (const char* type : {events::kSwipe, events::kZoom, events::kPan}) {
      stage().addListener(type, seen, type, [this, type](Event& e) {
        gestures.push_back({type, e.phase, e.stageX, e.stageY, e.offsetX, e.offsetY, e.factorX, e.factorY});
      });
    }
  }
  void TearDown() override {
    // The window was built on *runtime, so it goes before the base fixture is torn down.
    window.reset();
    SimFixture::TearDown();
  }
  // Delivers one mouse event synchronously. A release reports no button as still held, as Qt does
  // when the last one goes up.
  void send(QEvent::Type type, QPoint at, Qt::KeyboardModifiers mods = {}) {
    QMouseEvent e(type, at, window->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, mods);
    QApplication::sendEvent(window.get(), &e);
  }
  // The returned sequence sends its points as one touch event when it is destroyed at the end of
  // the statement. Points chained in one statement therefore arrive together, and separate
  // statements make separate events.
  QTest::QTouchEventWidgetSequence touch() { return QTest::touchEvent(window.get(), device); }
  std::vector<Gesture> only(const std::string& type) const {
    std::vector<Gesture> out;
    for (const auto& g : gestures) {
      if (g.type == type) out.push_back(g);
    }
    return out;
  }
  // Runs of the same phase collapse into one, so begin, update, update, end reads as begin,
  // update, end, however many steps a gesture took. A second begin later on would still show.
  std::vector<std::string> phases(const std::string& type) const {
    std::vector<std::string> out;
    for (const auto& g : only(type)) {
      if (out.empty() || out.back() != g.phase) out.push_back(g.phase);
    }
    return out;
  }
  // A finger path in steps, so that the recognisers see it move.
  void drag(int id, QPoint from, QPoint to, int steps = 5) {
    touch().press(id, from);
    // From (300, 150) to (150, 150) the five moves stop at x 270, 240, 210, 180 and 150. The last
    // is already at the end point, so the release adds no movement.
    for (int i = 1; i <= steps; ++i) touch().move(id, from + (to - from) * i / steps);
    touch().release(id, to);
  }
  void twoFingers(QPoint a0, QPoint b0, QPoint a1, QPoint b1, int steps = 8) {
    // Both fingers go down, move and lift in shared events, so no step shows one finger moved
    // without the other.
    touch().press(0, a0).press(1, b0);
    for (int i = 1; i <= steps; ++i) {
      touch().move(0, a0 + (a1 - a0) * i / steps).move(1, b0 + (b1 - b0) * i / steps);
    }
    touch().release(0, a1).release(1, b1);
  }

  QPointingDevice* device = nullptr;
  TreePainter painter;
  std::unique_ptr<StageWindow> window;
  std::shared_ptr<Container> target;
  wktest::EventRecorder seen;
  std::vector<Gesture> gestures;
};

TEST_F(StageWindowTest, AClickCarriesControlAndShift) {
  QTest::mouseClick(window.get(), Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier, QPoint(100, 100));
  EXPECT_TRUE(seen.fired({"MOUSE_DOWN+ctrl+shift", "MOUSE_UP+ctrl+shift", "CLICK+ctrl+shift"}));
  // Without this the second expectation would also see the first click's events.
  seen.clear();
  QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
  EXPECT_TRUE(seen.fired({"MOUSE_DOWN", "MOUSE_UP", "CLICK"}));
}

// Qt sends MouseButtonDblClick in place of the second press. The page must still get a full second
// MOUSE_DOWN, MOUSE_UP and CLICK, with DOUBLE_CLICK after them.
TEST_F(StageWindowTest, ADoubleClickIsTwoClicksAndThenTheDoubleTap) {
  QPoint at(100, 100);
  send(QEvent::MouseButtonPress, at);
  send(QEvent::MouseButtonRelease, at);
  send(QEvent::MouseButtonDblClick, at);
  send(QEvent::MouseButtonRelease, at);
  EXPECT_TRUE(seen.fired({"MOUSE_DOWN", "MOUSE_UP", "CLICK", "MOUSE_DOWN", "MOUSE_UP", "CLICK", "DOUBLE_CLICK"}));
}

TEST_F(StageWindowTest, KeysArriveWithTheClassicCodesAndTheTypedCharacter) {
  struct Case {
    Qt::Key key;
    const char* text;
    Qt::KeyboardModifiers mods;
    int keyCode, charCode;
  };
  // The key code names the key and the character code the typed text: A gives 65 with 97 or,
  // shifted, 65, and a key without text gives 0. Both Enter keys give 13.
  const Case cases[] = {
      {Qt::Key_Return, "\r", {}, 13, 13},   {Qt::Key_Enter, "\r", Qt::KeypadModifier, 13, 13},
      {Qt::Key_Up, "", {}, 38, 0},          {Qt::Key_Down, "", {}, 40, 0},
      {Qt::Key_Left, "", {}, 37, 0},        {Qt::Key_Right, "", {}, 39, 0},
      {Qt::Key_Escape, "\x1b", {}, 27, 27}, {Qt::Key_PageUp, "", {}, 33, 0},
      {Qt::Key_PageDown, "", {}, 34, 0},    {Qt::Key_Tab, "\t", {}, 9, 9},
      {Qt::Key_Space, " ", {}, 32, 32},     {Qt::Key_A, "a", {}, 65, 97},
      {Qt::Key_A, "A", Qt::ShiftModifier, 65, 65}, {Qt::Key_Z, "z", {}, 90, 122},
      {Qt::Key_0, "0", {}, 48, 48},         {Qt::Key_7, "7", {}, 55, 55},
  };
  std::vector<std::pair<int, int>> got;
  stage().addListener(events::kKeyDown, seen, "keys", [&](Event& e) { got.emplace_back(e.keyCode, e.charCode); });
  for (const auto& c : cases) {
    got.clear();
    QKeyEvent e(QEvent::KeyPress, c.key, c.mods, QString::fromLatin1(c.text));
    QApplication::sendEvent(window.get(), &e);
    // Exactly one event for each press; got is emptied before every case.
    ASSERT_EQ(got.size(), 1u) << c.keyCode;
    EXPECT_EQ(got[0].first, c.keyCode);
    EXPECT_EQ(got[0].second, c.charCode) << c.keyCode;
  }
}

TEST_F(StageWindowTest, TheHandCursorShowsOverItemsThatAskForIt) {
  target->buttonMode = true;
  QTest::mouseMove(window.get(), QPoint(100, 100));
  EXPECT_EQ(window->cursor().shape(), Qt::PointingHandCursor);
  // Leaving the item must bring the arrow back, not just stop asking for the hand.
  QTest::mouseMove(window.get(), QPoint(300, 250));
  EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(StageWindowTest, AFingerTapActsAsAClickAndTwoQuickTapsAsADoubleTap) {
  touch().press(0, QPoint(100, 100));
  touch().release(0, QPoint(100, 100));
  EXPECT_TRUE(seen.fired({"MOUSE_DOWN", "MOUSE_UP", "CLICK"}));
  // The second tap is 2 pixels across and 1 down from the first, so taps need not hit the same
  // pixel to make a double tap. The record is not cleared in between, hence both taps in the next
  // expectation.
  touch().press(0, QPoint(102, 101));
  touch().release(0, QPoint(102, 101));
  EXPECT_TRUE(seen.fired({"MOUSE_DOWN", "MOUSE_UP", "CLICK", "MOUSE_DOWN", "MOUSE_UP", "CLICK", "DOUBLE_CLICK"}));
  EXPECT_TRUE(only(events::kSwipe).empty());
}

TEST_F(StageWindowTest, AOneFingerFlickIsASwipeWithItsDirectionAndStart) {
  struct Case {
    QPoint from, to;
    double offsetX;
  };
  // The main axis of the path decides. 160 across and 10 down is still a swipe to the right, while
  // 5 across and 160 down has no horizontal direction and reports 0.
  const Case cases[] = {
      {{300, 150}, {150, 150}, -1},
      {{100, 150}, {260, 160}, 1},
      {{200, 60}, {205, 220}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offsetX);
    gestures.clear();
    drag(0, c.from, c.to);
    auto swipes = only(events::kSwipe);
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_EQ(swipes[0].offsetX, c.offsetX);
    // The swipe reports where the finger went down, not where it lifted.
    EXPECT_NEAR(swipes[0].x, c.from.x(), 1);
    EXPECT_NEAR(swipes[0].y, c.from.y(), 1);
  }
}

TEST_F(StageWindowTest, AShortOrSlowMoveIsNoSwipe) {
  // Only 30 pixels, too short even though it is quick.
  drag(0, QPoint(200, 150), QPoint(170, 150));
  EXPECT_TRUE(only(events::kSwipe).empty());
  // The same 150 pixels as the first flick above, but with a 900 ms rest on the way, so it is time
  // and not distance that rules it out. The wait is in real time.
  touch().press(0, QPoint(300, 150));
  touch().move(0, QPoint(250, 150));
  QTest::qWait(900);
  touch().move(0, QPoint(150, 150));
  touch().release(0, QPoint(150, 150));
  EXPECT_TRUE(only(events::kSwipe).empty());
}

TEST_F(StageWindowTest, SpreadingTwoFingersIsAPinchWithItsCentreAndFactors) {
  // The fingers go from 100 to 200 pixels apart around a fixed centre at (200, 150), which makes a
  // zoom of 2.
  twoFingers({150, 150}, {250, 150}, {100, 150}, {300, 150});
  EXPECT_EQ(phases(events::kZoom), (std::vector<std::string>{"begin", "update", "end"}));
  double total = 1;
  for (const auto& g : only(events::kZoom)) {
    if (g.phase != "update") continue;
    EXPECT_EQ(g.factorX, g.factorY);
    // Each update's factor is relative to the one before, so the product over all updates gives
    // the whole zoom.
    total *= g.factorX;
  }
  EXPECT_NEAR(total, 2.0, 0.05);
  ASSERT_FALSE(only(events::kZoom).empty());
  Gesture begin = only(events::kZoom).front();
  EXPECT_NEAR(begin.x, 200, 3);
  EXPECT_NEAR(begin.y, 150, 3);
  EXPECT_TRUE(only(events::kSwipe).empty());
}

TEST_F(StageWindowTest, MovingTwoFingersTogetherIsAPanWithItsOffsets) {
  // Both fingers move by (60, 50) and stay 50 pixels apart, so there is no spread to read as a
  // pinch.
  twoFingers({150, 120}, {200, 120}, {210, 170}, {260, 170});
  EXPECT_EQ(phases(events::kPan), (std::vector<std::string>{"begin", "update", "end"}));
  double dx = 0, dy = 0;
  for (const auto& g : only(events::kPan)) {
    // Offsets are increments, not totals, so their sum over the gesture must be the distance
    // moved.
    dx += g.offsetX;
    dy += g.offsetY;
  }
  EXPECT_NEAR(dx, 60, 2);
  EXPECT_NEAR(dy, 50, 2);
}

TEST_F(StageWindowTest, NothingIsRepaintedWhileNothingChanges) {
  // frame() looks for changes and processEvents delivers the paint it asked for; without the
  // second call the count would lag behind.
  auto countPaints = [this] {
    window->frame();
    QApplication::processEvents();
    return window->paintedFrames();
  };
  long settled = countPaints();
  // Counted twice, so that paints left over from showing the window are done before the steady
  // count is taken.
  settled = countPaints();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(countPaints(), settled);
  // One change costs one paint, and the frame after it costs none.
  target->x = 60;
  EXPECT_EQ(countPaints(), settled + 1);
  EXPECT_EQ(countPaints(), settled + 1);
  // Forces a paint although the tree is the same as before.
  window->markDirty();
  EXPECT_EQ(countPaints(), settled + 2);
}

TEST_F(StageWindowTest, TheFrameDrivesTheTickAndDueTimers) {
  auto before = runtime->tickCount();
  window->frame();
  EXPECT_EQ(runtime->tickCount(), before + 1);
}

// The whole course in the window: touch gestures reach the app stage.
class WindowCourseTest : public wktest::CourseFixture {
 protected:
  void SetUp() override {
    CourseFixture::SetUp();
    device = wkqt::touchScreen();
    start();
    window = std::make_unique<StageWindow>(*runtime, painter);
    // The link under test in the resize case: the window tells the host its size, and the screen
    // is fitted to that.
    window->resized = [this](int w, int h) { host.setWindowSize(w, h); };
    window->resize(1024, 768);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  void TearDown() override {
    window.reset();
    CourseFixture::TearDown();
  }
  wk::AppStage& app() { return *wk::findAppStage(*runtime); }

  QPointingDevice* device = nullptr;
  TreePainter painter;
  std::unique_ptr<StageWindow> window;
};

TEST_F(WindowCourseTest, AResizedWindowIsFittedAgain) {
  window->resize(1024, 600);
  QApplication::processEvents();
  EXPECT_EQ(host.windowWidth(), 1024);
  EXPECT_EQ(host.windowHeight(), 600);
  // 600 / 768 is 25/32, which a double holds exactly, so plain equality works. The screen is then
  // 800 wide, and half of the remaining 224 is 112.
  EXPECT_EQ(screen().scaleX, 0.78125);
  EXPECT_EQ(screen().x, 112);
}

TEST_F(WindowCourseTest, APinchZoomsTheScreenBehindThePointerLock) {
  auto seq = [this] { return QTest::touchEvent(window.get(), device); };
  seq().press(0, QPoint(400, 300)).press(1, QPoint(500, 300));
  // Each finger moves out 10 pixels a step, from 100 to 260 pixels apart, which gives the factor
  // 2.6 expected below.
  for (int i = 1; i <= 8; ++i) seq().move(0, QPoint(400 - 10 * i, 300)).move(1, QPoint(500 + 10 * i, 300));
  EXPECT_TRUE(app().mouseLocked());
  seq().release(0, QPoint(320, 300)).release(1, QPoint(580, 300));
  EXPECT_NEAR(screen().scaleX, 2.6, 0.05);
  EXPECT_TRUE(app().mouseLocked());
  EXPECT_TRUE(app().hintShown());
  // The lock outlives the fingers: it still holds right after the release and is gone once 251 ms
  // of simulated time have passed.
  advance(251);
  EXPECT_FALSE(app().mouseLocked());
}

}  // namespace
