/*
 * Recognises a one-finger flick from raw touch events. A touch with one point starts tracking,
 * updates only keep it alive or cancel it, and the release decides by time, distance and
 * direction. The gesture object carries the state between events, and reset clears it for the next
 * touch.
 */
#include "host_qt/finger_swipe.h"

#include <QTouchEvent>
#include <QWidget>
#include <cmath>

namespace wk::qt {

Qt::GestureType FingerSwipeRecognizer::type() {
  // The static makes registration happen once; every later call returns the same type. Qt takes
  // ownership of the recognizer.
  static Qt::GestureType registered = QGestureRecognizer::registerRecognizer(new FingerSwipeRecognizer);
  return registered;
}

QGesture* FingerSwipeRecognizer::create(QObject* target) {
  // Without this attribute Qt does not deliver touch events to the widget, and recognize would
  // never see a TouchBegin.
  if (auto* widget = qobject_cast<QWidget*>(target)) widget->setAttribute(Qt::WA_AcceptTouchEvents);
  return new FingerSwipe;
}

QGestureRecognizer::Result FingerSwipeRecognizer::recognize(QGesture* state, QObject*, QEvent* event) {
  auto* swipe = static_cast<FingerSwipe*>(state);
  switch (event->type()) {
    case QEvent::TouchBegin: {
      auto* touch = static_cast<QTouchEvent*>(event);
      if (touch->points().size() != 1) return Ignore;
      swipe->tracking = true;
      swipe->start = touch->points().first().position();
      swipe->since.start();
      return MayBeGesture;
    }
    case QEvent::TouchUpdate: {
      auto* touch = static_cast<QTouchEvent*>(event);
      if (!swipe->tracking) return Ignore;
      // A second finger makes it a pinch or a pan.
      if (touch->points().size() > 1) return CancelGesture;
      return MayBeGesture;
    }
    case QEvent::TouchEnd: {
      auto* touch = static_cast<QTouchEvent*>(event);
      if (!swipe->tracking || touch->points().size() != 1) return CancelGesture;
      QPointF moved = touch->points().first().position() - swipe->start;
      double dx = moved.x();
      double dy = moved.y();
      bool quick = swipe->since.elapsed() <= kMaxMs;
      bool far = std::max(std::abs(dx), std::abs(dy)) >= kMinDistance;
      if (!quick || !far) return CancelGesture;
      // The longer axis wins and the other offset stays 0: a move of (-80, 30) gives offsetX -1
      // and offsetY 0. Equal lengths count as vertical.
      bool horizontal = std::abs(dx) > std::abs(dy);
      swipe->offsetX = horizontal ? (dx < 0 ? -1 : 1) : 0;
      swipe->offsetY = horizontal ? 0 : (dy < 0 ? -1 : 1);
      // Qt uses the hot spot, in global coordinates, to find the widget under the gesture.
      swipe->setHotSpot(touch->points().first().globalPressPosition());
      return FinishGesture;
    }
    case QEvent::TouchCancel:
      return swipe->tracking ? CancelGesture : Ignore;
    default:
      return Ignore;
  }
}

void FingerSwipeRecognizer::reset(QGesture* state) {
  auto* swipe = static_cast<FingerSwipe*>(state);
  swipe->tracking = false;
  swipe->start = {};
  swipe->offsetX = 0;
  swipe->offsetY = 0;
  QGestureRecognizer::reset(state);
}

}  // namespace wk::qt
