#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "course_index/index_entry.h"

namespace wk::lms {

// What a learning platform is told of the learner's answers: every
// evaluation of an exercise (one interaction each), the verdict that counts
// per exercise, the score over the counted exercises and one objective per
// chapter. The exercises report into it; the LMS adapters (SCORM, xAPI)
// read it and write it in their data model's formats (record_formats.h).
// Plain data and arithmetic, the same on every host.

enum class InteractionType { Choice, Matching, Sequencing, FillIn, Numeric };
// "choice", "matching", "sequencing", "fill-in", "numeric": the names in
// SCORM 1.2, SCORM 2004 and xAPI alike.
const char* typeName(InteractionType type);

// One part of an answer. Choice and sequencing: `source` is an option's id
// ("a", "b", ...); matching: `source` matched to `target` ("1" to "c");
// fill-in: `source` is the text; numeric answer: `source` is the number;
// numeric key: the range `source` (least) to `target` (most), either
// may be empty.
struct AnswerPart {
  std::string source;
  std::string target;
  bool operator==(const AnswerPart&) const = default;
};
using Answer = std::vector<AnswerPart>;

// The id of option n (1 = "a"), as every answer writes it.
std::string optionId(unsigned n);

// One evaluation of an exercise.
struct Interaction {
  std::string page;         // the exercise's page code, "2400"
  InteractionType type = InteractionType::Choice;
  Answer response;          // the learner's answer as evaluated
  Answer correct;           // the key: the first of `accepted`
  // Every answer the exercise takes as right (interchangeable pieces give
  // several), `correct` first.
  std::vector<Answer> accepted;
  bool right = false;
  bool final = false;       // the exercise's last evaluation: its verdict counts
  unsigned attempt = 1;     // 1 for the first try, 2 for the second ...
  double latencyMs = 0;     // from the answer controls going live (or the last try) to this evaluation
  double at = 0;            // host clock (Runtime::now) of the evaluation
  std::string description;  // the row's label, "Übung 1: Die Wetterschicht"
  // `accepted`, or the key alone where no list was given.
  std::vector<Answer> acceptedAnswers() const { return accepted.empty() ? std::vector<Answer>{correct} : accepted; }
  // "exercise_2400": the same for every attempt at one exercise.
  std::string id() const { return "exercise_" + page; }
};

// The verdict an exercise holds: none yet, wrong after its last try, right
// within its tries. Only moves forward.
enum class Verdict { None = 0, Wrong = 1, Right = 2 };

struct Score {
  unsigned right = 0;    // exercises answered right within their tries
  unsigned counted = 0;  // exercises that count (19 in the whole course)
  unsigned judged = 0;   // of those, with a verdict
  bool any() const { return counted > 0; }
  bool allJudged() const { return counted > 0 && judged == counted; }
  // right / counted against a passing share given in ten-thousandths
  // (8000 = 80 %), exactly.
  bool passes(unsigned passingTenThousandths) const;
  // "84.21": right / counted as 0..100, two places, rounded down, so that
  // an LMS comparing it with a whole-number mastery score agrees with
  // passes().
  std::string raw() const;
  // "0.8421": the same as 0..1, four places, rounded down.
  std::string scaled() const;
};

// The overall success as the learner stands: "unknown" until every counted
// exercise has its verdict, then "passed" or "failed".
std::string successStatus(const Score& score, unsigned passingTenThousandths);

// One chapter of the course (a top-level group row 1..7) as an objective.
struct Objective {
  std::string chapter;      // "2"
  std::string description;  // the group row's label, "Atmosphäre"
  unsigned rows = 0;        // required rows below it that are no groups
  unsigned finished = 0;    // of those, completed or failed
  Score score;              // over the chapter's exercises
  // "chapter_2".
  std::string id() const { return "chapter_" + chapter; }
  // "not attempted", "incomplete" or "completed" (SCORM 2004 and xAPI words).
  std::string completion() const;
  // "unknown", "passed" or "failed".
  std::string success(unsigned passingTenThousandths) const { return successStatus(score, passingTenThousandths); }
};

class LearningRecord {
 public:
  // The passing share of the score unless the LMS says otherwise.
  static constexpr unsigned kDefaultPassing = 8000;

  // Whether a page code is one of the course's exercises.
  static bool isExercise(std::string_view page);

  // An exercise evaluated; a final evaluation sets its verdict (forward only).
  void add(Interaction interaction);
  // Every evaluation reported since the start, in order. Adapters keep
  // their own count of those they have sent.
  const std::vector<Interaction>& interactions() const { return interactions_; }
  // Grows with every change: an adapter compares it with the one it sent.
  unsigned revision() const { return revision_; }

  Verdict verdict(const std::string& page) const;
  // Score and objectives over the exercises and rows of the course's list
  // (a launch menu that has no exercises has no score).
  Score score(const velkaro::IndexList& rows) const;
  std::vector<Objective> objectives(const velkaro::IndexList& rows, std::string_view progress) const;

  // The verdicts as kept beside the progress string: "2400r2410w" (page
  // code, then r for right or w for wrong), in page order.
  std::string verdicts() const;
  // Takes verdicts kept earlier; each moves forward only, so an older or a
  // second copy can be merged in any order. Text that is not a verdict is
  // passed over.
  void mergeVerdicts(std::string_view kept);
  // Forgets every verdict and interaction: a new attempt.
  void clear();

  // The label of the row of `page`, "" when there is none.
  static std::string describe(const velkaro::IndexList& rows, const std::string& page);

 private:
  std::vector<Interaction> interactions_;
  std::map<std::string, Verdict> verdicts_;
  unsigned revision_ = 0;
};

}  // namespace wk::lms
