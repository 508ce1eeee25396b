#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/host.h"
#include "platform/image.h"
#include "platform/shape.h"

namespace platform {

// A 2-D affine map in the row-vector convention of the common 2-D APIs:
// a point (x, y) goes to (x m11 + y m21 + dx, x m12 + y m22 + dy).
struct Affine {
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;

  static Affine placement(double x, double y, double sx, double sy) { return {sx, 0, 0, sy, x, y}; }
  // A quarter turn clockwise on screen (y grows downwards), exact.
  static Affine quarterTurn() { return {0, 1, -1, 0, 0, 0}; }
  // This map first, then `outer`.
  Affine then(const Affine& o) const {
    return {m11 * o.m11 + m12 * o.m21, m11 * o.m12 + m12 * o.m22, m21 * o.m11 + m22 * o.m21,
            m21 * o.m12 + m22 * o.m22, dx * o.m11 + dy * o.m21 + o.dx, dx * o.m12 + dy * o.m22 + o.dy};
  }
};

// What a host's drawing surface offers the paint walk (PaintWalk). Calls are
// stateful, like the surfaces they stand for: the transform and opacity set
// last apply to what is drawn next, save/restore bracket them and the clip.
class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void save() = 0;
  virtual void restore() = 0;
  virtual void setTransform(const Affine& m) = 0;
  virtual void setOpacity(double opacity) = 0;
  // Narrows the clip to `r` in the current transform's coordinates.
  virtual void clipRect(const Rect& r) = 0;

  // An axis-aligned filled rectangle (x, y, width, height).
  virtual void fillRect(const Rect& r, const Shape::Fill& fill) = 0;
  virtual void strokeRect(const Rect& r, const Shape::Stroke& stroke) = 0;
  virtual void line(Point from, Point to, const Shape::Stroke& stroke) = 0;
  virtual void polygon(const std::vector<Point>& points, const Shape::Fill* fill, const Shape::Stroke* stroke) = 0;
  virtual void ellipse(Point centre, double rx, double ry, const Shape::Fill* fill, const Shape::Stroke* stroke) = 0;

  // Width of one line of text at the format's size, as the host's
  // measureText gives it, so that painting and layout agree.
  virtual double textWidth(const TextFormat& format, const std::string& line) = 0;
  // One line of text in the format's font, size and colour; (x, y) is the
  // top left of its line box in the current transform's coordinates.
  virtual void textLine(const TextFormat& format, double x, double y, const std::string& line) = 0;

  // A picture at its own size at (0, 0).
  virtual void picture(const ImagePtr& image) = 0;
  // The current picture of a film stream, scaled into (0, 0, width, height).
  virtual void film(int stream, double width, double height) = 0;
};

}  // namespace platform
