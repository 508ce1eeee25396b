#include "host_web/cmi5_adapter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "course_screen/course_screen.h"
#include "course_screen/lms_progress.h"
#include "host_web/cmi5_glue.h"
#include "host_web/stored_text.h"
#include "host_web/web_glue.h"

namespace wk::web {

namespace {

// Far more than the progress string; the local copy of it is read only this far.
constexpr int kMirrorReadLimit = 64 * 1024;

std::string launchValue(const char* name) {
  char* raw = wk_cmi5_value(name);
  std::string out(raw ? raw : "");
  std::free(raw);
  return out;
}

std::string stored(const std::string& name) { return storedText(name, kMirrorReadLimit); }

}  // namespace

bool Cmi5Adapter::keeps(const std::string& name) {
  return name == CourseScreen::kProgressFile || name == CourseScreen::kLastPageFile;
}

bool Cmi5Adapter::connect() {
  if (!wk_cmi5_launched()) return false;
  active_ = true;
  startedAt_ = wk_now();
  registration_ = launchValue("registration");
  launchMode_ = launchValue("launchMode");
  std::string mastery = launchValue("masteryScore");
  if (!mastery.empty()) mastery_ = std::strtod(mastery.c_str(), nullptr);
  std::string fromStore = launchValue("progress");
  state_.progress = lms::mergeSuspendData(fromStore, stored(mirrorName(CourseScreen::kProgressFile)));
  // The store's last page, unless this browser kept progress the store
  // never got: then its own last page is the later one.
  state_.page = launchValue("page");
  std::string localPage = stored(mirrorName(CourseScreen::kLastPageFile));
  if ((state_.page.empty() || state_.progress != fromStore) && !localPage.empty()) state_.page = localPage;
  // What was reported stays reported: the flags of the state document, or
  // of this browser's copy when the document's last version never arrived.
  std::string reported = stored(mirrorName("reported"));
  state_.completed = launchValue("completed") == "true" || reported.find('c') != std::string::npos;
  state_.passed = launchValue("passed") == "true" || reported.find('p') != std::string::npos;
  state_.failedAt = launchValue("failedAt");
  // Verdicts only move forward: the two copies merge in any order.
  state_.verdicts = launchValue("verdicts") + stored(mirrorName("verdicts"));
  // A reload after the session ended reports nothing more; the LMS starts
  // a new session with its next launch.
  if (launchValue("ended") == "1") {
    finished_ = true;
    return true;
  }
  send(xapi::Verb::Initialized, {});
  // The first flush brings the document up to date: what this browser kept
  // that the store lacks, and a completion not yet reported.
  changed_ = true;
  wk_cmi5_offer_return();
  wk_cmi5_send(0);
  return true;
}

void Cmi5Adapter::attach(CourseScreen* screen) {
  screen_ = screen;
  if (!active_ || !screen_) return;
  screen_->learningRecord.mergeVerdicts(state_.verdicts);
  state_.verdicts = screen_->learningRecord.verdicts();
  // What the record holds from before is reported already.
  answered_ = screen_->learningRecord.interactions().size();
  revision_ = screen_->learningRecord.revision();
}

std::string Cmi5Adapter::mirrorName(const std::string& name) const { return "cmi5/" + registration_ + "/" + name; }

void Cmi5Adapter::remember() {
  std::string flags = std::string(state_.completed ? "c" : "") + (state_.passed ? "p" : "");
  std::string key = mirrorName("reported");
  wk_storage_write(key.c_str(), flags.data(), static_cast<int>(flags.size()));
}

double Cmi5Adapter::elapsed() const { return wk_now() - startedAt_; }

std::optional<std::string> Cmi5Adapter::read(const std::string& name) const {
  const std::string& value = name == CourseScreen::kProgressFile ? state_.progress : state_.page;
  if (value.empty()) return std::nullopt;
  return value;
}

void Cmi5Adapter::write(const std::string& name, const std::string& bytes) {
  (name == CourseScreen::kProgressFile ? state_.progress : state_.page) = bytes;
  // Browsing and reviewing leave the learner's record as it was, here too.
  if (!recording()) return;
  std::string key = mirrorName(name);
  wk_storage_write(key.c_str(), bytes.data(), static_cast<int>(bytes.size()));
  changed_ = true;
}

void Cmi5Adapter::send(xapi::Verb verb, const xapi::Outcome& outcome) {
  wk_cmi5_statement(xapi::definedStatement(verb, outcome).c_str());
}

unsigned Cmi5Adapter::passing() const {
  // The launch's mastery score, which the LMS may set apart from the
  // package's; without one the course's own passing share.
  if (!mastery_) return lms::LearningRecord::kDefaultPassing;
  return static_cast<unsigned>(std::lround(std::clamp(*mastery_, 0.0, 1.0) * 10000));
}

void Cmi5Adapter::flush() {
  if (!active_ || finished_) return;
  bool recordChanged = screen_ && screen_->learningRecord.revision() != revision_;
  if (!changed_ && !recordChanged) return;
  changed_ = false;
  if (!recording()) return;
  report();
  wk_cmi5_state(xapi::stateDocument(state_).c_str());
  wk_cmi5_send(0);
}

// The statements the record and the progress have earned since the last
// flush: the evaluations in order, then completion, then the verdict.
void Cmi5Adapter::report() {
  if (!screen_) return;
  const lms::LearningRecord& record = screen_->learningRecord;
  revision_ = record.revision();
  const auto& all = record.interactions();
  for (; answered_ < all.size(); ++answered_) wk_cmi5_statement(xapi::answeredStatement(all[answered_]).c_str());
  std::string verdicts = record.verdicts();
  if (verdicts != state_.verdicts) {
    state_.verdicts = verdicts;
    std::string key = mirrorName("verdicts");
    wk_storage_write(key.c_str(), verdicts.data(), static_cast<int>(verdicts.size()));
  }
  if (!screen_->indexList) return;
  const velkaro::IndexList& rows = *screen_->indexList;
  if (!state_.completed && lms::lessonProgress(rows, state_.progress).complete()) {
    state_.completed = true;
    xapi::Outcome outcome;
    outcome.durationMs = elapsed();
    send(xapi::Verb::Completed, outcome);
    remember();
  }
  // Passed once a registration; failed once a session and only for a score
  // not reported as failed before; never both in one session.
  lms::Score score = record.score(rows);
  if (state_.passed || judged_ || !score.allJudged()) return;
  bool passes = score.passes(passing());
  if (!passes && state_.failedAt == score.scaled()) return;
  judged_ = true;
  xapi::Outcome outcome;
  outcome.durationMs = elapsed();
  outcome.score = score;
  outcome.mastery = mastery_;
  send(passes ? xapi::Verb::Passed : xapi::Verb::Failed, outcome);
  if (passes) {
    state_.passed = true;
  } else {
    state_.failedAt = score.scaled();
  }
  remember();
}

void Cmi5Adapter::finish() {
  if (!active_ || finished_) return;
  flush();
  finished_ = true;
  xapi::Outcome outcome;
  outcome.durationMs = elapsed();
  send(xapi::Verb::Terminated, outcome);
  wk_cmi5_send(1);
}

}  // namespace wk::web
