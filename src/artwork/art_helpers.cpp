/*
 * Draws weather fronts and builds the texts, boxes and rectangles of the placeholder artwork. The
 * builders come in two forms: some make an object at once, the others return a function that makes
 * a fresh one at each call. Those functions, like the lazy clips, hold copies of their arguments,
 * so they can run long after the call that set them up.
 */
#include "artwork/art_helpers.h"

#include <cmath>

#include "platform/library.h"

namespace artwork {

using namespace platform;

void drawFront(Shape& s, Point a, Point b, FrontKind kind, double size, int signs, double width) {
  const unsigned colour = kind == FrontKind::Warm ? 0xD0342C : kind == FrontKind::Cold ? 0x2F6FD0 : 0x7B3FA0;
  s.line(a.x, a.y, b.x, b.y, stroke(colour, width));
  double dx = b.x - a.x, dy = b.y - a.y, l = std::hypot(dx, dy);
  // Equal ends leave no direction to divide by; the line is already drawn, the signs are left out.
  if (l <= 0) return;
  // Unit vectors along the front and square to it: from (0,0) to (10,0) they are (1,0) and (0,-1),
  // which is up when y runs down.
  Point along{dx / l, dy / l}, side{dy / l, -dx / l};
  constexpr double kPi = 3.14159265358979323846;
  for (int k = 0; k < signs; ++k) {
    // Spaces the signs evenly about the middle: three sit at 0.21, 0.5 and 0.79 of the way, a
    // single one at 0.5.
    double t = (k + 0.75) / (signs + 0.5);
    Point m{a.x + dx * t, a.y + dy * t};
    // An occlusion starts with a triangle at k = 0 and alternates from there.
    bool half = kind == FrontKind::Warm || (kind == FrontKind::Occluded && k % 2 == 1);
    if (half) {
      std::vector<Point> disc;
      // Nine points make the arc from one end of the base to the other, furthest out at j = 4.
      for (int j = 0; j <= 8; ++j) {
        double u = kPi * j / 8;
        disc.push_back({m.x - along.x * size * std::cos(u) + side.x * size * std::sin(u),
                        m.y - along.y * size * std::cos(u) + side.y * size * std::sin(u)});
      }
      s.polygon(std::move(disc), fill(colour));
    } else {
      s.polygon({{m.x - along.x * size, m.y - along.y * size},
                 {m.x + along.x * size, m.y + along.y * size},
                 {m.x + side.x * size * 1.5, m.y + side.y * size * 1.5}},
                fill(colour));
    }
  }
}

void addClip(Library& library, const std::string& symbol, int frames, std::function<void(ClipData&)> draw) {
  library.addLazy(symbol, [symbol, frames, draw = std::move(draw)] {
    ClipData clip(symbol, frames);
    draw(clip);
    return clip;
  });
}

std::shared_ptr<TextField> text(const std::string& s, double size, unsigned color, bool bold, const std::string& font) {
  auto t = std::make_shared<TextField>(s, TextFormat{font, size, color, bold});
  t->mouseEnabled = false;
  return t;
}

std::shared_ptr<TextField> box(const std::string& s, double size, unsigned color, double w, double h, bool bold,
                               const std::string& font) {
  auto t = std::make_shared<TextField>(s, TextFormat{font, size, color, bold}, TextField::Size::Fixed, w, h);
  t->setWordWrap(true);
  t->mouseEnabled = false;
  return t;
}

std::function<DisplayPtr()> textArt(const std::string& s, double size, unsigned color, bool bold) {
  // Uses text's default font.
  return [=] { return text(s, size, color, bold); };
}

std::function<DisplayPtr()> boxArt(const std::string& s, double size, unsigned color, double w, double h, bool bold) {
  return [=] { return box(s, size, color, w, h, bold); };
}

std::function<DisplayPtr()> rectArt(double w, double h, unsigned color, double alpha, int outline) {
  return [=]() -> DisplayPtr {
    std::optional<Shape::Stroke> s;
    // Negative means no outline, so 0 can still ask for a black one.
    if (outline >= 0) s = stroke(static_cast<Rgb>(outline), 1);
    return makeRect(0, 0, w, h, color, alpha, s);
  };
}

}  // namespace artwork
