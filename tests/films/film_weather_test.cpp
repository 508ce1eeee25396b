// The weather the drawn films show must be right: the wind's turn in the
// northern hemisphere, isobars where the pressure has their value, and the
// front marks on the side towards which each front moves.
#include <gtest/gtest.h>

#include <cmath>

#include "films/front_lines.h"
#include "films/isobars.h"

namespace {

using films::FrontKind;
using platform::Point;
using platform::Shape;

constexpr Point kCentre{300, 200};

// Screen coordinates grow downwards: north is -y.
films::Field system(double depth) {
  return [depth](double x, double y) {
    double dx = x - kCentre.x;
    double dy = y - kCentre.y;
    return 1013 + depth * std::exp(-(dx * dx + dy * dy) / (2 * 120.0 * 120.0));
  };
}

struct Spin {
  const char* name;
  double depth;      // negative: a low
  double turn;       // +1 anticlockwise as seen on the map, -1 clockwise
  double crossing;   // +1 inwards, -1 outwards
};

TEST(FilmWeather, WindTurnsAroundLowsAndHighsAsInTheNorthernHemisphere) {
  const Spin spins[] = {{"low", -20, 1, 1}, {"high", 20, -1, -1}};
  const Point offsets[] = {{80, 0}, {0, -80}, {-80, 0}, {0, 80}, {57, 57}};
  for (const auto& spin : spins) {
    auto field = system(spin.depth);
    for (const auto& o : offsets) {
      Point at{kCentre.x + o.x, kCentre.y + o.y};
      Point w = films::surfaceWind(field, at, 1000);
      // In map terms (north up) the radius and the wind.
      double rx = o.x, ry = -o.y, wx = w.x, wy = -w.y;
      double r = std::hypot(rx, ry), speed = std::hypot(wx, wy);
      ASSERT_GT(speed, 0) << spin.name;
      double tangential = (rx * wy - ry * wx) / (r * speed);  // > 0 anticlockwise
      double radial = -(rx * wx + ry * wy) / (r * speed);      // > 0 inwards
      EXPECT_GT(tangential * spin.turn, 0.6) << spin.name << " at " << o.x << "," << o.y;
      EXPECT_GT(radial * spin.crossing, 0.4) << spin.name << " at " << o.x << "," << o.y;
      // Friction turns it across the isobars by some 40 degrees, not more.
      EXPECT_NEAR(std::atan2(radial * spin.crossing, tangential * spin.turn) * 180 / M_PI, 40, 2) << spin.name;
    }
  }
}

TEST(FilmWeather, IsobarsLieWhereThePressureHasTheirValue) {
  auto field = system(-20);
  const double levels[] = {995, 1000, 1005, 1010};
  for (double level : levels) {
    auto segments = films::isoline(field, level, {0, 0, 640, 480}, 8);
    ASSERT_FALSE(segments.empty()) << level;
    int quadrants[4] = {};
    for (const auto& s : segments) {
      for (Point p : {s.a, s.b}) EXPECT_NEAR(field(p.x, p.y), level, 0.15) << level;
      quadrants[(s.a.x > kCentre.x ? 1 : 0) + (s.a.y > kCentre.y ? 2 : 0)]++;
    }
    // A closed ring around the low, not a piece of one.
    for (int q : quadrants) EXPECT_GT(q, 0) << level;
  }
  EXPECT_TRUE(films::isoline(field, 990, {0, 0, 640, 480}, 8).empty()) << "deeper than the low";
}

struct Marks {
  int count = 0;
  bool allAhead = true;
  std::size_t corners = 0;
  platform::Rgb colour = 0;
};

// A front along y = 200 from west to east; its marks are the shape's polygons.
Marks marksOf(FrontKind kind, Point heading) {
  Shape s;
  films::drawFront(s, films::smoothLine({{100, 200}, {300, 200}, {500, 200}}), kind, heading);
  Marks m;
  for (const auto& prim : s.primitives()) {
    if (prim.kind != Shape::Kind::Polygon) continue;
    ++m.count;
    m.corners = prim.points.size();
    m.colour = prim.fill->color;
    for (const auto& p : prim.points) {
      double ahead = (p.y - 200) * (heading.y > 0 ? 1 : -1);
      if (ahead < -1e-6) m.allAhead = false;
    }
  }
  return m;
}

TEST(FilmWeather, FrontMarksPointWhereTheFrontGoes) {
  struct Case {
    FrontKind kind;
    Point heading;
    std::size_t corners;  // triangles for cold fronts, semicircles for warm ones
    bool red;
  };
  const Case cases[] = {{FrontKind::Cold, {0.3, 1}, 3, false},
                        {FrontKind::Cold, {0.3, -1}, 3, false},
                        {FrontKind::Warm, {-0.2, -1}, 11, true},
                        {FrontKind::Warm, {0, 1}, 11, true}};
  for (const auto& c : cases) {
    Marks m = marksOf(c.kind, c.heading);
    EXPECT_GE(m.count, 8);
    EXPECT_TRUE(m.allAhead) << "heading " << c.heading.x << "," << c.heading.y;
    EXPECT_EQ(m.corners, c.corners);
    bool red = ((m.colour >> 16) & 0xFF) > (m.colour & 0xFF);
    EXPECT_EQ(red, c.red);
  }
}

TEST(FilmWeather, AFrontDrawnInPartHasMarksOnlyAlongThatPart) {
  Shape half;
  films::drawFront(half, films::smoothLine({{100, 200}, {300, 200}, {500, 200}}), FrontKind::Cold, {0, 1}, 0.5);
  for (const auto& prim : half.primitives()) {
    for (const auto& p : prim.points) EXPECT_LE(p.x, 300 + 1e-6);
  }
  Shape none;
  films::drawFront(none, films::smoothLine({{100, 200}, {300, 200}, {500, 200}}), FrontKind::Warm, {0, 1}, 0);
  EXPECT_TRUE(none.primitives().empty());
}

}  // namespace
