#pragma once

#include <string>
#include <vector>

#include "exercises/exercise.h"
#include "exercises/single_choice_pages.h"

namespace wk {

// One answer out of several options (`sc1` … `sc<n>`), or one point on a
// scale (`sc`). The page's row says how many tries it allows, which frames
// it shows and whether the click itself already decides.
class SingleChoiceExercise : public Exercise {
 public:
  explicit SingleChoiceExercise(platform::ClipDataPtr data);

  void evalAction() override;

  const SingleChoicePage& page() const { return page_; }
  // Options: 1 at the chosen option. Scale: one entry, the x of the click.
  std::vector<unsigned> userAction;

  bool checkAllDone() const;
  bool checkAllRight() const;

 protected:
  lms::InteractionType answerType() const override;
  lms::Answer answerGiven() const override;
  lms::Answer answerKey() const override;
  void setUp() override;
  void audioDone() override;
  void audioCue() override;

 private:
  platform::Clip* option(unsigned n) const;
  unsigned optionCount() const { return static_cast<unsigned>(page_.solution.size()); }
  void createButtons();
  void lockButtons();
  void buttonClicked(unsigned n);
  void decideByClick(unsigned n);
  void scaleClicked(const platform::Event& event);
  void markChoice();
  void evalOptions();
  void evalOneTry();
  void evalScale();
  void showResult();
  bool marksClear() const;

  const SingleChoicePage& page_;
};

}  // namespace wk
