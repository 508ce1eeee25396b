/*
 * Wraps the platform's text fields, shapes and lazily built clips in short calls. The direct
 * builders return a finished text field, while the functions ending in Art return a closure that
 * copies its arguments and makes a new object on each call. addClip hands the library such a
 * closure for a whole clip.
 */
#include "artwork/art_helpers.h"

#include "platform/library.h"

namespace artwork {

using namespace platform;

void addClip(Library& library, const std::string& symbol, int frames, std::function<void(ClipData&)> draw) {
  // The closure runs after addClip has returned, so it owns the name and the draw function instead
  // of referring to them.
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
  return [=] { return text(s, size, color, bold); };
}

std::function<DisplayPtr()> boxArt(const std::string& s, double size, unsigned color, double w, double h, bool bold) {
  return [=] { return box(s, size, color, w, h, bold); };
}

std::function<DisplayPtr()> rectArt(double w, double h, unsigned color, double alpha, int outline) {
  return [=]() -> DisplayPtr {
    std::optional<Shape::Stroke> s;
    // Any negative outline means no stroke, so 0 still gives a black line of width 1.
    if (outline >= 0) s = stroke(static_cast<Rgb>(outline), 1);
    return makeRect(0, 0, w, h, color, alpha, s);
  };
}

}  // namespace artwork
