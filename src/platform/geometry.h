/*
 * Provides the plain point and rectangle values that layout and hit testing calculate with.
 */
#pragma once

#include <algorithm>

namespace platform {

struct Point {
  double x = 0;
  double y = 0;
};

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  bool operator==(const Rect&) const = default;
  // A rectangle flat in one direction only, such as a horizontal line, is not empty and still
  // counts in united.
  bool empty() const { return width <= 0 && height <= 0; }
  bool contains(double px, double py) const { return px >= x && py >= y && px <= x + width && py <= y + height; }
  double right() const { return x + width; }
  double bottom() const { return y + height; }
  Rect united(const Rect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    // Boxes 0,0,10,10 and 20,5,10,10 give 0,0,30,15.
    double l = std::min(x, o.x), t = std::min(y, o.y);
    double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
    return {l, t, r - l, b - t};
  }
};

// 24-bit RGB colour as the artwork writes it (0x335C95).
using Rgb = unsigned;

}  // namespace platform
