#pragma once

#include <string>
#include <vector>

namespace velkaro {

// One row of the course's narration table.
struct AudioEntry {
  std::string audio;              // narration id: a page code, unique in the table
  std::vector<std::string> cues;  // cue times in ms as decimal text, strictly ascending
  unsigned end = 0;               // animation label "_<end>" shown after the narration; 0 for none
  std::string ditto;              // id of the row whose recording this row plays; empty for its own
};

// The narration table in course order, built on first use and never changed.
// The first row with a given id is the one that counts.
const std::vector<AudioEntry>& narrationTable();
// The row that counts for that id, or null. Every narration start asks, so
// this goes through an index rather than along the table.
const AudioEntry* findNarration(const std::string& id);

}  // namespace velkaro
