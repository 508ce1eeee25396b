// Prints every media file the course can ask for, one a line, for
// tools/make_media.sh to make placeholders from:
//   Audios/<file id>.mp3 <length ms> <cue ms>...
//   Videos/<name>.flv <length ms>
#include <iostream>

#include "console/content_check.h"
#include "narration/narration_files.h"
#include "narration/narration_table.h"

int main() {
  for (const auto& file : velkaro::narrationFileIds()) {
    std::cout << "Audios/" << file << ".mp3 " << velkaro::nominalNarrationMs(file);
    // A file id is never a ditto row, so its row's cues are the recording's own.
    if (const auto* row = velkaro::findNarration(file)) {
      for (const auto& cue : row->cues) std::cout << ' ' << cue;
    }
    std::cout << '\n';
  }
  for (const auto& film : wk::courseFilms()) std::cout << "Videos/" << film << ".flv " << velkaro::kNominalFilmMs << '\n';
  return 0;
}
