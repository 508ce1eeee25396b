// A low from the Atlantic crosses Central Europe with its fronts: ahead the
// warm front (red, semicircles) with its broad rain, behind it the warm
// sector, then the cold front (blue, triangles) with a narrow band of
// showers. The marks point where each front goes.
#include <algorithm>
#include <cmath>

#include "films/europe_map.h"
#include "films/film_scenes.h"
#include "films/front_lines.h"
#include "films/scene_kit.h"

namespace films {

using namespace platform;

namespace {

constexpr Point kWarmHeading{1, -0.45};
constexpr Point kColdHeading{1, 0.35};
constexpr Rgb kRainArea = 0x3FA65A;

Point lowAt(double t) {
  double u = phase(t, kSceneStart, 10.0);
  Point a = mapPoint(-9, 55.5);
  Point b = mapPoint(9, 57.0);
  return {a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u};
}

std::vector<Point> placed(Point origin, const std::vector<Point>& offsets, double turn) {
  std::vector<Point> out;
  double c = std::cos(turn);
  double s = std::sin(turn);
  for (const auto& o : offsets) out.push_back({origin.x + o.x * c - o.y * s, origin.y + o.x * s + o.y * c});
  return smoothLine(out);
}

void drawRainArea(Container& root, const std::vector<Point>& area, double alpha) {
  addShape(root)->polygon(area, fill(kRainArea, 0.28 * alpha));
}

}  // namespace

void frontsScene(Container& root, double t, Cut cut) {
  drawEurope(root, Cities::Shown);
  Point low = lowAt(t);
  double shown = ease(phase(t, 0.6, 2.2));
  // The cold front moves faster than the warm front and narrows the sector.
  double narrowing = -0.28 * ease(phase(t, kSceneStart, 10.0));
  auto warm = placed(low, {{0, 0}, {70, 30}, {130, 80}, {165, 150}, {180, 230}}, 0);
  auto cold = placed(low, {{0, 0}, {-15, 70}, {-50, 150}, {-100, 230}, {-160, 300}, {-230, 370}}, narrowing);

  // The warm sector between the fronts.
  std::vector<Point> sector = warm;
  sector.push_back({warm.back().x - 10, warm.back().y + 260});
  sector.push_back({cold.back().x + 80, cold.back().y + 160});
  sector.insert(sector.end(), cold.rbegin(), cold.rend());
  addShape(root)->polygon(sector, fill(0xF29A5C, 0.2 * shown));

  // Long rain ahead of the warm front, showers along the cold front.
  drawRainArea(root, bandBeside(warm, kWarmHeading, 0, 80, Taper::Ends), shown);
  drawRainArea(root, bandBeside(cold, kColdHeading, -14, 18), shown);

  if (cut == Cut::Chapter) {
    // Mild sea air from the Atlantic in the sector, cold air behind.
    auto air = addShape(root);
    double a = ease(phase(t, 2.4, 3.2));
    Point w{cold[cold.size() / 2].x + 40, cold[cold.size() / 2].y + 40};
    arrow(*air, w, {w.x + 70, w.y - 50}, 0xD2342A, 5, a);
    // Over the sea behind the front, clear of the cities' names.
    Point c{cold[cold.size() * 3 / 4].x - 120, cold[cold.size() * 3 / 4].y - 10};
    arrow(*air, c, {c.x + 70, c.y + 40}, 0x1F5FBF, 5, a);
  }

  auto fronts = addShape(root);
  drawFront(*fronts, warm, FrontKind::Warm, kWarmHeading, shown);
  drawFront(*fronts, cold, FrontKind::Cold, kColdHeading, shown);

  addText(root, "T", 40, 0xC8432B, low.x, low.y - 22, true, Align::Centre, shown);
  Point high = mapPoint(-7, 44.5);
  addText(root, "H", 40, 0x2F6DB5, high.x, high.y - 22, true, Align::Centre, shown);
  double named = ease(phase(t, 2.2, 3.0));
  // Ahead of the warm front, clear of its line on the side it moves to,
  // where the name fits in the picture: further up the front, towards the
  // low, once the front nears the picture's edge.
  auto warmName = addText(root, "Warmfront", 16, 0xB02A22, 0, 0, true, Align::Left, named);
  double width = warmName->textWidth();
  double height = warmName->textHeight();
  Point centre{};
  for (std::size_t at = warm.size() / 3; at >= 1; --at) {
    Point d{warm[at + 1].x - warm[at - 1].x, warm[at + 1].y - warm[at - 1].y};
    double l = std::max(1e-6, std::hypot(d.x, d.y));
    Point n{d.y / l, -d.x / l};
    if (n.x * kWarmHeading.x + n.y * kWarmHeading.y < 0) n = {-n.x, -n.y};
    // Far enough along the normal that the box's corners stay off the line.
    double off = 14 + 0.5 * (std::abs(n.x) * width + std::abs(n.y) * height);
    centre = {warm[at].x + n.x * off, warm[at].y + n.y * off};
    if (centre.x + width / 2 <= kWidth - 6 && centre.y - height / 2 >= 4) break;
  }
  warmName->x = centre.x - width / 2;
  warmName->y = centre.y - height / 2;
  // Behind the cold front, or ahead of it while it is still out on the
  // Atlantic at the picture's edge.
  Point cl = cold[cold.size() / 4];
  double behind = cl.x - 100;
  addText(root, "Kaltfront", 16, 0x1A4F9E, behind >= 6 ? behind : cl.x + 20, cl.y - 10, true, Align::Left, named);
  Point sl{(warm[warm.size() / 2].x + cold[cold.size() / 2].x) / 2, (warm[warm.size() / 2].y + cold[cold.size() / 2].y) / 2};
  addText(root, "Warmsektor", 15, 0x8A4A1E, sl.x + 10, sl.y + 20, true, Align::Centre, named);

  caption(root,
          cut == Cut::Chapter ? "Tiefs vom Atlantik bringen ihre Fronten zu uns." : "Erst kommt die Warmfront, dann die Kaltfront.",
          ease(phase(t, 8.6, 9.2)));
}

}  // namespace films
