#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace wk::monkey {

// The order of the work states as the progress file writes them: unknown
// "0", incomplete "1", completed "9". Answers -1 for anything else, "5"
// (failed) included: no page of this course fails a row.
int stateRank(char digit);

// What is wrong with the progress file's bytes for a list of `rows` rows,
// or "" when it is sound. No file at all is sound only before the first
// page change has written it.
std::string progressFileProblem(const std::optional<std::string>& bytes, std::size_t rows);

// The first row whose state went back (or to one that must not appear)
// between two progress strings, as "row N: A -> B"; "" when all moved
// forward or stayed.
std::string stateRegression(const std::string& before, const std::string& after);

// Learns, per key, the largest figure of its first `learnVisits` visits and
// then reports a figure beyond that bound plus `slack`, once per key: a
// figure that grows with every visit is a leak, one that wobbles is not.
class GrowthWatch {
 public:
  GrowthWatch(unsigned learnVisits, double slack) : learnVisits_(learnVisits), slack_(slack) {}
  // Answers true the first time the key's figure passes its bound; `bound`
  // is then what it passed.
  bool exceeds(const std::string& key, double figure, double* bound = nullptr);
  unsigned visits(const std::string& key) const;

 private:
  struct Seen {
    unsigned visits = 0;
    double max = 0;
    bool reported = false;
  };
  unsigned learnVisits_;
  double slack_;
  std::map<std::string, Seen> seen_;
};

// The display tree's size over many page changes: the largest size of the
// first `learnChanges` changes, then a report (once) of a size beyond
// `factor` times that.
class TreeWatch {
 public:
  TreeWatch(unsigned learnChanges, double factor) : learnChanges_(learnChanges), factor_(factor) {}
  bool exceeds(std::size_t nodes, std::size_t* bound = nullptr);
  std::size_t largest() const { return largest_; }

 private:
  unsigned learnChanges_;
  double factor_;
  unsigned changes_ = 0;
  std::size_t learnt_ = 0;
  std::size_t largest_ = 0;
  bool reported_ = false;
};

}  // namespace wk::monkey
