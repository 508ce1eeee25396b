#include "films/isobars.h"

#include <cmath>

namespace films {

using platform::Point;

std::vector<Segment> isoline(const Field& field, double level, platform::Rect area, double cell) {
  std::vector<Segment> out;
  int cols = static_cast<int>(std::ceil(area.width / cell));
  int rows = static_cast<int>(std::ceil(area.height / cell));
  std::vector<double> values(static_cast<std::size_t>((cols + 1) * (rows + 1)));
  auto at = [&](int i, int j) -> double& { return values[static_cast<std::size_t>(j * (cols + 1) + i)]; };
  for (int j = 0; j <= rows; ++j) {
    for (int i = 0; i <= cols; ++i) at(i, j) = field(area.x + i * cell, area.y + j * cell);
  }
  // Where the level crosses the edge between two corners.
  auto cross = [&](Point p, double vp, Point q, double vq) {
    double u = (level - vp) / (vq - vp);
    return Point{p.x + (q.x - p.x) * u, p.y + (q.y - p.y) * u};
  };
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < cols; ++i) {
      Point c[4] = {{area.x + i * cell, area.y + j * cell},
                    {area.x + (i + 1) * cell, area.y + j * cell},
                    {area.x + (i + 1) * cell, area.y + (j + 1) * cell},
                    {area.x + i * cell, area.y + (j + 1) * cell}};
      double v[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
      std::vector<Point> hits;
      for (int e = 0; e < 4; ++e) {
        int f = (e + 1) % 4;
        if ((v[e] < level) != (v[f] < level)) hits.push_back(cross(c[e], v[e], c[f], v[f]));
      }
      // Two crossings make one piece; four (a saddle) make two.
      for (std::size_t k = 0; k + 1 < hits.size(); k += 2) out.push_back({hits[k], hits[k + 1]});
    }
  }
  return out;
}

Point fieldExtreme(const Field& field, Point near, double sign, double radius) {
  Point best = near;
  double bestValue = sign * field(near.x, near.y);
  for (double dx = -radius; dx <= radius; dx += 1) {
    for (double dy = -radius; dy <= radius; dy += 1) {
      double v = sign * field(near.x + dx, near.y + dy);
      if (v > bestValue) {
        bestValue = v;
        best = {near.x + dx, near.y + dy};
      }
    }
  }
  return best;
}

Point surfaceWind(const Field& field, Point at, double scale) {
  const double d = 2;
  // Screen y grows downwards; work with y upwards, as on a map.
  double gx = (field(at.x + d, at.y) - field(at.x - d, at.y)) / (2 * d);
  double gy = -(field(at.x, at.y + d) - field(at.x, at.y - d)) / (2 * d);
  // The pressure force points down the gradient; the wind blows at right
  // angles to it (low on the left), less 40 degrees for the friction over land.
  double fx = -gx;
  double fy = -gy;
  const double turn = 50.0 * M_PI / 180;
  double wx = fx * std::cos(turn) + fy * std::sin(turn);
  double wy = -fx * std::sin(turn) + fy * std::cos(turn);
  return {wx * scale, -wy * scale};
}

}  // namespace films
