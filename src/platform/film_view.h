#pragma once

#include "platform/display_object.h"

namespace platform {

// Shows the current picture of a film stream of the host.
class FilmView : public DisplayObject {
 public:
  FilmView(int streamId, double w, double h) : stream(streamId), viewWidth(w), viewHeight(h) { mouseEnabled = false; }
  int stream;
  double viewWidth;
  double viewHeight;
  Rect contentBounds() const override { return {0, 0, viewWidth, viewHeight}; }
  bool hitsContent(double px, double py) const override { return contentBounds().contains(px, py); }
};

}  // namespace platform
