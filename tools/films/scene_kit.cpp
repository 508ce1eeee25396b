/*
 * Turns time into progress, blends colours, and adds clouds, arrows and texts to what a scene is
 * building. Scenes run the time through phase and often ease, then use the result as an opacity or
 * a position. Helpers that take a container append to it, so the order of calls decides what lies
 * on top. The only state kept between calls is the gallery flag, which GalleryText sets for its
 * lifetime and addText reads, for captions too.
 */
#include "films/scene_kit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace films {

using namespace platform;

double phase(double t, double from, double to) {
  // An empty span becomes a step, which also avoids dividing by zero.
  if (to <= from) return t >= to ? 1 : 0;
  return std::clamp((t - from) / (to - from), 0.0, 1.0);
}

double ease(double u) {
  // Clamped because the cubic turns back outside 0..1: 1.5 would give 0. Inside, it starts and
  // ends with no slope; 0.25 gives about 0.16.
  u = std::clamp(u, 0.0, 1.0);
  return u * u * (3 - 2 * u);
}

Rgb mixColour(Rgb a, Rgb b, double u) {
  // Keeps each channel within 0..255, so none spills into its neighbour. Halfway from black to
  // white is 127.5, rounded to 0x80 in each channel.
  u = std::clamp(u, 0.0, 1.0);
  auto channel = [&](int shift) {
    double ca = (a >> shift) & 0xFF;
    double cb = (b >> shift) & 0xFF;
    return static_cast<Rgb>(std::lround(ca + (cb - ca) * u)) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

std::shared_ptr<Shape> addShape(Container& c) {
  auto s = std::make_shared<Shape>();
  c.addChild(s);
  return s;
}

void gradient(Container& c, double x, double y, double w, double h, Rgb top, Rgb bottom, int bands) {
  auto s = addShape(c);
  // On whole pixels, edge to edge: no seam shows, and no row is painted
  // twice, which would stripe the gradient while it fades.
  for (int i = 0; i < bands; ++i) {
    double from = std::round(y + h * i / bands);
    // The same expression as the next band's `from`, so both round to the same pixel.
    double to = std::round(y + h * (i + 1) / bands);
    s->rect(x, from, w, to - from, fill(mixColour(top, bottom, (i + 0.5) / bands)));
  }
}

namespace {

// A heap of puffs, row upon row, narrowing upwards; the container cuts it
// at its base, so that the base is flat as a heap cloud's is.
void cauliflower(Container& c, double x, double baseY, double w, double h, double shade, double alpha) {
  auto cloud = std::make_shared<Container>();
  // The lower edge of this rectangle is exactly baseY; the spare room above is for puffs that rise
  // over `h`.
  cloud->clipRect = Rect{x - w, baseY - h * 1.3 - 10, w * 2, h * 1.3 + 10};
  c.addChild(cloud);
  auto s = addShape(*cloud);
  Rgb lit = mixColour(0xFFFFFF, 0xCBD3DB, shade * 0.7);
  Rgb dark = mixColour(0xC2CCD6, 0x444E5B, shade);
  Rgb edge = mixColour(0xAEBAC6, 0x343D48, shade);
  // More rows for slender clouds: 34 wide and 10 high gives 2, 44 wide and 37 high gives 5.
  int rows = std::clamp(static_cast<int>(std::lround(h / (w * 0.17))), 2, 14);
  double rowH = h / rows;
  struct Puff {
    double cx, cy, rx, ry;
    Rgb colour;
  };
  std::vector<Puff> list;
  for (int i = 0; i < rows; ++i) {
    double up = (i + 0.5) / rows;
    double half = w * (0.5 - 0.14 * up);
    if (i == rows - 1) half *= 0.7;
    double ry = rowH * 0.85;
    double rx = std::min(half * 0.5, std::max(w * 0.11, ry * 1.3));
    // Shifts the rows left, not at all and right in turn. It depends on the row alone, so the
    // cloud keeps its shape from frame to frame.
    double wobble = w * 0.025 * ((i * 7 % 3) - 1);
    Rgb colour = mixColour(dark, lit, 0.25 + 0.75 * up);
    double cy = baseY - up * h * 0.92;
    // Puffs are counted at 1.3 radii apart, well under their diameter, so neighbours overlap and
    // leave no holes.
    int across = std::max(1, static_cast<int>(std::lround((2 * half) / (rx * 1.3))));
    for (int k = 0; k < across; ++k) {
      double u = across == 1 ? 0.5 : static_cast<double>(k) / (across - 1);
      double px = x - half + rx + u * (2 * half - 2 * rx) + wobble;
      // Every second puff sits a little higher and the two outer ones lower, which rounds the
      // row's shoulders.
      double lift = (k % 2 == 1 ? rowH * 0.15 : 0) + (across > 1 && (k == 0 || k == across - 1) ? -rowH * 0.1 : 0);
      list.push_back({px, cy - lift, rx, ry, colour});
    }
  }
  // The outline of the whole heap first, then the puffs over it.
  for (const auto& p : list) s->ellipse(p.cx, p.cy, p.rx + 1.5, p.ry + 1.5, fill(edge, alpha));
  for (const auto& p : list) s->ellipse(p.cx, p.cy, p.rx, p.ry, fill(p.colour, alpha));
}

}  // namespace

void heapCloud(Container& c, double x, double baseY, double w, double h, double shade, double alpha) {
  cauliflower(c, x, baseY, w, h, shade, alpha);
}

void stormCloud(Container& c, double x, double baseY, double topY, double w, double anvil, double shade,
                double alpha) {
  double h = baseY - topY;
  // An anvil no wider than the tower is left out. It spans `anvil` in all, 30 percent to the left:
  // at x 215 and 130 wide, from 176 to 306. The tower is drawn afterwards, over its underside.
  if (anvil > w) {
    // The anvil: flat under the tropopause and spread downwind.
    auto s = addShape(c);
    Rgb top = mixColour(0xFFFFFF, 0xC9D1D9, shade * 0.5);
    double thick = std::max(6.0, h * 0.07);
    s->polygon({{x - anvil * 0.3, topY + thick * 0.3},
                {x + anvil * 0.7, topY},
                {x + anvil * 0.55, topY + thick},
                {x + w * 0.3, topY + thick * 2.6},
                {x - w * 0.3, topY + thick * 2.6},
                {x - anvil * 0.22, topY + thick * 1.2}},
               fill(top, alpha), stroke(mixColour(0xAEBAC6, 0x343D48, shade), 1.5, alpha));
  }
  cauliflower(c, x, baseY, w, h, shade, alpha);
}

void arrow(Shape& s, Point from, Point to, Rgb colour, double width, double alpha) {
  double dx = to.x - from.x;
  double dy = to.y - from.y;
  double len = std::hypot(dx, dy);
  // Also keeps the division below from a zero length.
  if (len < 1) return;
  double ux = dx / len;
  double uy = dy / len;
  // At most 60 percent of the length, so a short arrow keeps some shaft. The line stops at the
  // head's base, or its thick end would show beside the tip.
  double head = std::min(width * 4, len * 0.6);
  Point base{to.x - ux * head, to.y - uy * head};
  s.line(from.x, from.y, base.x, base.y, stroke(colour, width, alpha));
  double half = head * 0.6;
  s.polygon({to, {base.x - uy * half, base.y + ux * half}, {base.x + uy * half, base.y - ux * half}},
            fill(colour, alpha));
}

namespace {
bool galleryText = false;
}

// Remembers the previous setting, so nested guards work as long as they end in reverse order.
GalleryText::GalleryText(bool on) : was_(galleryText) { galleryText = on; }
GalleryText::~GalleryText() { galleryText = was_; }

std::shared_ptr<TextField> addText(Container& c, const std::string& text, double size, Rgb colour, double x,
                                   double y, bool bold, Align align, double alpha) {
  TextFormat format;
  format.font = "Roboto";
  // In the gallery 13 becomes 20.8 and 16 stops at 24, while sizes already above 24 stay as they
  // are.
  format.size = galleryText ? std::max(size, std::min(size * 1.6, 24.0)) : size;
  format.color = colour;
  format.bold = bold;
  auto field = std::make_shared<TextField>(text, format);
  // Measured after enlarging, so a centred text stays centred in the gallery as well.
  field->x = align == Align::Centre ? x - field->textWidth() / 2 - kTextGutter : x;
  field->y = y;
  field->alpha = alpha;
  c.addChild(field);
  return field;
}

void caption(Container& c, const std::string& text, double alpha) {
  if (alpha <= 0) return;
  auto band = addShape(c);
  band->alpha = alpha;
  band->rect(0, kHeight - 52, kWidth, 52, fill(0x10202F, 0.72));
  addText(c, text, 22, 0xFFFFFF, kWidth / 2, kHeight - 42, false, Align::Centre, alpha);
}

void topCaption(Container& c, const std::string& text, double alpha) {
  // While invisible, neither band nor text is added. Call it last, since it has to cover the
  // scene.
  if (alpha <= 0) return;
  auto band = addShape(c);
  band->alpha = alpha;
  band->rect(0, 0, kWidth, 48, fill(0x10202F, 0.72));
  addText(c, text, 22, 0xFFFFFF, kWidth / 2, 10, false, Align::Centre, alpha);
}

}  // namespace films
