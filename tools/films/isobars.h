#pragma once

#include <functional>
#include <vector>

#include "platform/geometry.h"

namespace films {

// A pressure field over the picture, in hPa at a pixel.
using Field = std::function<double(double x, double y)>;

struct Segment {
  platform::Point a;
  platform::Point b;
};

// The line where `field` equals `level`, as short segments found cell by
// cell (marching squares) over `area`.
std::vector<Segment> isoline(const Field& field, double level, platform::Rect area, double cell);

// The highest (sign 1) or lowest (sign -1) point of `field` within
// `radius` pixels of `near`: where two systems pull at each other, their
// centres are not where either alone would lie.
platform::Point fieldExtreme(const Field& field, platform::Point near, double sign, double radius = 60);

// The wind a pressure field drives near the ground in the northern
// hemisphere, in pixels per second: along the isobars with the low on its
// left, turned about 40 degrees towards the low by the friction over land, faster where
// the isobars crowd.
platform::Point surfaceWind(const Field& field, platform::Point at, double scale);

}  // namespace films
