// The index panel's five status icons, 12 px each, drawn to be told apart at
// a glance on the panel's blue and on the dark highlight.
#include <cmath>

#include "platform/clip_data.h"
#include "platform/library.h"
#include "platform/shape.h"

namespace artwork {

using namespace platform;

namespace {

// Each icon fills x -7 .. 5 and y 0 .. 12 of its own space: the panel puts
// it 5 px before the row's label, and drawn this way it stays clear of the
// label's first letter.
constexpr double kCx = -1;
constexpr double kCy = 6;
constexpr Rgb kWhite = 0xFFFFFF;

void addIcon(Library& library, const std::string& symbol, std::function<void(Shape&)> draw) {
  ClipData d(symbol, 1);
  d.draw("glyph", 1, 1, [draw]() -> DisplayPtr {
    auto s = std::make_shared<Shape>();
    draw(*s);
    return s;
  });
  library.add(std::move(d));
}

}  // namespace

void registerWorkStateIcons(Library& library) {
  // Where the learner stands: a yellow arrow.
  addIcon(library, "WorkStateIconCurrent", [](Shape& s) {
    s.polygon({{-6, 0.5}, {5, 6}, {-6, 11.5}}, fill(0xFFD34D), stroke(0x5C4600, 1));
  });
  // Done: a green disc with a white check.
  addIcon(library, "WorkStateIconCompleted", [](Shape& s) {
    s.ellipse(kCx, kCy, 6, 6, fill(0x43A047), stroke(kWhite, 1));
    s.line(-4, 6, -2, 9, stroke(kWhite, 2));
    s.line(-2, 9, 2.5, 2.5, stroke(kWhite, 2));
  });
  // Begun: a ring whose left half is filled.
  addIcon(library, "WorkStateIconPartial", [](Shape& s) {
    std::vector<Point> half;
    const double pi = std::acos(-1.0);
    for (int i = 0; i <= 12; ++i) {
      double a = pi / 2 + pi * i / 12;
      half.push_back({kCx + 5 * std::cos(a), kCy - 5 * std::sin(a)});
    }
    s.polygon(half, fill(kWhite));
    s.ellipse(kCx, kCy, 5, 5, std::nullopt, stroke(kWhite, 1.5));
  });
  // Failed: a red disc with a white cross.
  addIcon(library, "WorkStateIconFailed", [](Shape& s) {
    s.ellipse(kCx, kCy, 6, 6, fill(0xE53935), stroke(kWhite, 1));
    s.line(kCx - 2.8, kCy - 2.8, kCx + 2.8, kCy + 2.8, stroke(kWhite, 2));
    s.line(kCx + 2.8, kCy - 2.8, kCx - 2.8, kCy + 2.8, stroke(kWhite, 2));
  });
  // Not yet begun: an empty ring.
  addIcon(library, "WorkStateIconToDo", [](Shape& s) {
    s.ellipse(kCx, kCy, 5, 5, std::nullopt, stroke(kWhite, 1.5));
  });
}

}  // namespace artwork
