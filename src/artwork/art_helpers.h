#pragma once

#include <memory>
#include <string>

#include "platform/clip_data.h"
#include "platform/shape.h"
#include "platform/text_field.h"

namespace platform {
class Library;
}

namespace artwork {

// Registers `symbol` as a clip of `frames` frames that `draw` fills in on the
// symbol's first use, so that start-up builds only what it shows.
void addClip(platform::Library& library, const std::string& symbol, int frames,
             std::function<void(platform::ClipData&)> draw);

// Small builders for placeholder artwork.
std::shared_ptr<platform::TextField> text(const std::string& s, double size, unsigned color, bool bold = false,
                                          const std::string& font = "Roboto");
std::shared_ptr<platform::TextField> box(const std::string& s, double size, unsigned color, double w, double h,
                                         bool bold = false, const std::string& font = "Roboto");
// A placement builder for a text.
std::function<platform::DisplayPtr()> textArt(const std::string& s, double size, unsigned color, bool bold = false);
std::function<platform::DisplayPtr()> boxArt(const std::string& s, double size, unsigned color, double w, double h,
                                             bool bold = false);
std::function<platform::DisplayPtr()> rectArt(double w, double h, unsigned color, double alpha = 1,
                                              int outline = -1);

// A front as the weather map draws it, from a to b, with `signs` signs of
// `size` on the right of the way from a to b (y down), the side it moves
// towards: half discs for a warm front, triangles for a cold one, both in
// turn for an occlusion.
enum class FrontKind { Warm, Cold, Occluded };
void drawFront(platform::Shape& s, platform::Point a, platform::Point b, FrontKind kind, double size, int signs = 3,
               double width = 3);

}  // namespace artwork
