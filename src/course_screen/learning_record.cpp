/*
 * Folds the evaluations of exercises into one verdict per page and derives score, chapter
 * objectives and texts from them. Verdicts enter one map by two ways, add() for fresh evaluations
 * and mergeVerdicts() for stored text, and both keep the higher of None, Wrong and Right. Score
 * and objectives are not stored: they are computed on request from that map and the rows the
 * caller passes in. The revision rises whenever the record changes, so a reader can tell whether
 * it has something new.
 */
#include "course_screen/learning_record.h"

#include <algorithm>

#include "exercises/exercise_pages.h"

namespace wk::lms {

namespace {

// Keeps `places` decimal places of numerator / denominator * scale,
// rounded down, in integer arithmetic: the same text on every platform.
std::string fixed(unsigned long long numerator, unsigned long long denominator, unsigned scale, int places) {
  // Multiplies before the one division, so rounding happens once: 16 of 19 at scale 100 and two
  // places is 160000 / 19 = 8421, written "84.21". A zero denominator gives "0".
  unsigned long long unit = 1;
  for (int i = 0; i < places; ++i) unit *= 10;
  unsigned long long value = denominator ? numerator * scale * unit / denominator : 0;
  std::string out = std::to_string(value / unit);
  // Adding unit keeps leading zeros: 526 of 10000 becomes 10526, then "0526". Trailing zeros are
  // dropped afterwards, so a half at scale 100 reads "50".
  std::string frac = std::to_string(value % unit + unit).substr(1);
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  return frac.empty() ? out : out + "." + frac;
}

bool finishedState(const std::string& status) {
  return status == velkaro::WorkState::kCompleted || status == velkaro::WorkState::kFailed;
}

bool counted(const velkaro::IndexEntry& row) { return row.type == "action" && LearningRecord::isExercise(row.target); }

}  // namespace

const char* typeName(InteractionType type) {
  switch (type) {
    case InteractionType::Choice: return "choice";
    case InteractionType::Matching: return "matching";
    case InteractionType::Sequencing: return "sequencing";
    case InteractionType::FillIn: return "fill-in";
    case InteractionType::Numeric: return "numeric";
  }
  return "other";
}

std::string optionId(unsigned n) {
  // Letters reach to 26 = "z"; beyond them, 27 gives "o27", and 0 gives "o0".
  if (n >= 1 && n <= 26) return std::string(1, static_cast<char>('a' + n - 1));
  return "o" + std::to_string(n);
}

bool Score::passes(unsigned passingTenThousandths) const {
  // Compares products instead of a rounded share. At 8000, 16 of 19 passes (160000 against 152000)
  // and 15 fails (150000). Without the first test, an empty score would pass as 0 >= 0.
  return counted > 0 && 10000ULL * right >= static_cast<unsigned long long>(passingTenThousandths) * counted;
}

std::string Score::raw() const { return fixed(right, counted, 100, 2); }

std::string Score::scaled() const { return fixed(right, counted, 1, 4); }

std::string successStatus(const Score& score, unsigned passingTenThousandths) {
  // Also the answer when no exercise counts, and while one is still open, even if enough are
  // already right to pass.
  if (!score.allJudged()) return "unknown";
  return score.passes(passingTenThousandths) ? "passed" : "failed";
}

std::string Objective::completion() const {
  // A chapter without required rows is "not attempted"; the test on rows keeps 0 == 0 from
  // completing it.
  if (rows > 0 && finished == rows) return "completed";
  return finished > 0 ? "incomplete" : "not attempted";
}

bool LearningRecord::isExercise(std::string_view page) {
  const auto& all = exercisePages();
  return std::find(all.begin(), all.end(), page) != all.end();
}

void LearningRecord::add(Interaction interaction) {
  if (interaction.final) {
    Verdict v = interaction.right ? Verdict::Right : Verdict::Wrong;
    // A new page starts at None, so its first final verdict is taken; a later Wrong cannot undo a
    // Right.
    Verdict& held = verdicts_[interaction.page];
    held = std::max(held, v);
  }
  // Moved last, since the lines above still read its fields. Evaluations that are not final are
  // kept here too, without touching the verdict.
  interactions_.push_back(std::move(interaction));
  ++revision_;
}

Verdict LearningRecord::verdict(const std::string& page) const {
  auto it = verdicts_.find(page);
  return it == verdicts_.end() ? Verdict::None : it->second;
}

Score LearningRecord::score(const velkaro::IndexList& rows) const {
  Score out;
  for (const auto& row : rows) {
    if (!counted(row)) continue;
    // Counted by row: a page listed twice would count twice, and a verdict whose page has no row
    // here adds nothing.
    ++out.counted;
    Verdict v = verdict(row.target);
    if (v != Verdict::None) ++out.judged;
    if (v == Verdict::Right) ++out.right;
  }
  return out;
}

std::vector<Objective> LearningRecord::objectives(const velkaro::IndexList& rows, std::string_view progress) const {
  std::vector<Objective> out;
  Objective* current = nullptr;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& row = rows[i];
    if (row.type == "group" && row.level == 0) {
      // The chapters 1 to 7; the gathered summaries are no chapter of their own.
      bool chapter = row.target.size() == 1 && row.target[0] >= '1' && row.target[0] <= '7';
      current = nullptr;
      if (chapter) {
        Objective o;
        o.chapter = row.target;
        o.description = row.label;
        out.push_back(std::move(o));
        // Growing the vector may move its elements, so the pointer is taken afresh after each push
        // and not used across one.
        current = &out.back();
      }
      continue;
    }
    // Rows outside a chapter are passed over; a nested group is skipped but leaves its chapter
    // current.
    if (!current || row.type == "group") continue;
    if (row.required) {
      ++current->rows;
      // The progress string is the state as the LMS is told it; without
      // one, the rows themselves.
      char c = i < progress.size() ? progress[i] : '\0';
      // A progress string that is too short leaves the remaining rows unfinished, whatever their
      // own status says: with "99", a third row is not done.
      bool done = progress.empty() ? finishedState(row.status) : (c == '9' || c == '5');
      if (done) ++current->finished;
    }
    // Independent of the test above: an exercise that is not required still enters the score.
    if (counted(row)) {
      ++current->score.counted;
      Verdict v = verdict(row.target);
      if (v != Verdict::None) ++current->score.judged;
      if (v == Verdict::Right) ++current->score.right;
    }
  }
  return out;
}

std::string LearningRecord::verdicts() const {
  std::string out;
  for (const auto& [page, v] : verdicts_) {
    if (v == Verdict::None) continue;
    out += page;
    out += v == Verdict::Right ? 'r' : 'w';
  }
  return out;
}

void LearningRecord::mergeVerdicts(std::string_view kept) {
  bool changed = false;
  for (std::size_t i = 0; i + 5 <= kept.size();) {
    std::string_view code = kept.substr(i, 4);
    char mark = kept[i + 4];
    bool digits = std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits || (mark != 'r' && mark != 'w') || !isExercise(code)) {
      // Moves on by one character to find the next entry after stray text: in "x2400r" the code
      // "x240" fails, then "2400" with 'r' fits. A tail under five characters is ignored.
      ++i;
      continue;
    }
    Verdict v = mark == 'r' ? Verdict::Right : Verdict::Wrong;
    Verdict& held = verdicts_[std::string(code)];
    // Merging the same text again changes nothing and leaves the revision alone.
    if (v > held) {
      held = v;
      changed = true;
    }
    i += 5;
  }
  if (changed) ++revision_;
}

void LearningRecord::clear() {
  interactions_.clear();
  verdicts_.clear();
  // Counts on instead of restarting at 0, so a number remembered from before cannot match the
  // emptied record.
  ++revision_;
}

std::string LearningRecord::describe(const velkaro::IndexList& rows, const std::string& page) {
  for (const auto& row : rows) {
    if (row.target == page && row.type != "group") return row.label;
  }
  return "";
}

}  // namespace wk::lms
