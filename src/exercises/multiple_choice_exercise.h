#pragma once

#include <string>
#include <vector>

#include "exercises/exercise.h"
#include "exercises/multiple_choice_pages.h"

namespace wk {

// Several questions with three options each (`mc<q><o>`), one choice per
// question, evaluated as a whole with one mark per question.
class MultipleChoiceExercise : public Exercise {
 public:
  explicit MultipleChoiceExercise(platform::ClipDataPtr data);

  void evalAction() override;

  const MultipleChoicePage& page() const { return page_; }
  // Per question the chosen option, 0 while unanswered.
  std::vector<unsigned> userAction;

  bool checkAllDone() const;

 protected:
  lms::InteractionType answerType() const override;
  lms::Answer answerGiven() const override;
  lms::Answer answerKey() const override;
  void setUp() override;
  void audioDone() override;
  void audioCue() override;

 private:
  unsigned questions() const { return static_cast<unsigned>(page_.solution.size()); }
  platform::Clip* option(unsigned q, unsigned o) const;
  void showQuestion(unsigned q);
  void createButtons();
  void lockButtons();
  void buttonClicked(unsigned q, unsigned o);

  const MultipleChoicePage& page_;
};

}  // namespace wk
