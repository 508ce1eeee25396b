#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "narration/narration_table.h"

namespace wk {

// Checks a course folder before its placeholder media are replaced by real
// recordings: every file the course can ask for is there and decodes, every
// recording outlasts its last cue, and nothing else lies in the media folders.
// The decoding itself is handed in, so this part needs no media backend.

enum class MediaKind { Recording, Film };

// A file the course can ask for, its path relative to the course folder.
struct ExpectedMedia {
  std::string path;
  MediaKind kind = MediaKind::Recording;
  // The latest cue any narration row takes from this recording: a
  // recording that ends sooner loses the cues it never reaches.
  std::optional<double> lastCueMs;
};

// What the media backend made of one file.
struct DecodedMedia {
  bool decoded = false;
  // The playing time of the sound actually decoded, not what a header
  // claims. Only recordings need it.
  double lengthMs = 0;
  std::string error;

  static DecodedMedia length(double ms) { return {true, ms, {}}; }
  static DecodedMedia failure(std::string why) { return {false, 0, std::move(why)}; }
};

struct MediaToDecode {
  std::string file;  // full path
  MediaKind kind = MediaKind::Recording;
};

// Decodes a batch of files and answers one result per file, in the same
// order. Taking them all at once lets the decoder work on several together;
// it must answer every file in bounded time, broken ones included.
using MediaDecoder = std::function<std::vector<DecodedMedia>(const std::vector<MediaToDecode>&)>;

// Every narration file and film this course can ask for.
std::vector<ExpectedMedia> courseMedia();

// The names of the course's films (Videos/<name>.flv): the gallery's six
// short films and the introduction film of every chapter.
const std::vector<std::string>& courseFilms();

// The files for the given narration file ids (Audios/<id>.mp3, with the cues
// of every table row that plays it, ditto rows included) and films
// (Videos/<name>.flv).
std::vector<ExpectedMedia> expectedMedia(const std::vector<std::string>& narrationFiles,
                                         const std::vector<velkaro::AudioEntry>& table,
                                         const std::vector<std::string>& films);

struct ContentProblem {
  enum class Kind { Missing, Unreadable, CannotDecode, TooShort, NotUsed };
  Kind kind;
  std::string path;  // relative to the course folder
  std::string line;  // what the author reads
};

struct ContentReport {
  std::size_t filesChecked = 0;
  std::vector<ContentProblem> problems;  // expected files in course order, then leftovers by name
};

ContentReport checkContent(const std::string& dir, const std::vector<ExpectedMedia>& expected,
                           const MediaDecoder& decode);

// One line a problem, then the summary; answers the exit status (1 when
// anything is wrong).
int printContentReport(const ContentReport& report, std::ostream& out);

}  // namespace wk
