#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "exercises/exercise.h"

namespace platform {
class Shape;
}

namespace velkaro {
class ComboButton;
}

namespace wk {

// What tells the two gap-text pages apart.
struct PulldownPage {
  std::string code;
  // Right line of each gap, from 1.
  std::vector<unsigned> solution;
  // One list "cb" for all gaps, else one list "cb<N>" per gap.
  bool sharedList = false;
  int resultFrame = 1;
  // The result frame's artwork comes in above the marks; bring them up again.
  bool raiseMarksAtResult = false;
  bool hasInfo = false;
};

// A gap text: six combo boxes, live from the start (while the narration
// still plays), evaluated gap by gap with a mark per gap and two tries.
class PulldownExercise : public Exercise {
 public:
  static constexpr unsigned kGaps = 6;

  PulldownExercise(platform::ClipDataPtr data, PulldownPage page);
  ~PulldownExercise() override;

  // The known pages, by code ("6520", "7300"); null for any other.
  static const PulldownPage* pageFor(const std::string& code);
  // One choice per line of a multi-line text.
  static std::vector<std::string> comboLines(const std::string& text);

  void evalAction() override;

  std::vector<unsigned> solution;
  std::vector<unsigned> userAction;
  std::shared_ptr<platform::Shape> reset;

  // Box N (1 to 6), or null before start-up.
  velkaro::ComboButton* combo(unsigned n) const;
  const PulldownPage& page() const { return page_; }

  void comboButtonClick();
  bool checkAllDone() const;
  bool checkAllRight() const;
  void checkComboShown();
  void showInfo();
  void resetEvals();
  void lockCombo();

 protected:
  lms::InteractionType answerType() const override;
  lms::Answer answerGiven() const override;
  lms::Answer answerKey() const override;
  void setUp() override;
  void audioDone() override;
  void onDiscard() override;

 private:
  static std::string gapName(const char* prefix, unsigned n) { return prefix + std::to_string(n); }

  PulldownPage page_;
  std::array<std::shared_ptr<velkaro::ComboButton>, kGaps> combos_;
  bool started_ = false;
};

}  // namespace wk
