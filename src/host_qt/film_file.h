#pragma once

#include <string>

namespace wk::qt {

// Whether a file can be a film at all, told by its first bytes: a regular
// file that begins as an FLV, MP4 (ISO base media) or Matroska/WebM file
// does. The media backend takes seconds, and much processor time, to give
// up on an empty, garbled or sparse file; this answers at once.
bool looksLikeFilm(const std::string& path);

}  // namespace wk::qt
