#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// An RGBA picture, 8 bits per channel, rows top to bottom, not premultiplied.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
  std::uint8_t* pixel(int px, int py) { return &rgba[(static_cast<std::size_t>(py) * width + px) * 4]; }
  const std::uint8_t* pixel(int px, int py) const { return &rgba[(static_cast<std::size_t>(py) * width + px) * 4]; }
};

using ImagePtr = std::shared_ptr<const Image>;

}  // namespace platform
