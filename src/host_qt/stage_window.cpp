/*
 * Two single-shot timers drive the window: frame() ticks the runtime and rearms its own timer, and
 * the due timer runs scheduled work that falls between frames. frame() compares the tree's
 * fingerprint with shown_, which paintEvent records, and asks for a repaint when they differ.
 * Left-button mouse events and a touch's first finger end in the same pointer calls of the input
 * router, while touching_ keeps synthesized mouse events from repeating a touch. Input handlers
 * finish with afterInput(), since input can change both the cursor and the next due time.
 */
#include "host_qt/stage_window.h"

#include <QCoreApplication>
#include <QGestureEvent>
#include <QGuiApplication>
#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QTouchEvent>
#include <cmath>
#include <vector>

#include "host_qt/finger_swipe.h"
#include "host_qt/stage_accessible.h"
#include "host_qt/key_codes.h"
#include "host_qt/tree_painter.h"
#include "platform/gesture_thresholds.h"
#include "platform/runtime.h"

namespace wk::qt {

using platform::Modifiers;

namespace {

Modifiers modifiersOf(Qt::KeyboardModifiers m) {
  return Modifiers{m.testFlag(Qt::ControlModifier), m.testFlag(Qt::ShiftModifier)};
}

// A gesture the platform cancels ends like one that finished, so nothing
// waits for an end that never comes.
bool ends(Qt::GestureState state) { return state == Qt::GestureFinished || state == Qt::GestureCanceled; }

using platform::gestures::kDoubleTapSlop;
using platform::gestures::kTapSlop;

}  // namespace

StageWindow::StageWindow(platform::Runtime& runtime, TreePainter& painter, QWidget* parent)
    : QWidget(parent), runtime_(runtime), painter_(painter) {
  setWindowTitle("Wetterkurs");
  // paintEvent fills the whole rect before it draws the tree, so Qt need not clear the widget
  // first. A paintEvent that left pixels uncovered would show stale content there.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_AcceptTouchEvents);
  // Without tracking, moves arrive only while a button is held, and the hand cursor could not
  // follow a hovering mouse.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  grabGesture(Qt::PinchGesture);
  grabGesture(Qt::PanGesture);
  grabGesture(FingerSwipeRecognizer::type());
  // The static local installs the factory once per process, however many windows are made; the
  // comma expression gives the void call a value to initialise it with.
  static const bool accessibleFactory = (QAccessible::installFactory(&StageAccessible::factory), true);
  (void)accessibleFactory;
  frameTimer_.setSingleShot(true);
  frameTimer_.setTimerType(Qt::PreciseTimer);
  connect(&frameTimer_, &QTimer::timeout, this, &StageWindow::frame);
  dueTimer_.setSingleShot(true);
  dueTimer_.setTimerType(Qt::PreciseTimer);
  connect(&dueTimer_, &QTimer::timeout, this, [this] {
    runtime_.runTimers();
    armTimers();
  });
  clock_.start();
}

StageWindow::~StageWindow() = default;

void StageWindow::start() {
  nextFrameAt_ = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
  frame();
}

platform::AccessibilitySource* StageWindow::accessibilitySource() const { return runtime_.accessibility(); }

void StageWindow::frame() {
  runtime_.tick();
  runtime_.runTimers();
  // The tree is mirrored only while a screen reader listens.
  if (QAccessible::isActive()) {
    if (auto* stage = dynamic_cast<StageAccessible*>(QAccessible::queryAccessibleInterface(this))) stage->sync();
  }
  // shown_ changes only in paintEvent, so a repaint that has not happened yet is asked for again
  // at the next frame. With quitAfter_ set, unchanged frames are painted too, or the count might
  // never be reached.
  std::uint64_t now = painter_.fingerprint(runtime_.stage());
  if (now != shown_ || dirty_ || quitAfter_ > 0) {
    update();
    updateCursor();
  }
  // Frames keep to the course rate without drifting; after a stall the
  // clock starts afresh instead of running the missed frames in a burst.
  double at = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
  // The next time is counted from the planned one, not from now. With a frame of 40 ms, one
  // planned for 100 and run at 103 puts the next at 140, a wait of 37. Run at 185 instead, 140
  // lies more than a frame back, so the next is set to 225.
  nextFrameAt_ += platform::kFrameMs;
  if (nextFrameAt_ < at - platform::kFrameMs) nextFrameAt_ = at + platform::kFrameMs;
  frameTimer_.start(static_cast<int>(std::max(0.0, std::round(nextFrameAt_ - at))));
  armTimers();
}

void StageWindow::armTimers() {
  // Called after whatever may have changed the schedule. With nothing due the timer is stopped, so
  // an earlier arming cannot still fire.
  auto due = runtime_.scheduler().nextDue();
  if (!due) {
    dueTimer_.stop();
    return;
  }
  // An overdue timer waits 0 ms and runs on the next pass of the event loop. Fractions round up,
  // 2.3 to 3, because waking early would find nothing due and only arm again.
  double wait = std::max(0.0, *due - runtime_.now());
  dueTimer_.start(static_cast<int>(std::ceil(wait)));
}

void StageWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor::fromRgba(TreePainter::kBackdrop));
  painter_.paint(p, runtime_.stage());
  p.end();
  // Taken anew rather than kept from frame(), since input may have changed the tree between the
  // request and this paint.
  shown_ = painter_.fingerprint(runtime_.stage());
  dirty_ = false;
  ++painted_;
  bool last = quitAfter_ > 0 && painted_ == quitAfter_;
  // Posted to the event loop, so that this paint event returns before the application quits.
  if (last) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  // A run that ends with its first frame has no use for what follows it.
  if (painted_ == 1 && !last && firstFramePainted) QTimer::singleShot(0, this, [this] { firstFramePainted(); });
}

void StageWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (resized) resized(width(), height());
  runtime_.resize(width(), height());
  // The fingerprint covers the tree and not the window's size, so the flag asks for the repaint
  // even if the tree stays as it was.
  dirty_ = true;
}

void StageWindow::afterInput() {
  updateCursor();
  armTimers();
}

void StageWindow::updateCursor() {
  bool hand = runtime_.input().cursor() == platform::Cursor::Hand;
  if (hand == handCursor_) return;
  handCursor_ = hand;
  setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void StageWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (touching_ && event->source() != Qt::MouseEventNotSynthesized) return;
  QPointF p = event->position();
  runtime_.input().pointerDown(p.x(), p.y(), modifiersOf(event->modifiers()));
  afterInput();
}

void StageWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (touching_ && event->source() != Qt::MouseEventNotSynthesized) return;
  QPointF p = event->position();
  runtime_.input().pointerUp(p.x(), p.y(), modifiersOf(event->modifiers()));
  // A double click is two clicks and then the double tap.
  if (pendingDoubleTap_) {
    pendingDoubleTap_ = false;
    runtime_.input().doubleTap(p.x(), p.y());
  }
  afterInput();
}

// Qt sends this event in place of the second press, so it must press the pointer itself. The
// router sees down, up, down, up and then doubleTap, which waits for the release.
void StageWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (touching_ && event->source() != Qt::MouseEventNotSynthesized) return;
  QPointF p = event->position();
  runtime_.input().pointerDown(p.x(), p.y(), modifiersOf(event->modifiers()));
  pendingDoubleTap_ = true;
  afterInput();
}

void StageWindow::mouseMoveEvent(QMouseEvent* event) {
  if (touching_ && event->source() != Qt::MouseEventNotSynthesized) return;
  QPointF p = event->position();
  runtime_.input().pointerMove(p.x(), p.y());
  afterInput();
}

void StageWindow::keyPressEvent(QKeyEvent* event) {
  QString typed = event->text();
  // Only the first UTF-16 unit is passed on; keys that type nothing, such as the arrows, give 0.
  int charCode = typed.isEmpty() ? 0 : typed.at(0).unicode();
  runtime_.input().key(classicKeyCode(event->key()), charCode, modifiersOf(event->modifiers()));
  afterInput();
}

// Once this returns false, QWidget hands the Tab key on to keyPressEvent.
bool StageWindow::focusNextPrevChild(bool) {
  // Tab belongs to the course, not to widget focus.
  return false;
}

bool StageWindow::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
      touch(static_cast<QTouchEvent*>(event));
      // A widget that does not accept TouchBegin gets no further events of that touch.
      event->accept();
      return true;
    case QEvent::Gesture:
      gesture(static_cast<QGestureEvent*>(event));
      return true;
    default:
      return QWidget::event(event);
  }
}

void StageWindow::touch(QTouchEvent* event) {
  auto& input = runtime_.input();
  Modifiers mods = modifiersOf(event->modifiers());
  touching_ = event->type() != QEvent::TouchEnd && event->type() != QEvent::TouchCancel;
  for (const QEventPoint& point : event->points()) {
    QPointF p = point.position();
    // Only the finger that opens the touch can become the pointer. One that joins later comes with
    // a TouchUpdate and is left to the gestures, even after the first has lifted.
    if (point.state() == QEventPoint::Pressed && primary_ < 0 && event->type() == QEvent::TouchBegin) {
      primary_ = point.id();
      pressedAt_ = p;
      tapMoved_ = false;
      // A finger arrives without hovering first, so the pointer is moved to it before it presses.
      input.pointerMove(p.x(), p.y());
      input.pointerDown(p.x(), p.y(), mods);
    } else if (point.id() == primary_) {
      if (point.state() == QEventPoint::Updated) {
        // Stays set until the next touch begins: a finger that strays beyond the slop and comes
        // back is still no tap.
        if (QLineF(p, pressedAt_).length() > kTapSlop) tapMoved_ = true;
        input.pointerMove(p.x(), p.y());
      } else if (point.state() == QEventPoint::Released) {
        primary_ = -1;
        input.pointerUp(p.x(), p.y(), mods);
        tapEnded(p);
      }
    }
  }
  pinchStep(event);
  // A cancelled finger may report no release, so the pointer is let go where it last was. This
  // path leaves out tapEnded, so it cannot count as a tap.
  if (event->type() == QEvent::TouchCancel && primary_ >= 0) {
    primary_ = -1;
    input.pointerUp(input.pointerX(), input.pointerY(), mods);
  }
  if (!touching_) {
    primary_ = -1;
    // Qt ends its gestures before the touch ends; should one be left
    // running all the same, end it here, so no pointer lock outlives it.
    if (pinching_) {
      pinching_ = false;
      input.zoom("end", input.pointerX(), input.pointerY());
    }
    if (panning_) {
      panning_ = false;
      input.pan("end");
    }
  }
  afterInput();
}

void StageWindow::pinchStep(QTouchEvent* event) {
  std::vector<QPointF> down;
  for (const QEventPoint& point : event->points()) {
    if (point.state() != QEventPoint::Released) down.push_back(point.position());
  }
  // -1 stands for fewer than two fingers down. The next spread then only sets a new base, and no
  // factor is formed across the gap.
  double spread = down.size() >= 2 ? QLineF(down[0], down[1]).length() : -1;
  if (pinching_ && spread > 0 && spread_ > 0 && spread != spread_) {
    QPointF mid = (down[0] + down[1]) / 2;
    // Factors are relative to the previous step: spreads of 100, 120 and 90 give 1.2 and 0.75,
    // whose product 0.9 is the whole change.
    double f = spread / spread_;
    runtime_.input().zoom("update", mid.x(), mid.y(), f, f);
  }
  spread_ = spread;
}

void StageWindow::tapEnded(QPointF at) {
  if (tapMoved_) {
    lastTap_.invalidate();
    return;
  }
  int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  // A pair uses up both taps, so a third quick tap opens a new pair. A tap too late or too far
  // away becomes the first of the next one.
  if (lastTap_.isValid() && lastTap_.elapsed() <= interval && QLineF(at, lastTapAt_).length() <= kDoubleTapSlop) {
    lastTap_.invalidate();
    runtime_.input().doubleTap(at.x(), at.y());
    return;
  }
  lastTap_.start();
  lastTapAt_ = at;
}

void StageWindow::gesture(QGestureEvent* event) {
  auto& input = runtime_.input();
  if (QGesture* g = event->gesture(Qt::PinchGesture)) {
    // Phases and centre come from Qt's pinch; the factors from the fingers'
    // spread (touch below), since Qt's running factors may count a step
    // more than once.
    auto* pinch = static_cast<QPinchGesture*>(g);
    QPointF c = mapFromGlobal(pinch->centerPoint());
    if (pinch->state() == Qt::GestureStarted && !pinching_) {
      pinching_ = true;
      input.zoom("begin", c.x(), c.y());
    } else if (ends(pinch->state()) && pinching_) {
      pinching_ = false;
      input.zoom("end", c.x(), c.y());
    }
    event->accept(g);
  }
  if (QGesture* g = event->gesture(Qt::PanGesture)) {
    auto* pan = static_cast<QPanGesture*>(g);
    if (pan->state() == Qt::GestureStarted && !panning_) {
      panning_ = true;
      panOffset_ = {};
      input.pan("begin");
    }
    if (panning_) {
      // Qt reports the offset since the pan began, the router gets steps: offsets of 10 and 25
      // become 10 and 15. The last step goes out before "end".
      QPointF step = pan->offset() - panOffset_;
      panOffset_ = pan->offset();
      if (!step.isNull()) input.pan("update", step.x(), step.y());
      if (ends(pan->state())) {
        panning_ = false;
        input.pan("end");
      }
    }
    event->accept(g);
  }
  if (QGesture* g = event->gesture(FingerSwipeRecognizer::type())) {
    auto* swipe = static_cast<FingerSwipe*>(g);
    // A cancelled swipe sends nothing, unlike pinch and pan, which have a begin to close.
    if (swipe->state() == Qt::GestureFinished) input.swipe(swipe->start.x(), swipe->start.y(), swipe->offsetX);
    event->accept(g);
  }
  afterInput();
}

}  // namespace wk::qt
