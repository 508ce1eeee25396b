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

}  // namespace artwork
