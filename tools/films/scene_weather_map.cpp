// A weather map being drawn: the stations report their air pressure, the
// isobars are drawn through the values, the high and the low are marked and
// the fronts drawn from the low.
#include <algorithm>
#include <cmath>
#include <string>

#include "films/europe_map.h"
#include "films/film_scenes.h"
#include "films/front_lines.h"
#include "films/isobars.h"
#include "films/scene_kit.h"

namespace films {

using namespace platform;

namespace {

// Degrees, with west negative. No pressure is stored here: drawStations reads it from pressureAt
// at the station's place.
struct Station {
  double lon;
  double lat;
};
const Station kStations[] = {{-6.3, 53.3}, {-3.2, 55.95}, {-0.1, 51.5}, {-4.5, 48.4}, {-1.6, 47.2}, {-0.6, 44.8},
                             {-2.9, 43.3}, {2.35, 48.85}, {4.8, 45.8},  {5.4, 43.3},  {4.35, 50.85}, {4.9, 52.4},
                             {8.7, 50.1},  {8.5, 47.4},  {9.2, 45.5},   {12.3, 45.4}, {10.0, 53.55}, {12.6, 55.7},
                             {12.0, 57.7}, {13.4, 52.5}, {12.4, 51.3},  {11.6, 48.1}, {14.4, 50.1},  {16.4, 48.2},
                             {19.0, 47.5}, {19.9, 50.1}, {21.0, 52.2},  {18.6, 54.35}};

// These centre the pressure field and start the search for its extremes. The low's also anchors
// both fronts, so moving it moves fronts and troughs along with the isobars.
const Point kLowGuess = mapPoint(5, 56.5);
const Point kHighGuess = mapPoint(-4, 46.8);

// The fronts as they leave the low, in pixels from the low's first guess.
const std::vector<Point>& warmFront() {
  // Built on the first call and then shared: pressureAt lays its trough along the same line that
  // is drawn as the front, so the isobars bend just where the front runs.
  static const std::vector<Point> line = smoothLine({{kLowGuess.x + 14, kLowGuess.y + 8}, {kLowGuess.x + 90, kLowGuess.y + 40},
                                                     {kLowGuess.x + 150, kLowGuess.y + 100}, {kLowGuess.x + 175, kLowGuess.y + 180}});
  return line;
}
const std::vector<Point>& coldFront() {
  static const std::vector<Point> line =
      smoothLine({{kLowGuess.x + 6, kLowGuess.y + 18}, {kLowGuess.x - 20, kLowGuess.y + 90}, {kLowGuess.x - 70, kLowGuess.y + 170},
                  {kLowGuess.x - 140, kLowGuess.y + 250}, {kLowGuess.x - 220, kLowGuess.y + 310}});
  return line;
}

// Finds the nearest point of each leg by projection, held to the leg's ends. For a leg from (0, 0)
// to (10, 0) and the point (13, 4), u is 1.3, cut to 1, and the distance is 5. Neighbouring points
// must differ, as their squared distance is the divisor.
double distanceTo(const std::vector<Point>& line, double x, double y) {
  double best = 1e9;
  for (std::size_t i = 1; i < line.size(); ++i) {
    Point a = line[i - 1];
    Point b = line[i];
    double dx = b.x - a.x;
    double dy = b.y - a.y;
    double u = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    best = std::min(best, std::hypot(x - a.x - u * dx, y - a.y - u * dy));
  }
  return best;
}

double pressureAt(double x, double y) {
  // A bell curve: 1 at the centre, about 0.61 at a distance of `spread`.
  auto bump = [&](Point c, double spread) {
    double dx = x - c.x;
    double dy = y - c.y;
    return std::exp(-(dx * dx + dy * dy) / (2 * spread * spread));
  };
  // Each front lies in a trough, so the isobars bend sharply where they
  // cross it, pointing away from the low.
  double d = std::min(distanceTo(warmFront(), x, y), distanceTo(coldFront(), x, y));
  // The plain exponential has a crease at d = 0, which a bell curve would smooth away; 22 pixels
  // off the front it is down to 37 percent. On the front the trough is 3.5 deep at the low's
  // centre and fades towards 1.4 far from it.
  double trough = 3.5 * std::exp(-d / 22) * (0.4 + 0.6 * bump(kLowGuess, 260));
  // The terms overlap, so the true extremes lie somewhat off the two guesses; weatherMapScene
  // searches for them.
  return 1013 - 24 * bump(kLowGuess, 170) + 17 * bump(kHighGuess, 210) - trough;
}

std::string hPa(double value) { return std::to_string(static_cast<int>(std::lround(value))); }

void drawStations(Container& root, double t, Cut cut) {
  double fade = cut == Cut::Chapter ? 1 - 0.45 * ease(phase(t, 7.2, 8.0)) : 1 - 0.7 * ease(phase(t, 6.6, 7.4));
  auto dots = addShape(root);
  for (std::size_t i = 0; i < std::size(kStations); ++i) {
    double at = kSceneStart + 0.08 * static_cast<double>(i);
    double shown = ease(phase(t, at, at + 0.3)) * fade;
    if (shown <= 0) continue;
    Point p = mapPoint(kStations[i].lon, kStations[i].lat);
    dots->ellipse(p.x, p.y, 4.5, 4.5, fill(0xFFFFFF, shown), stroke(0x1F2A36, 1.5, shown));
    auto value = addText(root, hPa(pressureAt(p.x, p.y)), 12, 0x1F2A36, p.x + 6, p.y - 15, true, Align::Left, shown);
    // Left of its station where it would run off the picture.
    if (value->x + value->textWidth() > kWidth - 4) value->x = p.x - 6 - value->textWidth();
  }
}

constexpr int kLowestIsobar = 992;
constexpr int kIsobars = 10;

// The field does not change, so its isobars are found once.
const std::vector<Segment>& isobar(int index) {
  // The first call computes all the lines, later ones only look them up. This holds as long as
  // pressureAt depends on nothing but the place. The index is not checked and must be below
  // kIsobars.
  static const std::vector<std::vector<Segment>> all = [] {
    std::vector<std::vector<Segment>> lines;
    for (int i = 0; i < kIsobars; ++i) lines.push_back(isoline(pressureAt, kLowestIsobar + 4 * i, {0, 0, kWidth, kHeight}, 6));
    return lines;
  }();
  return all[static_cast<std::size_t>(index)];
}

void drawIsobars(Container& root, double t) {
  auto lines = addShape(root);
  for (int index = 0; index < kIsobars; ++index) {
    // Each isobar is drawn from west to east, one after the other.
    double start = 3.6 + 0.28 * index;
    // An x position up to which the line is shown. The starts overlap: the first line runs from
    // 3.6 to 5.0, the second from 3.88, the last from 6.12 to 7.52.
    double reach = kWidth * ease(phase(t, start, start + 1.4));
    if (reach <= 0) continue;
    for (const auto& s : isobar(index)) {
      // Tests the eastern end, so a segment appears only once it is wholly passed. Going by x
      // rather than by count, this needs no order among the segments.
      if (std::max(s.a.x, s.b.x) > reach) continue;
      lines->line(s.a.x, s.a.y, s.b.x, s.b.y, stroke(0x34495E, 1.8));
    }
  }
}

}  // namespace

void weatherMapScene(Container& root, double t, Cut cut) {
  drawEurope(root, Cities::Hidden);
  drawStations(root, t, cut);
  drawIsobars(root, t);

  double marked = ease(phase(t, 6.8, 7.3));
  // Searched once, as the field is the same in every frame; the sign picks the lowest or the
  // highest point.
  static const Point low = fieldExtreme(pressureAt, kLowGuess, -1);
  static const Point high = fieldExtreme(pressureAt, kHighGuess, 1);
  addText(root, "T", 40, 0xC8432B, low.x, low.y - 22, true, Align::Centre, marked);
  addText(root, "H", 40, 0x2F6DB5, high.x, high.y - 22, true, Align::Centre, marked);

  double drawn = ease(phase(t, 7.3, 8.4));
  auto fronts = addShape(root);
  // y grows downwards, so the warm front's marks point right and up, the cold front's right and
  // down.
  drawFront(*fronts, warmFront(), FrontKind::Warm, {1, -0.45}, drawn);
  drawFront(*fronts, coldFront(), FrontKind::Cold, {1, 0.35}, drawn);

  if (cut == Cut::Gallery) {
    // The weather to go with it: sun under the high, rain at the fronts.
    double icons = ease(phase(t, 8.2, 8.8));
    if (icons > 0) {
      auto sun = addShape(root);
      Point s = mapPoint(1, 44.2);
      for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        sun->line(s.x + 15 * std::cos(a), s.y + 15 * std::sin(a), s.x + 22 * std::cos(a), s.y + 22 * std::sin(a),
                  stroke(0xF2B705, 3, icons));
      }
      sun->ellipse(s.x, s.y, 11, 11, fill(0xF7C531, icons));
      Point r = mapPoint(10.5, 53.2);
      // The point is the middle of the cloud's flat base, so the drops start 4 pixels below it.
      heapCloud(root, r.x, r.y, 54, 26, 0.5, icons);
      auto drops = addShape(root);
      for (int i = 0; i < 4; ++i) {
        drops->line(r.x - 15 + i * 10, r.y + 4, r.x - 19 + i * 10, r.y + 14, stroke(0x2F6DB5, 2.5, icons));
      }
    }
  }
  // Comes last so that the band lies over the map and its lines.
  caption(root, cut == Cut::Chapter ? "Aus vielen Messwerten wird eine Karte." : "Isobaren, Hoch und Tief, Fronten: die Wetterkarte.",
          ease(phase(t, 8.6, 9.2)));
}

}  // namespace films
