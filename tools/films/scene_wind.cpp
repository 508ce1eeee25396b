// Wind blows from high to low pressure, but not straight: in the northern
// hemisphere it is deflected to the right, so it turns clockwise out of the
// high and spirals anticlockwise into the low.
#include <cmath>
#include <string>

#include "films/film_scenes.h"
#include "films/isobars.h"
#include "films/scene_kit.h"

namespace films {

using namespace platform;

namespace {

constexpr Point kHigh{175, 250};
constexpr Point kLow{470, 235};
constexpr double kSpread = 150;

double pressure(double x, double y) {
  auto bump = [](double x0, double y0, double x1, double y1) {
    double dx = x0 - x1;
    double dy = y0 - y1;
    return std::exp(-(dx * dx + dy * dy) / (2 * kSpread * kSpread));
  };
  return 1013 + 22 * bump(x, y, kHigh.x, kHigh.y) - 26 * bump(x, y, kLow.x, kLow.y);
}

// A cheap, repeatable scatter for the parcels' starting points.
double scatter(int i, int salt) {
  double v = std::sin(i * 12.9898 + salt * 78.233) * 43758.5453;
  return v - std::floor(v);
}

constexpr double kWindScale = 1600;
constexpr double kStep = 1.0 / kFrameRate;

const Point& highCentre() {
  static const Point p = fieldExtreme(pressure, kHigh, 1);
  return p;
}
const Point& lowCentre() {
  static const Point p = fieldExtreme(pressure, kLow, -1);
  return p;
}

bool arrived(Point p) { return std::hypot(p.x - lowCentre().x, p.y - lowCentre().y) < 20; }

// Where a parcel let go at `from` is after `seconds`, and where it was a
// moment before, for its tail.
struct Track {
  Point now;
  Point before;
  bool arrived;
};
Track follow(Point from, double seconds) {
  constexpr int kTail = 4;
  Point recent[kTail + 1];
  for (auto& r : recent) r = from;
  int steps = static_cast<int>(seconds / kStep);
  for (int k = 0; k < steps; ++k) {
    Point p = recent[k % (kTail + 1)];
    Point w = surfaceWind(pressure, p, kWindScale);
    Point next{p.x + w.x * kStep, p.y + w.y * kStep};
    if (arrived(next)) return {p, recent[(k + 1) % (kTail + 1)], true};
    recent[(k + 1) % (kTail + 1)] = next;
  }
  return {recent[steps % (kTail + 1)], recent[(steps + 1) % (kTail + 1)], false};
}

void drawIsobars(Container& root, double shown) {
  auto lines = addShape(root);
  lines->alpha = shown;
  Field field = pressure;
  for (int level = 992; level <= 1028; level += 4) {
    if (level == 1012) continue;  // between the two systems it would only cross the picture
    for (const auto& s : isoline(field, level, {0, 0, kWidth, kHeight}, 8)) {
      lines->line(s.a.x, s.a.y, s.b.x, s.b.y, stroke(0x5D7186, 1.6));
    }
  }
}

void drawCentres(Container& root, double shown) {
  const Point& h = highCentre();
  const Point& l = lowCentre();
  addText(root, "H", 44, 0x2F6DB5, h.x, h.y - 28, true, Align::Centre, shown);
  addText(root, "Hoch", 15, 0x2F6DB5, h.x, h.y + 22, true, Align::Centre, shown);
  addText(root, "T", 44, 0xC8432B, l.x, l.y - 28, true, Align::Centre, shown);
  addText(root, "Tief", 15, 0xC8432B, l.x, l.y + 22, true, Align::Centre, shown);
}

void drawParcels(Container& root, double t, int count) {
  constexpr double kLife = 4.0;
  auto parcels = addShape(root);
  for (int i = 0; i < count; ++i) {
    double offset = kLife * i / count;
    // Several generations, so that the stream never runs dry.
    for (int gen = 0; gen < 3; ++gen) {
      double born = kSceneStart + 0.6 + offset + gen * kLife - kLife;
      double age = t - born;
      if (age <= 0 || age > kLife) continue;
      double a = scatter(i, gen) * 2 * M_PI;
      double r = 35 + 55 * scatter(i, gen + 7);
      Track track = follow({highCentre().x + r * std::cos(a), highCentre().y + r * std::sin(a)}, age);
      double fade = std::min({1.0, age * 3, (kLife - age) * 3});
      if (track.arrived) fade = std::min(fade, 0.4);
      if (t - kSceneStart < 1.0) fade *= phase(t, kSceneStart + 0.6, kSceneStart + 1.0);
      arrow(*parcels, track.before, track.now, 0x1F4E86, 2.5, fade);
    }
  }
}

// One parcel picked out, with its whole way and the straight line it would
// take without the earth's turning.
void drawOneParcel(Container& root, double t) {
  const Point& low = lowCentre();
  Point start{highCentre().x + 10, highCentre().y - 60};
  double age = std::max(0.0, t - 3.0);
  double shown = ease(phase(t, 2.6, 3.2));
  if (shown <= 0) return;
  auto way = addShape(root);
  double len = std::hypot(low.x - start.x, low.y - start.y);
  for (double d = 0; d + 8 < len - 30; d += 16) {
    way->line(start.x + (low.x - start.x) * d / len, start.y + (low.y - start.y) * d / len,
              start.x + (low.x - start.x) * (d + 8) / len, start.y + (low.y - start.y) * (d + 8) / len,
              stroke(0x6B7C8F, 2, 0.8 * shown));
  }
  Point p = start;
  for (double s = 0; s < age; s += kStep) {
    Point w = surfaceWind(pressure, p, kWindScale);
    Point next{p.x + w.x * kStep, p.y + w.y * kStep};
    if (arrived(next)) break;
    way->line(p.x, p.y, next.x, next.y, stroke(0xE0452B, 4, shown));
    p = next;
  }
  way->ellipse(p.x, p.y, 9, 9, fill(0xE0452B, shown), stroke(0xFFFFFF, 2, shown));
}

void drawCompass(Container& root) {
  auto c = addShape(root);
  arrow(*c, {604, 118}, {604, 78}, 0x1F2A36, 3);
  addText(root, "N", 16, 0x1F2A36, 604, 54, true, Align::Centre);
  // Right-aligned to the picture's edge at any size.
  auto north = addText(root, "Nordhalbkugel", 13, 0x1F2A36, 0, 124, false, Align::Left);
  north->x = kWidth - 14 - north->textWidth();
}

}  // namespace

void windScene(Container& root, double t, Cut cut) {
  gradient(root, 0, 0, kWidth, kHeight, 0xF3F6F0, 0xE2EBD9);
  double shown = ease(phase(t, 0.8, 2.2));
  drawIsobars(root, shown);
  drawCentres(root, shown);
  drawCompass(root);
  drawParcels(root, t, cut == Cut::Chapter ? 70 : 40);
  if (cut == Cut::Gallery) drawOneParcel(root, t);
  caption(root,
          cut == Cut::Chapter ? "Ums Tief weht der Wind gegen den Uhrzeigersinn." : "Vom Hoch zum Tief, nach rechts abgelenkt.",
          ease(phase(t, 8.4, 9.0)));
}

}  // namespace films
