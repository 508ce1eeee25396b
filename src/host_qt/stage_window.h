#pragma once

#include <QElapsedTimer>
#include <QPointF>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "platform/input_router.h"

class QGestureEvent;
class QTouchEvent;

namespace platform {
class AccessibilitySource;
class Runtime;
}

namespace wk::qt {

class TreePainter;

// The app's window. It drives the runtime's frame tick at the course frame
// rate and its timers when due, paints the display tree when it changed,
// and passes mouse, keyboard, touch and gesture input to the input router:
// a touch's first finger acts as the pointer, Qt's pinch and pan and a
// one-finger swipe become the stage's gesture events.
class StageWindow : public QWidget {
  Q_OBJECT

 public:
  StageWindow(platform::Runtime& runtime, TreePainter& painter, QWidget* parent = nullptr);
  ~StageWindow() override;

  // Starts the frame clock.
  void start();
  // A picture outside the tree (a film frame) changed: paint at the next
  // frame even if the tree did not.
  void markDirty() { dirty_ = true; }
  // Paints every frame and quits after the n-th painted one (0: never).
  void setQuitAfterFrames(long frames) { quitAfter_ = frames; }
  long paintedFrames() const { return painted_; }

  // Told the new size before the runtime hears of the resize.
  std::function<void(int w, int h)> resized;
  // Told once, right after the first picture went out.
  std::function<void()> firstFramePainted;

  // One frame of work, as the frame clock runs it.
  void frame();
  // What screen readers are told about the course; null before it starts.
  platform::AccessibilitySource* accessibilitySource() const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void touch(QTouchEvent* event);
  void gesture(QGestureEvent* event);
  void pinchStep(QTouchEvent* event);
  void tapEnded(QPointF at);
  void afterInput();
  void armTimers();
  void updateCursor();

  platform::Runtime& runtime_;
  TreePainter& painter_;
  QTimer frameTimer_;
  QTimer dueTimer_;
  QElapsedTimer clock_;
  double nextFrameAt_ = 0;
  std::uint64_t shown_ = 0;
  bool dirty_ = true;
  long painted_ = 0;
  long quitAfter_ = 0;
  bool pendingDoubleTap_ = false;
  bool handCursor_ = false;

  // Touch: the finger that acts as the pointer, and the last tap for
  // double taps.
  int primary_ = -1;
  bool touching_ = false;
  QPointF pressedAt_;
  bool tapMoved_ = false;
  QPointF lastTapAt_;
  QElapsedTimer lastTap_;
  // Gestures: whether a pinch runs and the fingers' last spread; where the
  // running pan stood at its last report.
  bool pinching_ = false;
  bool panning_ = false;
  double spread_ = -1;
  QPointF panOffset_;
};

}  // namespace wk::qt
