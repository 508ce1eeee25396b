#pragma once

#include "platform/display_object.h"
#include "platform/geometry.h"

namespace films {

// A simple map of Central Europe from 12 degrees west to 22 east and from
// 41.8 to 58.2 degrees north, filling the picture.
platform::Point mapPoint(double lon, double lat);

enum class Cities { Shown, Hidden };
// Sea, land, the Alps and a few cities for finding one's way.
void drawEurope(platform::Container& root, Cities cities);

}  // namespace films
