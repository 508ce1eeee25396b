#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/shape.h"
#include "platform/text_field.h"

// Small drawing helpers for the film scenes. A scene is drawn anew for every
// frame as a pure function of the time, so these only add to a container.
namespace films {

using platform::Container;
using platform::Point;
using platform::Rgb;
using platform::Shape;

inline constexpr double kWidth = 640;
inline constexpr double kHeight = 480;

// 0 before `from`, 1 after `to`, a straight line between.
double phase(double t, double from, double to);
// Smooth start and end of a 0..1 phase.
double ease(double u);
Rgb mixColour(Rgb a, Rgb b, double u);

std::shared_ptr<Shape> addShape(Container& c);
// Horizontal bands from `top` to `bottom` colour: a soft gradient.
void gradient(Container& c, double x, double y, double w, double h, Rgb top, Rgb bottom, int bands = 48);

// A heap cloud on a flat base at (x, baseY): `w` wide, its top `h` above
// the base; `shade` darkens the lower puffs (0 white, 1 storm grey).
void heapCloud(Container& c, double x, double baseY, double w, double h, double shade, double alpha = 1);
// A thunderstorm cloud: a tower from its base at (x, baseY) up to `topY`,
// where its anvil spreads `anvil` wide towards the east (the wind aloft).
void stormCloud(Container& c, double x, double baseY, double topY, double w, double anvil, double shade,
                double alpha = 1);
// An arrow from `from` to `to` with a filled head.
void arrow(Shape& s, Point from, Point to, Rgb colour, double width, double alpha = 1);

// The gallery shows its films at less than half their size: while one of
// its cuts is drawn, small texts are drawn larger (up to a caption's size),
// so that they stay readable there.
class GalleryText {
 public:
  explicit GalleryText(bool on);
  ~GalleryText();
  GalleryText(const GalleryText&) = delete;
  GalleryText& operator=(const GalleryText&) = delete;

 private:
  bool was_;
};

enum class Align { Left, Centre };
// A one-line text whose top-left (or top-centre) is at x, y.
std::shared_ptr<platform::TextField> addText(Container& c, const std::string& text, double size, Rgb colour,
                                             double x, double y, bool bold = false, Align align = Align::Left,
                                             double alpha = 1);
// A caption band along the lower edge, faded in by `alpha`.
void caption(Container& c, const std::string& text, double alpha);
// The same band along the upper edge, for scenes whose lower edge matters.
void topCaption(Container& c, const std::string& text, double alpha);

}  // namespace films
