/*
 * Turns a few points into the parts of a weather front: a smooth line, the line with its marks,
 * and a band along it. unitNormal decides for both drawFront and bandBeside which side the heading
 * means, so marks and bands agree. Nothing is kept between calls.
 */
#include "films/front_lines.h"

#include <cmath>

namespace films {

using namespace platform;

namespace {

constexpr Rgb kWarmRed = 0xD2342A;
constexpr Rgb kColdBlue = 0x1F5FBF;

// Turns the direction from a to b by a right angle and flips it if it points against the heading:
// for a piece running right and heading (0, -1), (0, 1) becomes (0, -1). Coinciding points give
// (0, 0) instead of dividing by zero.
Point unitNormal(Point a, Point b, Point heading) {
  double dx = b.x - a.x;
  double dy = b.y - a.y;
  double len = std::hypot(dx, dy);
  if (len <= 0) return {0, 0};
  Point n{-dy / len, dx / len};
  if (n.x * heading.x + n.y * heading.y < 0) n = {-n.x, -n.y};
  return n;
}

}  // namespace

std::vector<Point> smoothLine(const std::vector<Point>& p, int perLeg) {
  if (p.size() < 3) return p;
  std::vector<Point> out;
  // Repeats the end points, so the first and last legs also have four points to blend.
  auto at = [&](int i) { return p[static_cast<std::size_t>(std::clamp<int>(i, 0, static_cast<int>(p.size()) - 1))]; };
  for (int i = 0; i + 1 < static_cast<int>(p.size()); ++i) {
    Point p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    for (int k = 0; k < perLeg; ++k) {
      // u stops short of 1, as the joint is the next leg's first sample and would otherwise come
      // twice. Four points with perLeg 12 give 3 * 12 + 1 = 37.
      double u = static_cast<double>(k) / perLeg;
      double u2 = u * u, u3 = u2 * u;
      auto blend = [&](double a, double b, double c, double d) {
        return 0.5 * (2 * b + (-a + c) * u + (2 * a - 5 * b + 4 * c - d) * u2 + (-a + 3 * b - 3 * c + d) * u3);
      };
      out.push_back({blend(p0.x, p1.x, p2.x, p3.x), blend(p0.y, p1.y, p2.y, p3.y)});
    }
  }
  out.push_back(p.back());
  return out;
}

void drawFront(Shape& s, const std::vector<Point>& line, FrontKind kind, Point heading, double drawn, double alpha) {
  if (line.size() < 2 || drawn <= 0) return;
  Rgb colour = kind == FrontKind::Warm ? kWarmRed : kColdBlue;
  double total = 0;
  for (std::size_t i = 1; i < line.size(); ++i) total += std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
  double limit = total * std::min(1.0, drawn);
  const double spacing = 34;
  const double size = 9;
  double walked = 0;
  double nextMark = spacing * 0.5;
  for (std::size_t i = 1; i < line.size() && walked < limit; ++i) {
    Point a = line[i - 1];
    Point b = line[i];
    double len = std::hypot(b.x - a.x, b.y - a.y);
    if (len <= 0) continue;
    double use = std::min(len, limit - walked);
    Point end{a.x + (b.x - a.x) * use / len, a.y + (b.y - a.y) * use / len};
    s.line(a.x, a.y, end.x, end.y, stroke(colour, 3.5, alpha));
    Point n = unitNormal(a, b, heading);
    Point along{(b.x - a.x) / len, (b.y - a.y) / len};
    // A mark appears once the line reaches its far edge: with 100 pixels drawn, those at 17, 51
    // and 85 fit. On short pieces d can be negative, which sets the mark back along the current
    // direction.
    while (nextMark + size <= walked + use) {
      double d = nextMark - walked;
      Point c{a.x + along.x * d, a.y + along.y * d};
      if (kind == FrontKind::Cold) {
        s.polygon({{c.x - along.x * size, c.y - along.y * size},
                   {c.x + along.x * size, c.y + along.y * size},
                   {c.x + n.x * size * 1.3, c.y + n.y * size * 1.3}},
                  fill(colour, alpha));
      } else {
        std::vector<Point> half;
        for (int k = 0; k <= 10; ++k) {
          double ang = M_PI * k / 10;
          half.push_back({c.x + along.x * size * std::cos(ang) + n.x * size * std::sin(ang),
                          c.y + along.y * size * std::cos(ang) + n.y * size * std::sin(ang)});
        }
        s.polygon(half, fill(colour, alpha));
      }
      nextMark += spacing;
    }
    walked += len;
  }
}

std::vector<Point> bandBeside(const std::vector<Point>& line, Point heading, double from, double to, Taper taper) {
  std::vector<Point> near;
  std::vector<Point> far;
  for (std::size_t i = 0; i < line.size(); ++i) {
    Point a = line[i == 0 ? 0 : i - 1];
    Point b = line[i == 0 ? 1 : i];
    Point n = unitNormal(a, b, heading);
    double f = line.size() > 1 ? static_cast<double>(i) / static_cast<double>(line.size() - 1) : 0;
    // With `to` at 40, a tapered band reaches 10 pixels out at its ends and 40 in the middle.
    double width = taper == Taper::Ends ? 0.25 + 0.75 * std::sin(M_PI * f) : 1;
    near.push_back({line[i].x + n.x * from * width, line[i].y + n.y * from * width});
    far.push_back({line[i].x + n.x * to * width, line[i].y + n.y * to * width});
  }
  // The far side is added backwards, so the outline returns along it instead of jumping across the
  // band.
  near.insert(near.end(), far.rbegin(), far.rend());
  return near;
}

}  // namespace films
