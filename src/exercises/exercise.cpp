/*
 * Carries an exercise from start-up to its reported result. startUp subscribes to the page clip
 * and resets the state before setUp runs; narration events then reach audioDone and audioCue.
 * Tries end in tryAgain or giveVerdict, and both go through report, which writes the learning
 * record before any feedback is spoken. clearListeners ends the connection to the page.
 */
#include "exercises/exercise.h"

#include "course_index/index_menu.h"
#include "course_screen/course_screen.h"
#include "platform/runtime.h"

namespace wk {

using namespace platform;

Exercise::Exercise(ClipDataPtr data) : Clip(std::move(data)) {}

Exercise::~Exercise() = default;

Clip* Exercise::pageClip() const { return dynamic_cast<Clip*>(parent()); }

void Exercise::startUp(Cues cues) {
  stop();
  Clip* page = pageClip();
  // Stays null when the page does not sit directly in a CourseScreen; speak, report and
  // completeRow then do nothing visible.
  main = page ? dynamic_cast<CourseScreen*>(page->parent()) : nullptr;
  if (page) {
    page->addListener(kAudioStop, *this, "audioDone", [this](Event&) { audioDone(); });
    if (cues == Cues::Listen) page->addListener(kCuePoint, *this, "audioCue", [this](Event&) { audioCue(); });
    listening_ = true;
  }
  addListener(kClearListeners, *this, "clearListeners", [this](Event&) { clearListeners(); });
  evaluated = false;
  initialized = false;
  corrections = false;
  triesCount = 0;
  heldAnswer_.reset();
  // A provisional start, which beginAnswering replaces once the controls go live.
  answeringSince_ = Runtime::instance().now();
  setUp();
}

std::string Exercise::pageCode() const {
  const std::string& s = symbol();
  auto cut = s.rfind('_');
  return cut == std::string::npos ? s : s.substr(cut + 1);
}

// Input is released before the listening_ test, so releaseInput runs on every call, and overrides
// must tolerate a repeat. The page listeners are removed just once per start-up.
void Exercise::clearListeners() {
  releaseInput();
  if (!listening_) return;
  listening_ = false;
  if (Clip* page = pageClip()) {
    page->removeListener(kAudioStop, *this, "audioDone");
    page->removeListener(kCuePoint, *this, "audioCue");
  }
}

void Exercise::onDiscard() {
  // A discarded exercise (REDO after the final evaluation) hears nothing more.
  clearListeners();
}

static std::string markName(unsigned n) { return n == 0 ? "signEval" : "signEval" + std::to_string(n); }

void Exercise::mark(unsigned n, const std::string& frameOrLabel) {
  if (Clip* m = clipChild(markName(n))) {
    // Only digits reach std::stoi, which throws on text such as "OK": "3" goes to frame 3, while
    // "OK" or an empty string is passed on as a label.
    bool isNumber = !frameOrLabel.empty() && frameOrLabel.find_first_not_of("0123456789") == std::string::npos;
    if (isNumber) {
      m->gotoAndStop(std::stoi(frameOrLabel));
    } else {
      m->gotoAndStop(frameOrLabel);
    }
  }
}

void Exercise::clearMark(unsigned n) {
  if (Clip* m = clipChild(markName(n))) m->gotoAndStop(1);
}

unsigned Exercise::markFrame(unsigned n) const {
  Clip* m = clipChild(markName(n));
  // A missing mark reads as frame 1, the same as a cleared one.
  return m ? static_cast<unsigned>(m->currentFrame()) : 1;
}

void Exercise::letClicksPass(const std::string& childName) {
  if (auto c = childByName(childName)) {
    c->mouseEnabled = false;
    c->mouseChildren = false;
  }
}

void Exercise::letMarksPass() {
  for (const auto& c : children()) {
    if (c->name.rfind("signEval", 0) == 0) letClicksPass(c->name);
  }
}

void Exercise::setLive(DisplayObject& control, bool on) { control.buttonMode = on; }

bool Exercise::isLive(const DisplayObject& control) {
  return control.buttonMode && !control.discarded() && control.effectivelyVisible();
}

void Exercise::speak(const std::string& id) {
  if (main) main->playAudio(id);
}

void Exercise::beginAnswering() {
  initialized = true;
  answeringSince_ = Runtime::instance().now();
}

void Exercise::report(bool right, bool final) {
  // A held answer wins over the current one and is dropped even without a course screen, so it
  // cannot leak into the next try.
  lms::Answer given = heldAnswer_ ? *heldAnswer_ : answerGiven();
  heldAnswer_.reset();
  if (!main) return;
  double now = Runtime::instance().now();
  lms::Interaction i;
  i.page = pageCode();
  i.type = answerType();
  i.response = std::move(given);
  i.accepted = answersAccepted();
  i.correct = i.accepted.empty() ? answerKey() : i.accepted.front();
  i.right = right;
  i.final = final;
  i.attempt = triesCount;
  // With answering begun at 1000, a report at 4000 gives 3000; a second at 9000 gives 5000, not
  // 8000.
  i.latencyMs = now - answeringSince_;
  i.at = now;
  if (main->indexList) i.description = lms::LearningRecord::describe(*main->indexList, i.page);
  main->learningRecord.add(std::move(i));
  // The next try is timed from this one.
  answeringSince_ = now;
}

void Exercise::tryAgain() {
  report(false, false);
  speak("retry");
}

// Leaves evaluated, triesCount and the row's work state alone; those are for the caller to set,
// with triesCount current beforehand because report copies it as the attempt.
void Exercise::giveVerdict(bool right) {
  report(right, true);
  if (Clip* v = clipChild("verdict")) v->gotoAndStop(right ? "OK" : "NOK");
  speak(right ? "correct" : "show");
}

void Exercise::completeRow() {
  if (main && main->indexMenu) main->indexMenu->setWorkState(velkaro::WorkState::kCompleted);
}

void Exercise::feedback(int frame) {
  if (Clip* f = clipChild("feedback")) f->gotoAndStop(frame);
}

}  // namespace wk
