#pragma once

#include <optional>
#include <string>

#include "course_screen/learning_record.h"
#include "course_screen/page_action.h"
#include "platform/clip.h"

namespace wk {

class CourseScreen;

// The contract every exercise keeps with the course screen. An exercise is
// the page's `action` child: it waits for the page's narration, makes its
// controls live when that narration ends or is stopped, enables NEXT once
// the answer is complete, evaluates on NEXT with two tries (unless a page
// allows one), plays "correct", "show" or "retry" and marks its row
// "completed" at the final evaluation. It listens to the page clip only while
// it is the exercise on the page.
class Exercise : public platform::Clip, public PageAction {
 public:
  static constexpr const char* kAudioStop = "AUDIO_STOP";
  static constexpr const char* kCuePoint = "CUE_POINT";

  explicit Exercise(platform::ClipDataPtr data);
  ~Exercise() override;

  bool isEvaluated() const override { return evaluated; }

  // The page code from the symbol name: "Exercise_2400" gives "2400".
  std::string pageCode() const;

  CourseScreen* main = nullptr;
  bool evaluated = false;
  bool initialized = false;
  bool corrections = false;
  unsigned triesCount = 0;

 protected:
  enum class Cues { Ignore, Listen };
  // The common start-up on frame 1: find the course screen, subscribe to the
  // page clip and to "CLEAR_LISTENERS", then the kind's own setUp().
  void startUp(Cues cues);
  virtual void setUp() {}
  virtual void audioDone() = 0;
  virtual void audioCue() {}
  void clearListeners();
  // Input still in progress when the exercise lets go of the page (a drag)
  // ends here; called on "CLEAR_LISTENERS" and again when discarded.
  virtual void releaseInput() {}
  // The mark child `signEval<n>` (or `signEval` for n == 0) goes to a frame
  // or label; marks never take pointer input.
  void mark(unsigned n, const std::string& frameOrLabel);
  void clearMark(unsigned n);
  unsigned markFrame(unsigned n) const;
  void letClicksPass(const std::string& childName);
  void feedback(int frame);
  platform::Clip* pageClip() const;
  // Every mark child (`signEval`, `signEval<n>`) lets the pointer pass.
  void letMarksPass();
  // A control takes the learner's input only while it is live: it shows the
  // hand cursor then, and its handlers ignore input otherwise.
  static void setLive(platform::DisplayObject& control, bool on);
  static bool isLive(const platform::DisplayObject& control);
  // Feedback narration and the row's work state, through the course screen.
  void speak(const std::string& id);
  // The final evaluation's verdict, alike on every page: the praise or the
  // note on the page's `verdict` child, and "correct" or "show".
  void giveVerdict(bool right);
  // A wrong try that leaves another: reported to the learning record, then
  // "retry".
  void tryAgain();
  void completeRow();
  // The answer controls go live: `initialized`, and the time an answer's
  // latency is counted from.
  void beginAnswering();
  // Keeps the answer as it stands for the record, where the evaluation
  // itself changes it (pieces sent home) before the verdict.
  void holdAnswer() { heldAnswer_ = answerGiven(); }

  // The answer in the learning record's terms: its kind, the learner's
  // answer as it stands and the key.
  virtual lms::InteractionType answerType() const = 0;
  virtual lms::Answer answerGiven() const = 0;
  virtual lms::Answer answerKey() const = 0;
  // Every answer the exercise takes as right, the key first.
  virtual std::vector<lms::Answer> answersAccepted() const { return {answerKey()}; }

  void onDiscard() override;

 private:
  void report(bool right, bool final);

  bool listening_ = false;
  double answeringSince_ = 0;
  std::optional<lms::Answer> heldAnswer_;
};

}  // namespace wk
