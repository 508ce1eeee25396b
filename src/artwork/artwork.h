#pragma once

#include <string>
#include <vector>

#include "course_index/index_entry.h"

namespace platform {
class Library;
}

namespace artwork {

// Registers every symbol of the course's artwork: looks and texts only.
// Behaviour attaches to these symbols by name elsewhere.
void registerArtwork(platform::Library& library);

// The pieces, in the order registerArtwork calls them: generic page frames
// first, so that the specific artwork of a page can replace them.
void registerScreenArt(platform::Library& library);
void registerNavigationArt(platform::Library& library);
// Artwork of the pages with behaviour; each may add page parts.
void registerExerciseArt(platform::Library& library);
void registerPulldownArt(platform::Library& library);
void registerMenuArt(platform::Library& library);
void registerLessonArt(platform::Library& library);
void registerExtrasArt(platform::Library& library);
void registerChapterArt(platform::Library& library);

// The course's table of contents as the artwork reads it (titles, page
// lists): made once and never written.
const velkaro::IndexList& courseRows();
// The themes of the course screen, in frame order ("05", "10", "20", ...).
const std::vector<std::string>& themeCodes();
// The page codes of a theme, in list order.
std::vector<std::string> pagesOfTheme(const std::string& theme);

// Colours and fonts shared by the placeholder artwork.
inline constexpr unsigned kInk = 0x1F2A36;
inline constexpr unsigned kAccent = 0x1E5A96;
inline constexpr unsigned kPaper = 0xF7F9FC;
inline constexpr unsigned kBand = 0xDDE6F0;

}  // namespace artwork
