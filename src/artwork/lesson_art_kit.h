#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/clip_data.h"
#include "platform/shape.h"

namespace platform {
class Library;
}

namespace artwork::lesson {

using Art = std::function<platform::DisplayPtr()>;

// Colours of the lesson drawings. Those that also colour labels, or carry
// white labels, keep 4.5:1 against what they stand on (WCAG AA).
inline constexpr unsigned kWarm = 0xB53A24;
inline constexpr unsigned kCold = 0x2F6DB5;
inline constexpr unsigned kCloud = 0xE9EEF3;
inline constexpr unsigned kCloudEdge = 0x8C9BAB;
inline constexpr unsigned kGround = 0x587730;
inline constexpr unsigned kSea = 0x6FA8D6;
inline constexpr unsigned kSun = 0xF2B705;
// Dark enough for small text on the page and on the light panels (WCAG AA).
inline constexpr unsigned kGrey = 0x56606B;
inline constexpr unsigned kRain = 0x2B6BAA;

// Drawings, each made fresh for every placement.
Art cloudArt(double w, double h, unsigned color = kCloud, double alpha = 1);
// A cloud of one genus by its abbreviation ("Ci", "Cc", "Cs", "Ac", "As",
// "Ns", "Sc", "St", "Cu", "Cb") in a box of w x h: strands, flocks, veils,
// layers, heaps and the anvil tower each look their own; any other
// abbreviation gets the heap.
Art genusArt(const std::string& abbr, double w, double h, double alpha = 1);
Art arrowArt(double dx, double dy, unsigned color, double width = 4);
Art dotArt(double r, unsigned color, double alpha = 1);
Art lineArt(double dx, double dy, unsigned color, double width = 2);
Art labelArt(const std::string& text, double size = 16, unsigned color = 0x1F2A36, bool bold = false);
// A rectangle with a caption in its middle.
Art panelArt(double w, double h, unsigned fill, const std::string& caption, double size = 16,
             unsigned textColor = 0x1F2A36, double alpha = 1);
// A button: a filled box with a white caption; takes the pointer as a whole.
Art buttonArt(double w, double h, const std::string& caption, unsigned fill = 0x1E5A96, double size = 16);
// A button with a drawn play mark before its caption: a shape shows on any
// system, where a play sign in the text needs a fallback font that may be
// missing (and costs a font search when first drawn).
Art playButtonArt(double w, double h, const std::string& caption, unsigned fill = 0x1E5A96, double size = 16);
// Several drawings at their own offsets, as one.
Art group(std::vector<std::pair<Art, platform::Point>> parts);

// The narration steps of a page's animation: the labels "_1" … "_n" on the
// given frames, and a caption band that shows each step's text from its
// frame until the next step (an empty text leaves the band empty).
void steps(platform::ClipData& clip, const std::vector<int>& frames, const std::vector<std::string>& captions);
// The same labels, with the texts listed one below the other as they come.
void listSteps(platform::ClipData& clip, const std::vector<int>& frames, const std::vector<std::string>& captions,
               double x, double y, double rowHeight, int perColumn = 20, double columnWidth = 460);

// A drawing that moves in a straight line from `from` to `to` over frames
// first … last, in steps of `every` frames.
void motion(platform::ClipData& clip, const std::string& name, const Art& art, int first, int last, platform::Point from,
            platform::Point to, int every = 5);
// A drawing that fades in over frames first … last and then stays to `until`.
void fadeIn(platform::ClipData& clip, const std::string& name, const Art& art, int first, int last, int until,
            platform::Point at, int every = 5);
// A drawing shown on frames first … last.
void show(platform::ClipData& clip, const std::string& name, const Art& art, int first, int last, platform::Point at);

}  // namespace artwork::lesson
