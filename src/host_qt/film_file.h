#pragma once

#include <optional>
#include <string>

namespace wk::qt {

// Whether a file can be a film at all, told by its first bytes: a regular
// file that begins as an FLV, MP4 (ISO base media) or Matroska/WebM file
// does. The media backend takes seconds, and much processor time, to give
// up on an empty, garbled or sparse file; this answers at once.
bool looksLikeFilm(const std::string& path);

// The picture size a film's container declares (FLV's metadata, an MP4
// track's header and sample description, Matroska's video track), read from
// a bounded head and tail of the file; nothing where none is found. The
// largest size declared counts.
struct FilmSize {
  long width = 0;
  long height = 0;
};
std::optional<FilmSize> declaredFilmSize(const std::string& path);

// What the course's screen can show: a film larger in either side is
// refused before it is decoded, as one that cannot play.
constexpr long kMaxFilmSide = 4096;

}  // namespace wk::qt
