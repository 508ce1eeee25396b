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
// the painter cuts such a text off at the box's edge. Or one whose lines
// break between a number and its unit ("100" at a line's end, "%" on the
// next), which a reader takes for two things.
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
  // For a broken number: the two pieces as "100 / %"; empty for a box that
  // is too small.
  std::string split;
};

// Every shown text field under `root` (visible, not transparent) whose lines
// overflow its box or part a number from its unit.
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

// Where a field's wrapped lines part a number from its unit: "100 / %" for
// each such break, none when a no-break space holds them together.
std::vector<std::string> numberUnitBreaks(const std::string& text, const std::vector<std::string>& lines);

// One JSON line.
std::string overflowJson(const TextOverflow& overflow);

// `fit [FROM [TO]]`: the artwork, then the course walk, one line an overflow.
void registerTextFitConsole();

}  // namespace wk
