#pragma once

#include <string>
#include <vector>

namespace artwork {

// The paragraphs a lesson page reveals along its narration, at least
// `count` of them (placeholder wording where the course has none yet).
std::vector<std::string> lessonParagraphs(const std::string& code, unsigned count);

}  // namespace artwork
