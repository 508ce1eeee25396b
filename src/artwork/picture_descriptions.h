#pragma once

#include <string_view>

namespace artwork {

// A short German description of a picture that carries meaning, for screen
// readers: by its symbol, or for a picture drawn into a clip by the clip's
// symbol, "/" and the picture's name ("Exercise_5215/map"); "" for a
// picture that is decoration.
std::string_view pictureDescription(std::string_view symbol);

}  // namespace artwork
