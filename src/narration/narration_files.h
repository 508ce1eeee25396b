#pragma once

#include <string>
#include <vector>

namespace velkaro {

// Our placeholder recordings last until a little after their last cue, so
// that every cue is reached before the narration ends.
inline constexpr unsigned kNarrationTailMs = 2000;
// Length of a placeholder recording whose id has no cue times.
inline constexpr unsigned kNarrationNoCueMs = 3000;
// Length of every placeholder film.
inline constexpr unsigned kNominalFilmMs = 10000;

// The narration ids the course uses besides page codes: the spoken feedback
// of the exercises and the silence a menu page plays when the learner comes
// back to it from one of its own pages.
inline constexpr const char* kFeedbackNarrations[] = {"correct", "show", "retry", "silence"};

// Every page the course narrates (film pages and the main menu are not), in
// course order with the summaries last.
const std::vector<std::string>& narratedPageCodes();

// The file id the player loads for a narration id: the row's ditto id when
// its first row in the table has one, else the id itself.
std::string narrationFileId(const std::string& id);

// Nominal length of the recording with this file id: its row's last cue
// plus the tail, or kNarrationNoCueMs when it has no row or no cues, and
// longer where its last text needs the time (see speechEndMs).
unsigned nominalNarrationMs(const std::string& fileId);

// Every narration file the course can ask for, each once: the file ids of
// the narrated pages in course order, then the feedback narrations.
std::vector<std::string> narrationFileIds();

}  // namespace velkaro
