#pragma once

#include <string_view>

namespace artwork {

// A short German description of a picture that carries meaning, by its
// symbol, for screen readers; "" for a picture that is decoration.
std::string_view pictureDescription(std::string_view symbol);

}  // namespace artwork
