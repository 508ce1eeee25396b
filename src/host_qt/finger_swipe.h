#pragma once

#include <QElapsedTimer>
#include <QGesture>
#include <QGestureRecognizer>
#include <QPointF>

#include "platform/gesture_thresholds.h"

namespace wk::qt {

// A quick one-finger flick. Qt's own swipe gesture wants three fingers; the
// course turns its pages with one, as tablets do.
class FingerSwipe : public QGesture {
  Q_OBJECT

 public:
  explicit FingerSwipe(QObject* parent = nullptr) : QGesture(parent) {}

  // Where the finger came down, in the widget's coordinates.
  QPointF start;
  // -1 to the left, 1 to the right, 0 for a vertical flick.
  double offsetX = 0;
  double offsetY = 0;

 private:
  friend class FingerSwipeRecognizer;
  bool tracking = false;
  QElapsedTimer since;
};

class FingerSwipeRecognizer : public QGestureRecognizer {
 public:
  static constexpr double kMinDistance = platform::gestures::kSwipeMinDistance;
  static constexpr qint64 kMaxMs = static_cast<qint64>(platform::gestures::kSwipeMaxMs);

  // The gesture type, registered with Qt on first use.
  static Qt::GestureType type();

  QGesture* create(QObject* target) override;
  Result recognize(QGesture* state, QObject* watched, QEvent* event) override;
  void reset(QGesture* state) override;
};

}  // namespace wk::qt
