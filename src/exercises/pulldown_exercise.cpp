/*
 * Runs a gap text with six combo boxes that can be used while the narration is still playing.
 * setUp builds the boxes from text fields on the page, and a change in one of them makes
 * comboButtonClick read the choices into userAction and switch the way onward on or off.
 * evalAction compares userAction with solution gap by gap and closes the exercise when all is
 * right or the second try is used up. audioDone then shows the result frame, and onDiscard clears
 * the boxes.
 */
#include "exercises/pulldown_exercise.h"

#include "course_index/index_entry.h"
#include "course_index/index_menu.h"
#include "course_screen/course_screen.h"
#include "exercises/combo_button.h"
#include "platform/shape.h"
#include "platform/text_field.h"

namespace wk {

using namespace platform;
using velkaro::ComboButton;

const PulldownPage* PulldownExercise::pageFor(const std::string& code) {
  static const PulldownPage kPages[] = {
      {"6520", {2, 3, 5, 4, 1, 6}, true, 5, true, false},
      {"7300", {3, 2, 5, 2, 4, 2}, false, 2, false, true},
  };
  for (const auto& p : kPages) {
    if (p.code == code) return &p;
  }
  return nullptr;
}

// Splits at a carriage return, a line feed or the two together, which count as one break. Empty
// lines are kept, because choices and solutions are line numbers: "a\r\n\nb" gives "a", "" and
// "b", so "b" is choice 3. Empty text gives no lines at all.
std::vector<std::string> PulldownExercise::comboLines(const std::string& text) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  lines.push_back(line);
  return lines;
}

PulldownExercise::PulldownExercise(ClipDataPtr data, PulldownPage page)
    : Exercise(std::move(data)), page_(std::move(page)) {
  addFrameScript(1, [this] {
    // A later run of the frame 1 script must not build the boxes again or wipe the answers.
    if (started_) return;
    started_ = true;
    startUp(Cues::Ignore);
  });
}

PulldownExercise::~PulldownExercise() = default;

ComboButton* PulldownExercise::combo(unsigned n) const { return n >= 1 && n <= kGaps ? combos_[n - 1].get() : nullptr; }

void PulldownExercise::setUp() {
  // Beneath all artwork, it takes the clicks on the free page area, which
  // close an open list.
  reset = make<Shape>();
  reset->name = "reset";
  reset->rect(0, 0, 1000, 585, fill(0x000000, 0.01));
  reset->mouseEnabled = true;
  reset->buttonMode = false;
  reset->tabEnabled = false;
  addChildAt(reset, 0);
  reset->addListener(events::kClick, *this, "checkComboShown", [this](Event&) { checkComboShown(); });

  solution = page_.solution;
  userAction.assign(kGaps, 0);

  // shared_from_this() needs an owning shared_ptr to exist already, so the boxes are built here
  // and not in the constructor.
  DisplayPtr self = shared_from_this();
  for (unsigned n = 1; n <= kGaps; ++n) {
    // With a shared list each box reads "cb"; otherwise gap 3 reads "cb3". A missing text field
    // leaves the box with no lines.
    auto list = child<TextField>(page_.sharedList ? std::string("cb") : gapName("cb", n));
    auto box =
        std::make_shared<ComboButton>(self, self, gapName("field", n), comboLines(list ? list->text() : ""), 0, 0);
    box->addListener(ComboButton::kComboChange, *this, "comboButtonClick", [this](Event&) { comboButtonClick(); });
    combos_[n - 1] = std::move(box);
  }
  for (unsigned n = 1; n <= kGaps; ++n) letClicksPass(gapName("signEval", n));
  if (page_.hasInfo) {
    if (Clip* info = clipChild("info")) {
      info->buttonMode = true;
      info->addListener(events::kClick, *this, "showInfo", [this](Event&) { showInfo(); });
    }
  }
  // The boxes are live at once, so what to do is said at once.
  feedback(2);
}

void PulldownExercise::onDiscard() {
  // The boxes go with the page: no list, timer or watch of theirs outlives it.
  for (auto& box : combos_) {
    if (box) box->clearObject();
  }
  Exercise::onDiscard();
}

void PulldownExercise::resetEvals() {
  for (unsigned n = 1; n <= kGaps; ++n) clearMark(n);
}

// Old marks are cleared before checkAllDone runs, since it refuses an answer that still carries
// them. All six choices are read again, so userAction matches the boxes whichever of them changed.
void PulldownExercise::comboButtonClick() {
  resetEvals();
  for (unsigned n = 1; n <= kGaps; ++n) userAction[n - 1] = combos_[n - 1] ? combos_[n - 1]->comboChoice : 0;
  // Also while the narration plays: the boxes are live from the start.
  if (main) main->activateNext(checkAllDone());
}

bool PulldownExercise::checkAllDone() const {
  for (unsigned v : userAction) {
    if (v == 0) return false;
  }
  // Mark 1 can speak for all six: evalAction sets them together and resetEvals clears them
  // together.
  return markFrame(1) == 1;
}

bool PulldownExercise::checkAllRight() const { return userAction == solution; }

void PulldownExercise::checkComboShown() {
  if (childByName("combo")) ComboButton::clearComboContent();
}

void PulldownExercise::showInfo() {
  // Toggles the info clip: from frame 1 it goes to 2, from any later frame back to 1.
  if (Clip* info = clipChild("info")) info->gotoAndStop(info->currentFrame() > 1 ? 1 : 2);
}

void PulldownExercise::lockCombo() {
  for (auto& box : combos_) {
    if (box) box->lockIt();
  }
}

void PulldownExercise::audioDone() {
  if (evaluated) {
    gotoAndStop(page_.resultFrame);
    if (page_.raiseMarksAtResult) {
      for (unsigned n = 1; n <= kGaps; ++n) {
        if (auto m = childByName(gapName("signEval", n))) moveToTop(m.get());
      }
    }
    if (main) main->activateNext(true);
    return;
  }
  if (!initialized) {
    // The boxes are live already; the end of the page's own narration
    // changes nothing else.
    beginAnswering();
    return;
  }
  if (checkAllDone() && main) main->activateNext(true);
}

void PulldownExercise::evalAction() {
  if (evaluated) {
    if (main) main->jumpNextIndex();
    return;
  }
  // The marks must not end up beneath a list that is still open.
  for (auto& box : combos_) {
    if (box) box->clearComboContent();
  }
  if (main) main->pageLock();
  ++triesCount;
  for (unsigned n = 1; n <= kGaps; ++n) {
    // A gap left open holds 0 and is marked wrong, as the right lines are numbered from 1.
    mark(n, userAction[n - 1] == solution[n - 1] ? "OK" : "NOK");
    if (auto m = childByName(gapName("signEval", n))) moveToTop(m.get());
  }
  const bool right = checkAllRight();
  // The first wrong try has triesCount 1 and gets another chance; the second has 2 and ends here,
  // right or not.
  if (right || triesCount > 1) {
    lockCombo();
    evaluated = true;
    giveVerdict(right);
    feedback(1);
    if (main) main->indexMenu->setWorkState(velkaro::WorkState::kCompleted);
  } else if (main) {
    tryAgain();
    feedback(3);
    // The way onward stays shut until a box changes; comboButtonClick then clears the marks and
    // opens it if no gap is empty.
    main->activateNext(false);
  }
}

lms::InteractionType PulldownExercise::answerType() const { return lms::InteractionType::FillIn; }

// The words as the boxes show them; a gap left open is an empty word.
static lms::Answer gapWords(const std::array<std::shared_ptr<ComboButton>, PulldownExercise::kGaps>& combos,
                            const std::vector<unsigned>& choices) {
  lms::Answer out;
  for (std::size_t n = 0; n < choices.size() && n < combos.size(); ++n) {
    const auto* box = combos[n].get();
    unsigned c = choices[n];
    // Choices count from 1 and the lines from 0, so choice 2 reads line [1]. A choice of 0, one
    // past the end of the list or a missing box gives an empty word.
    bool known = box && c >= 1 && c <= box->comboContent().size();
    out.push_back({known ? box->comboContent()[c - 1] : "", ""});
  }
  return out;
}

lms::Answer PulldownExercise::answerGiven() const { return gapWords(combos_, userAction); }

// The right words are read from the boxes' own lists, so before setUp, while solution is empty,
// the key is empty too.
lms::Answer PulldownExercise::answerKey() const { return gapWords(combos_, solution); }

}  // namespace wk
