/*
 * Stores vector primitives in a list and answers bounds and hit queries from it. The adding
 * methods return the shape itself so calls can be chained. Both queries reduce a primitive to its
 * bounding box, which leaves stroke width out.
 */
#include "platform/shape.h"

#include <algorithm>

namespace platform {

Shape& Shape::rect(double x, double y, double w, double h, std::optional<Fill> f, std::optional<Stroke> s) {
  primitives_.push_back({Kind::Rect, {{x, y}, {w, h}}, f, s});
  return *this;
}

Shape& Shape::line(double x1, double y1, double x2, double y2, Stroke s) {
  primitives_.push_back({Kind::Line, {{x1, y1}, {x2, y2}}, std::nullopt, s});
  return *this;
}

Shape& Shape::polygon(std::vector<Point> pts, std::optional<Fill> f, std::optional<Stroke> s) {
  primitives_.push_back({Kind::Polygon, std::move(pts), f, s});
  return *this;
}

Shape& Shape::ellipse(double cx, double cy, double rx, double ry, std::optional<Fill> f, std::optional<Stroke> s) {
  primitives_.push_back({Kind::Ellipse, {{cx, cy}, {rx, ry}}, f, s});
  return *this;
}

static Rect primitiveBounds(const Shape::Primitive& p) {
  switch (p.kind) {
    case Shape::Kind::Rect:
      return {p.points[0].x, p.points[0].y, p.points[1].x, p.points[1].y};
    case Shape::Kind::Ellipse:
      // Centre (50, 40) with radii 20 and 10 gives a box at (30, 30), 40 wide and 20 high.
      return {p.points[0].x - p.points[1].x, p.points[0].y - p.points[1].y, 2 * p.points[1].x, 2 * p.points[1].y};
    case Shape::Kind::Line:
    case Shape::Kind::Polygon: {
      if (p.points.empty()) return {};
      double l = p.points[0].x, t = p.points[0].y, r = l, b = t;
      for (const auto& pt : p.points) {
        l = std::min(l, pt.x);
        t = std::min(t, pt.y);
        r = std::max(r, pt.x);
        b = std::max(b, pt.y);
      }
      return {l, t, r - l, b - t};
    }
  }
  return {};
}

Rect Shape::contentBounds() const {
  Rect r;
  for (const auto& p : primitives_) {
    Rect b = primitiveBounds(p);
    if (b.width <= 0 && b.height <= 0 && !(p.kind == Kind::Line)) continue;
    // A line from (0, 5) to (10, 5) has no height, so when empty() reports its box it joins the
    // union as 10 by 0.001.
    if (b.empty()) b = {b.x, b.y, std::max(b.width, 0.001), std::max(b.height, 0.001)};
    r = r.united(b);
  }
  return r;
}

bool Shape::hitsContent(double px, double py) const {
  for (const auto& p : primitives_) {
    // Lines and outline-only primitives take no hits. A fill with alpha 0 still does, so an
    // invisible area can be hit.
    if (!p.fill) continue;
    if (primitiveBounds(p).contains(px, py)) return true;
  }
  return false;
}

std::shared_ptr<Shape> makeRect(double x, double y, double w, double h, Rgb color, double alpha,
                                std::optional<Shape::Stroke> outline) {
  auto s = std::make_shared<Shape>();
  s->rect(x, y, w, h, fill(color, alpha), outline);
  return s;
}

}  // namespace platform
