#pragma once

#include <vector>

#include "platform/geometry.h"
#include "platform/shape.h"

namespace films {

enum class FrontKind { Warm, Cold };

// A smooth line through the points (a Catmull-Rom curve), densely sampled.
std::vector<platform::Point> smoothLine(const std::vector<platform::Point>& through, int perLeg = 12);

// A front as the weather map draws it: a red line with semicircles (warm)
// or a blue one with triangles (cold), the marks on the side towards which
// the front moves (`heading`), drawn up to `drawn` of its length (0..1).
void drawFront(platform::Shape& s, const std::vector<platform::Point>& line, FrontKind kind, platform::Point heading,
               double drawn = 1, double alpha = 1);

// The band beside a line, `from` to `to` pixels out on the heading's side
// (negative values lie behind), as one polygon. A tapered band is narrow at
// both ends and widest in the middle.
enum class Taper { None, Ends };
std::vector<platform::Point> bandBeside(const std::vector<platform::Point>& line, platform::Point heading, double from,
                                        double to, Taper taper = Taper::None);

}  // namespace films
