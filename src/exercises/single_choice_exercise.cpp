/*
 * Runs pages with a single answer, in three kinds: an option that is chosen and then evaluated, an
 * option whose click decides at once, and a scale where the place of the tap is the answer. setUp
 * attaches the listeners, cue points during the first narration show options or the hint, and the
 * narration's end makes the controls live. Clicks write userAction; evalAction, or decideByClick
 * for the second kind, judges it and sets evaluated. From then on audioDone shows the result and
 * evalAction moves on to the next page.
 */
#include "exercises/single_choice_exercise.h"

#include <cmath>

#include "course_screen/course_screen.h"
#include "narration/audio_manager.h"

namespace wk {

using namespace platform;
using Kind = SingleChoicePage::Kind;
using Cue = SingleChoicePage::Cue;

SingleChoiceExercise::SingleChoiceExercise(ClipDataPtr data)
    : Exercise(std::move(data)), page_(SingleChoicePage::find(pageCode())) {
  addFrameScript(1, [this] { startUp(page_.cue == Cue::None ? Cues::Ignore : Cues::Listen); });
}

Clip* SingleChoiceExercise::option(unsigned n) const { return clipChild("sc" + std::to_string(n)); }

void SingleChoiceExercise::setUp() {
  // A scale stores one number, the tapped position. The other kinds store 0 or 1 per option, the
  // same form as solution, so checkAllRight can compare the two lists directly.
  userAction.assign(page_.kind == Kind::Scale ? 1 : optionCount(), 0);
  letMarksPass();
  if (page_.kind == Kind::Scale) {
    // The cloud sits where the learner tapped; taps must reach the scale.
    letClicksPass("wolken");
    if (auto sc = childByName("sc")) {
      sc->addListener(events::kClick, *this, "scaleClicked", [this](Event& e) { scaleClicked(e); });
    }
    return;
  }
  for (unsigned n = 1; n <= optionCount(); ++n) {
    if (Clip* o = option(n)) {
      o->addListener(events::kClick, *this, "buttonClicked", [this, n](Event&) {
        if (page_.kind == Kind::ClickDecides) {
          decideByClick(n);
        } else {
          buttonClicked(n);
        }
      });
    }
  }
}

void SingleChoiceExercise::audioCue() {
  // Cues act only before answering begins; in a narration heard again they would put chosen
  // options back to frame 2.
  if (initialized || !main) return;
  unsigned c = main->speaker->getCuePoint();
  switch (page_.cue) {
    case Cue::ShowOptions:
      for (unsigned n = 1; n <= optionCount(); ++n) {
        if (Clip* o = option(n)) o->gotoAndStop(2);
      }
      break;
    case Cue::Feedback:
      feedback(2);
      break;
    case Cue::StepOptions:
      // With three options, cue 2 shows option 2, while cue 4 or cue 0 brings up the hint.
      if (c >= 1 && c <= optionCount()) {
        if (Clip* o = option(c)) o->gotoAndStop(2);
      } else {
        feedback(2);
      }
      break;
    case Cue::None:
      break;
  }
}

void SingleChoiceExercise::audioDone() {
  if (evaluated) {
    showResult();
    if (main) main->activateNext(true);
    return;
  }
  if (!initialized) {
    beginAnswering();
    if (page_.hasFeedback) feedback(2);
    if (page_.answerFrame) gotoAndStop(page_.answerFrame);
    createButtons();
    return;
  }
  // A narration heard again changes nothing where the click decides.
  if (page_.kind != Kind::ClickDecides && checkAllDone() && main) main->activateNext(true);
}

void SingleChoiceExercise::createButtons() {
  letMarksPass();
  if (page_.kind == Kind::Scale) {
    if (auto sc = childByName("sc")) setLive(*sc, true);
    return;
  }
  // Where the click decides, frame 3 is the live look and 4 the chosen one, and 2 is left for
  // options no longer in play. Elsewhere 2 is live and 3 chosen.
  int liveFrame = page_.kind == Kind::ClickDecides ? 3 : 2;
  for (unsigned n = 1; n <= optionCount(); ++n) {
    if (Clip* o = option(n)) {
      o->gotoAndStop(liveFrame);
      setLive(*o, true);
    }
  }
}

void SingleChoiceExercise::lockButtons() {
  if (page_.kind == Kind::Scale) {
    if (auto sc = childByName("sc")) setLive(*sc, false);
    return;
  }
  for (unsigned n = 1; n <= optionCount(); ++n) {
    if (Clip* o = option(n)) {
      setLive(*o, false);
      if (page_.hideWrongOnLock && page_.solution[n - 1] == 0) o->visible = false;
    }
  }
}

bool SingleChoiceExercise::marksClear() const {
  // A scale has one mark for the whole page, addressed as number 0; options have one each, from 1.
  if (page_.kind == Kind::Scale) return markFrame(0) == 1;
  for (unsigned n = 1; n <= optionCount(); ++n) {
    if (markFrame(n) > 1) return false;
  }
  return true;
}

// Resets all options before setting the new one, so userAction holds a single 1. Marks need
// clearing only where a second try exists: with one try they appear together with evaluated, which
// blocks further clicks.
void SingleChoiceExercise::buttonClicked(unsigned n) {
  Clip* chosen = option(n);
  if (!chosen || !isLive(*chosen) || evaluated) return;
  for (unsigned i = 1; i <= optionCount(); ++i) {
    if (Clip* o = option(i)) o->gotoAndStop(2);
    userAction[i - 1] = 0;
    if (page_.tries > 1) clearMark(i);
  }
  chosen->gotoAndStop(3);
  userAction[n - 1] = 1;
  if (main) main->activateNext(true);
}

// Judges the option as it is clicked. A wrong one is marked and goes dead while the others stay
// live, so the learner can keep trying until the right one is found; there is no limit on tries
// here, and corrections is left alone.
void SingleChoiceExercise::decideByClick(unsigned n) {
  Clip* clicked = option(n);
  if (!clicked || !isLive(*clicked) || evaluated || !main) return;
  clicked->gotoAndStop(4);
  userAction[n - 1] = 1;
  ++triesCount;
  main->pageLock();
  if (page_.solution[n - 1] == 1) {
    // Only the right option stays chosen; the one tried before goes back to
    // its plain look, its mark and its choice gone.
    for (unsigned i = 1; i <= optionCount(); ++i) {
      if (Clip* o = option(i)) {
        setLive(*o, false);
        o->gotoAndStop(i == n ? 4 : 2);
      }
      if (i == n) {
        mark(i, "OK");
      } else {
        clearMark(i);
        userAction[i - 1] = 0;
      }
    }
    evaluated = true;
    feedback(4);
    giveVerdict(true);
    completeRow();
    // The learner may go on while "correct" still plays.
    main->activateNext(true);
  } else {
    feedback(3);
    mark(n, "NOK");
    setLive(*clicked, false);
    tryAgain();
  }
}

void SingleChoiceExercise::scaleClicked(const Event& event) {
  auto sc = childByName("sc");
  if (!sc || !isLive(*sc) || evaluated) return;
  clearMark(0);
  // The tap is turned into the exercise's own coordinates, which also place the cloud, as it is a
  // child of this clip. The answer is x in whole units, so 312.7 is stored as 312. Anything left
  // of 0 is stored as 0, because a negative number can't be converted to unsigned; checkAllDone
  // takes 0 as unanswered.
  Point p = windowToLocal({event.stageX, event.stageY});
  userAction[0] = p.x > 0 ? static_cast<unsigned>(std::floor(p.x)) : 0;
  if (Clip* cloud = clipChild("wolken")) {
    cloud->gotoAndPlay(1);
    cloud->x = p.x;
    cloud->y = p.y;
  }
  if (main) main->activateNext(true);
}

bool SingleChoiceExercise::checkAllDone() const {
  if (page_.kind == Kind::Scale) return userAction[0] != 0 && marksClear();
  bool chosen = false;
  for (unsigned u : userAction) chosen = chosen || u == 1;
  // With one try the marks come only with the evaluation, so the choice alone decides.
  if (page_.tries == 1) return chosen;
  return chosen && marksClear();
}

bool SingleChoiceExercise::checkAllRight() const {
  // A scale answer must lie beyond the key, not on it: with a key of 400, a stored 400 is wrong
  // and 401 is right.
  if (page_.kind == Kind::Scale) return !page_.solution.empty() && userAction[0] > page_.solution[0];
  return userAction == page_.solution;
}

// Marks just the chosen option, so the right one isn't given away after a wrong try. Without a
// choice no mark is set.
void SingleChoiceExercise::markChoice() {
  for (unsigned n = 1; n <= optionCount(); ++n) {
    if (userAction[n - 1] == 1) {
      mark(n, page_.solution[n - 1] == 1 ? "OK" : "NOK");
      return;
    }
  }
}

void SingleChoiceExercise::evalAction() {
  if (discarded() || !main) return;
  if (evaluated) {
    main->jumpNextIndex();
    return;
  }
  switch (page_.kind) {
    case Kind::ClickDecides:
      return;  // the click has evaluated already
    case Kind::Scale:
      evalScale();
      return;
    case Kind::Options:
      if (page_.tries == 1) {
        evalOneTry();
      } else {
        evalOptions();
      }
      return;
  }
}

void SingleChoiceExercise::evalOptions() {
  // Stops "retry" if it still plays; its end is handled inside this call.
  main->pageLock();
  ++triesCount;
  markChoice();
  bool right = checkAllRight();
  if (right || triesCount > 1) {
    // Set only after pageLock, which may still run audioDone for a narration it stops; with
    // evaluated already true, that call would show the result too early.
    evaluated = true;
    lockButtons();
    if (page_.finalFeedback) feedback(page_.finalFeedback);
    if (page_.finalFrame) gotoAndStop(page_.finalFrame);
    if (!right) corrections = true;
    giveVerdict(right);
    completeRow();
    return;
  }
  // The option just tried is taken away for the second try. Its 1 in userAction remains until the
  // next click resets the list.
  if (page_.hideWrongChoice) {
    for (unsigned n = 1; n <= optionCount(); ++n) {
      Clip* o = option(n);
      if (o && userAction[n - 1] == 1) {
        o->visible = false;
        setLive(*o, false);
      }
    }
  }
  tryAgain();
  feedback(3);
}

// The only try is final, so the options are locked and evaluated is set before the answer is
// judged, whatever the outcome.
void SingleChoiceExercise::evalOneTry() {
  main->pageLock();
  lockButtons();
  evaluated = true;
  ++triesCount;
  if (page_.finalFeedback) feedback(page_.finalFeedback);
  if (page_.finalFrame) gotoAndStop(page_.finalFrame);
  markChoice();
  bool right = checkAllRight();
  // A wrong answer is corrected once "show" is over, as after two tries.
  if (!right) corrections = true;
  giveVerdict(right);
  completeRow();
}

void SingleChoiceExercise::evalScale() {
  main->pageLock();
  Clip* cloud = clipChild("wolken");
  // Only the picture is pulled back to the limit; the stored answer keeps its value and is judged
  // by it. With a limit of 500 and a tap at 620, the cloud stands at 500 and the mark is placed
  // from there, so this has to come before the mark is moved.
  if (cloud && userAction[0] > page_.scaleLimit) cloud->x = page_.scaleLimit;
  ++triesCount;
  if (auto m = childByName("signEval"); m && cloud) {
    m->x = cloud->x + page_.markOffset.x;
    m->y = cloud->y + page_.markOffset.y;
  }
  bool right = checkAllRight();
  // The second miss ends the exercise like a right answer, but with its own hint and with
  // corrections set, so that showResult moves the cloud to the model answer.
  if (right || triesCount > 1) {
    lockButtons();
    if (right) {
      feedback(page_.finalFeedback);
      mark(0, "OK");
    } else {
      feedback(page_.wrongFinalFeedback);
      mark(0, "NOK");
      corrections = true;
    }
    giveVerdict(right);
    evaluated = true;
    completeRow();
    return;
  }
  feedback(3);
  mark(0, "NOK");
  tryAgain();
}

void SingleChoiceExercise::showResult() {
  if (page_.resultFeedback) feedback(page_.resultFeedback);
  if (page_.resultFrame) gotoAndStop(page_.resultFrame);
  // Without corrections the learner's own answer already shows the right result and stays as it
  // is.
  if (!corrections) return;
  // After a wrong final answer the right option carries the tick.
  if (page_.kind == Kind::Options) {
    for (unsigned n = 1; n <= optionCount(); ++n) {
      if (page_.solution[n - 1] != 1) continue;
      if (Clip* o = option(n); o && page_.showRightAsChosen) o->gotoAndStop(3);
      mark(n, "OK");
    }
  }
  if (page_.kind == Kind::Scale) {
    if (Clip* cloud = clipChild("wolken")) {
      cloud->x = page_.modelAnswer.x;
      cloud->y = page_.modelAnswer.y;
    }
  }
}

lms::InteractionType SingleChoiceExercise::answerType() const {
  return page_.kind == Kind::Scale ? lms::InteractionType::Numeric : lms::InteractionType::Choice;
}

lms::Answer SingleChoiceExercise::answerGiven() const {
  // Before setUp has filled userAction, the answer is reported as 0.
  if (page_.kind == Kind::Scale) return {{std::to_string(userAction.empty() ? 0 : userAction[0]), ""}};
  lms::Answer out;
  for (unsigned n = 1; n <= userAction.size(); ++n) {
    if (userAction[n - 1] == 1) out.push_back({lms::optionId(n), ""});
  }
  return out;
}

// For a scale the key is the lowest whole number that checkAllRight accepts: 400 in the page's row
// is reported as 401. For options it lists each one whose solution entry is 1.
lms::Answer SingleChoiceExercise::answerKey() const {
  // Right is any point beyond the key, in whole units.
  if (page_.kind == Kind::Scale) return {{std::to_string(page_.solution.empty() ? 0 : page_.solution[0] + 1), ""}};
  lms::Answer out;
  for (unsigned n = 1; n <= page_.solution.size(); ++n) {
    if (page_.solution[n - 1] == 1) out.push_back({lms::optionId(n), ""});
  }
  return out;
}

}  // namespace wk
