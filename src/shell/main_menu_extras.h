#pragma once

#include "platform/clip.h"

namespace wk {

class CourseScreen;

// "Fortschritt: N %" (a no-break space before the sign) on the main menu,
// from the index model's progress, filled each time the main menu is shown
// and when another copy's progress comes in.
class ProgressBadge : public platform::Clip {
 public:
  static constexpr const char* kSymbol = "ProgressBadge";
  explicit ProgressBadge(platform::ClipDataPtr data);

 protected:
  void onDiscard() override;

 private:
  void fill();
  std::weak_ptr<platform::DisplayObject> screen_;
};

// "Weiter, wo ich aufgehört habe" with the page's title: jumps back to the
// page the learner left, as the chapter menu jumps; hidden when there is none.
class ResumeOffer : public platform::Clip {
 public:
  static constexpr const char* kSymbol = "ResumeOffer";
  explicit ResumeOffer(platform::ClipDataPtr data);

 private:
  void show();
  std::string target_;
};

// "Dein Fortschritt kann gerade nicht gespeichert werden." while saving
// fails: shown with the main menu and following every write made while the
// menu stays (the write of the very jump to the menu comes after its frame).
class SavingNote : public platform::Clip {
 public:
  static constexpr const char* kSymbol = "SavingNote";
  explicit SavingNote(platform::ClipDataPtr data);

 protected:
  void onDiscard() override;

 private:
  std::weak_ptr<platform::DisplayObject> screen_;
};

}  // namespace wk
