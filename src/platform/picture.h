#pragma once

#include "platform/display_object.h"
#include "platform/image.h"

namespace platform {

// A bitmap shown at its own size (scaled with the object).
class Picture : public DisplayObject {
 public:
  explicit Picture(ImagePtr img = nullptr) : image(std::move(img)) { mouseEnabled = false; }
  ImagePtr image;
  Rect contentBounds() const override {
    return image ? Rect{0, 0, static_cast<double>(image->width), static_cast<double>(image->height)} : Rect{};
  }
  bool hitsContent(double px, double py) const override { return image && contentBounds().contains(px, py); }
};

}  // namespace platform
