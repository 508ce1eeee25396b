#pragma once

#include <string>
#include <vector>

#include "platform/display_object.h"

namespace platform {
class Library;
}

namespace wk {

class Console;

// A text field in a box of fixed size whose laid-out lines do not fit it:
// the painter cuts such a text off at the box's edge.
struct TextOverflow {
  // The page code for what the course showed, the symbol for artwork.
  std::string where;
  // Child names from the root down.
  std::string path;
  std::string text;
  double boxW = 0;
  double boxH = 0;
  double needW = 0;
  double needH = 0;
};

// Every shown text field under `root` (visible, not transparent) whose lines
// overflow its box.
std::vector<TextOverflow> overflowsIn(const platform::DisplayObject& root, const std::string& where);

// Every text that the artwork's clips draw, on whichever frames they draw it,
// built from the clip data alone: no behaviour runs.
std::vector<TextOverflow> artworkOverflows(const platform::Library& library);

// The course as a learner meets it: every page of the list from `from` to
// `to` ("" for the ends), looked at after every display frame of its
// narration, every exercise answered wrong, then right, and evaluated, and
// the main menu after each page, whose offer to go on names it.
// Texts set while the course runs (headers, results) are seen here. Each
// overflow is listed once per page.
std::vector<TextOverflow> courseOverflows(Console& console, const std::string& from = "", const std::string& to = "");

// One JSON line.
std::string overflowJson(const TextOverflow& overflow);

// `fit [FROM [TO]]`: the artwork, then the course walk, one line an overflow.
void registerTextFitConsole();

}  // namespace wk
