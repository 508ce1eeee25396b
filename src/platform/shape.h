#pragma once

#include <optional>
#include <vector>

#include "platform/display_object.h"

namespace platform {

// Vector content: filled rectangles with outline and alpha, lines, polygons
// (triangles) and ellipses, drawn in the order they were added.
class Shape : public DisplayObject {
 public:
  struct Stroke {
    Rgb color = 0;
    double width = 1;
    double alpha = 1;
  };
  struct Fill {
    Rgb color = 0;
    double alpha = 1;
  };
  enum class Kind { Rect, Line, Polygon, Ellipse };
  struct Primitive {
    Kind kind = Kind::Rect;
    std::vector<Point> points;  // rect: top-left and size; ellipse: centre and radii
    std::optional<Fill> fill;
    std::optional<Stroke> stroke;
  };

  Shape() { mouseEnabled = false; }

  Shape& rect(double x, double y, double w, double h, std::optional<Fill> fill, std::optional<Stroke> stroke = {});
  Shape& line(double x1, double y1, double x2, double y2, Stroke stroke);
  Shape& polygon(std::vector<Point> pts, std::optional<Fill> fill, std::optional<Stroke> stroke = {});
  Shape& ellipse(double cx, double cy, double rx, double ry, std::optional<Fill> fill, std::optional<Stroke> stroke = {});
  void clear() { primitives_.clear(); }

  const std::vector<Primitive>& primitives() const { return primitives_; }
  Rect contentBounds() const override;
  bool hitsContent(double px, double py) const override;

 private:
  std::vector<Primitive> primitives_;
};

inline Shape::Fill fill(Rgb c, double a = 1) { return {c, a}; }
inline Shape::Stroke stroke(Rgb c, double w = 1, double a = 1) { return {c, w, a}; }

// A filled rectangle as a ready object, the most common piece of artwork.
std::shared_ptr<Shape> makeRect(double x, double y, double w, double h, Rgb color, double alpha = 1,
                                std::optional<Shape::Stroke> outline = {});

}  // namespace platform
