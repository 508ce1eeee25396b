#include "artwork/picture_descriptions.h"

#include <unordered_map>

namespace artwork {

std::string_view pictureDescription(std::string_view symbol) {
  static const std::unordered_map<std::string_view, std::string_view> table = {
      {"buttonINFO", "Info"},
  };
  auto it = table.find(symbol);
  return it == table.end() ? std::string_view() : it->second;
}

}  // namespace artwork
