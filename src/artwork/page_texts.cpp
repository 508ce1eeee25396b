#include "artwork/page_texts.h"

#include <map>

namespace artwork {

namespace {
const std::map<std::string, std::vector<std::string>>& texts() {
  static const std::map<std::string, std::vector<std::string>> table = {};
  return table;
}
}  // namespace

std::vector<std::string> lessonParagraphs(const std::string& code, unsigned count) {
  std::vector<std::string> out;
  if (auto it = texts().find(code); it != texts().end()) out = it->second;
  while (out.size() < count) out.push_back("Abschnitt " + std::to_string(out.size() + 1) + " dieser Seite.");
  return out;
}

}  // namespace artwork
