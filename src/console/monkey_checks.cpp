/*
 * Judges progress strings and running figures, and answers with a description or a flag instead of
 * acting on what it finds. The progress checks keep no state; the watches first learn a bound from
 * their early calls, then report a figure beyond it a single time.
 */
#include "console/monkey_checks.h"

#include <algorithm>

namespace wk::monkey {

int stateRank(char digit) {
  switch (digit) {
    case '0': return 0;
    case '1': return 1;
    case '9': return 2;
    default: return -1;
  }
}

std::string progressFileProblem(const std::optional<std::string>& bytes, std::size_t rows) {
  if (!bytes) return "no progress file";
  if (bytes->size() != rows) {
    return "progress file of " + std::to_string(bytes->size()) + " bytes for " + std::to_string(rows) + " rows";
  }
  for (std::size_t i = 0; i < bytes->size(); ++i) {
    char c = (*bytes)[i];
    // '5' passes here as a byte the file may hold; stateRegression is what refuses it, through its
    // rank of -1.
    if (c != '0' && c != '1' && c != '5' && c != '9') {
      return "progress file holds byte " + std::to_string(static_cast<unsigned char>(c)) + " at row " +
             std::to_string(i);
    }
  }
  return "";
}

std::string stateRegression(const std::string& before, const std::string& after) {
  std::size_t n = std::max(before.size(), after.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Rows missing from the shorter string count as '0', so "19" followed by "1" gives "row 1: 9
    // -> 0".
    char a = i < before.size() ? before[i] : '0';
    char b = i < after.size() ? after[i] : '0';
    int ra = stateRank(a);
    int rb = stateRank(b);
    if (rb < 0 || (ra >= 0 && rb < ra)) {
      return "row " + std::to_string(i) + ": " + std::string(1, a) + " -> " + std::string(1, b);
    }
  }
  return "";
}

bool GrowthWatch::exceeds(const std::string& key, double figure, double* bound) {
  Seen& s = seen_[key];
  ++s.visits;
  if (s.visits <= learnVisits_) {
    s.max = std::max(s.max, figure);
    return false;
  }
  // With a learnt maximum of 5 and a slack of 3, a figure of 8 still passes and 9 is reported.
  if (s.reported || figure <= s.max + slack_) return false;
  s.reported = true;
  if (bound) *bound = s.max + slack_;
  return true;
}

unsigned GrowthWatch::visits(const std::string& key) const {
  auto it = seen_.find(key);
  return it == seen_.end() ? 0 : it->second.visits;
}

bool TreeWatch::exceeds(std::size_t nodes, std::size_t* bound) {
  largest_ = std::max(largest_, nodes);
  if (changes_ < learnChanges_) {
    ++changes_;
    learnt_ = std::max(learnt_, nodes);
    return false;
  }
  // A learnt size of 300 and a factor of 2 give a limit of 600.
  auto limit = static_cast<std::size_t>(static_cast<double>(learnt_) * factor_);
  if (reported_ || nodes <= limit) return false;
  reported_ = true;
  if (bound) *bound = limit;
  return true;
}

}  // namespace wk::monkey
