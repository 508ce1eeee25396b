/*
 * Runs a page of several questions that are answered one by one but judged together. Start-up sets
 * each choice to 0 and attaches the click listeners; the narration's cue points can reveal the
 * questions in turn, and its end makes the options live. Clicks fill userAction, and the learner
 * may go on once each question has a choice and no mark is showing. evalAction then marks the
 * questions and either offers another try or locks the page, after which audioDone brings up the
 * closing hint and frame.
 */
#include "exercises/multiple_choice_exercise.h"

#include "course_screen/course_screen.h"
#include "narration/audio_manager.h"

namespace wk {

using namespace platform;

MultipleChoiceExercise::MultipleChoiceExercise(ClipDataPtr data)
    : Exercise(std::move(data)), page_(MultipleChoicePage::find(pageCode())) {
  addFrameScript(1, [this] { startUp(page_.cues ? Cues::Listen : Cues::Ignore); });
  // Frame q + 1 of the exercise clip reveals question q's options.
  for (unsigned q = 1; q <= questions(); ++q) {
    // q is copied into the script, which runs long after the loop variable is gone.
    addFrameScript(static_cast<int>(q) + 1, [this, q] { showQuestion(q); });
  }
}

Clip* MultipleChoiceExercise::option(unsigned q, unsigned o) const {
  return clipChild("mc" + std::to_string(q) + std::to_string(o));
}

void MultipleChoiceExercise::showQuestion(unsigned q) {
  for (unsigned o = 1; o <= MultipleChoicePage::kOptions; ++o) {
    if (Clip* c = option(q, o)) c->gotoAndStop(2);
  }
}

void MultipleChoiceExercise::setUp() {
  userAction.assign(questions(), 0);
  letMarksPass();
  for (unsigned q = 1; q <= questions(); ++q) {
    for (unsigned o = 1; o <= MultipleChoicePage::kOptions; ++o) {
      if (Clip* c = option(q, o)) {
        // The listener is attached from the start, but buttonClicked drops the click until
        // createButtons has made the option live.
        c->addListener(events::kClick, *this, "buttonClicked", [this, q, o](Event&) { buttonClicked(q, o); });
      }
    }
    if (page_.optionsAtStart) showQuestion(q);
  }
}

void MultipleChoiceExercise::audioCue() {
  if (initialized || !main) return;
  unsigned c = main->speaker->getCuePoint();
  if (c >= 1 && c <= questions()) {
    // Cue 1 goes to frame 2, whose script reveals question 1; a cue of 0 or past the last question
    // brings up hint 2 instead.
    gotoAndStop(static_cast<int>(c) + 1);
  } else {
    feedback(2);
  }
}

void MultipleChoiceExercise::audioDone() {
  if (evaluated) {
    feedback(page_.closingFeedback);
    gotoAndStop(5);
    if (main) main->activateNext(true);
    return;
  }
  if (!initialized) {
    beginAnswering();
    feedback(2);
    // Goes to the last question's frame whichever cues came before; with three questions that is
    // frame 4.
    gotoAndStop(static_cast<int>(questions()) + 1);
    createButtons();
    return;
  }
  if (checkAllDone() && main) main->activateNext(true);
}

void MultipleChoiceExercise::createButtons() {
  letMarksPass();
  for (unsigned q = 1; q <= questions(); ++q) {
    for (unsigned o = 1; o <= MultipleChoicePage::kOptions; ++o) {
      if (Clip* c = option(q, o)) {
        c->gotoAndStop(2);
        setLive(*c, true);
      }
    }
  }
}

void MultipleChoiceExercise::lockButtons() {
  for (unsigned q = 1; q <= questions(); ++q) {
    for (unsigned o = 1; o <= MultipleChoicePage::kOptions; ++o) {
      if (Clip* c = option(q, o)) setLive(*c, false);
    }
  }
}

void MultipleChoiceExercise::buttonClicked(unsigned q, unsigned o) {
  Clip* clicked = option(q, o);
  if (!clicked || !isLive(*clicked) || evaluated) return;
  // Any click clears every mark: the answer is being changed.
  for (unsigned i = 1; i <= questions(); ++i) clearMark(i);
  // A former choice of this question goes back to frame 2 first; 0 means there was none. Clicking
  // the same option again therefore ends on frame 3 as before.
  if (unsigned before = userAction[q - 1]) {
    if (Clip* c = option(q, before)) c->gotoAndStop(2);
  }
  clicked->gotoAndStop(3);
  userAction[q - 1] = o;
  if (checkAllDone() && main) main->activateNext(true);
  feedback(2);
}

// The marks count as well as the choices: after a wrong try the old choices are still stored, and
// they must not pass as a new answer until a click has cleared the marks.
bool MultipleChoiceExercise::checkAllDone() const {
  for (unsigned u : userAction) {
    if (u == 0) return false;
  }
  for (unsigned q = 1; q <= questions(); ++q) {
    if (markFrame(q) != 1) return false;
  }
  return !userAction.empty();
}

void MultipleChoiceExercise::evalAction() {
  if (discarded() || !main) return;
  if (evaluated) {
    main->jumpNextIndex();
    return;
  }
  main->pageLock();
  ++triesCount;
  // Starting from false for an empty list keeps a page without questions from being judged right.
  bool right = !userAction.empty();
  for (unsigned q = 1; q <= questions(); ++q) {
    bool ok = userAction[q - 1] == page_.solution[q - 1];
    mark(q, ok ? "OK" : "NOK");
    right = right && ok;
  }
  // triesCount has been raised already, so a first wrong try arrives here with 1 and goes on to
  // tryAgain, while a second arrives with 2 and ends the exercise.
  if (right || triesCount > 1) {
    lockButtons();
    evaluated = true;
    if (!right) corrections = true;
    giveVerdict(right);
    completeRow();
    return;
  }
  tryAgain();
  feedback(3);
}

lms::InteractionType MultipleChoiceExercise::answerType() const { return lms::InteractionType::Matching; }

// Question q matched to its chosen option; an unanswered question is left out.
lms::Answer MultipleChoiceExercise::answerGiven() const {
  lms::Answer out;
  for (unsigned q = 1; q <= userAction.size(); ++q) {
    if (userAction[q - 1]) out.push_back({std::to_string(q), lms::optionId(userAction[q - 1])});
  }
  return out;
}

lms::Answer MultipleChoiceExercise::answerKey() const {
  lms::Answer out;
  for (unsigned q = 1; q <= page_.solution.size(); ++q) out.push_back({std::to_string(q), lms::optionId(page_.solution[q - 1])});
  return out;
}

}  // namespace wk
