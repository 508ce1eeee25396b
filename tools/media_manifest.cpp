// Prints every media file the course can ask for, one a line, for
// tools/make_media.sh to make placeholders from:
//   Audios/<file id>.mp3 <length ms> <cue ms>...
//   Videos/<name>.flv <length ms>
// With --speech, what each narration says instead, one line a text:
//   rates <normal> <fastest>                  (words a minute, first line)
//   Audios/<file id>.mp3 <from ms> <until ms> <text as the synthesizer reads it>
#include <iostream>
#include <string>

#include "console/content_check.h"
#include "narration/narration_files.h"
#include "narration/narration_script.h"
#include "narration/narration_table.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--speech") {
    std::cout << "rates " << velkaro::kSpeechRateNormal << ' ' << velkaro::kSpeechRateFastest << '\n';
    for (const auto& file : velkaro::narrationFileIds()) {
      for (const auto& step : velkaro::speechPlan(file)) {
        std::cout << "Audios/" << file << ".mp3 " << step.fromMs << ' ' << step.untilMs << ' '
                  << velkaro::speakable(step.text) << '\n';
      }
    }
    return 0;
  }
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
