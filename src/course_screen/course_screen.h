#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "course_index/index_entry.h"
#include "course_screen/learning_record.h"
#include "course_screen/storage_report.h"
#include "platform/host.h"
#include "platform/clip.h"

namespace velkaro {
class MenuStructure;
class IndexMenu;
class AudioManager;
class Navigation;
}  // namespace velkaro

namespace wk {

class PageAction;
class FocusRing;
class AccessibilityTree;
class CaptionStrip;

// The course's one screen, 1024 x 768 in design pixels. It starts the course,
// owns the shared components, shows a page when the index model announces a
// jump, fills the header, runs the navigation commands, the narration hookup,
// the progress file and the page slide, and is what every page talks to.
class CourseScreen : public platform::Clip {
 public:
  static constexpr const char* kSymbol = "CourseScreen";
  static constexpr const char* kCuePoint = "CUE_POINT";
  static constexpr const char* kAudioStop = "AUDIO_STOP";
  static constexpr const char* kVideoStop = "VIDEO_STOP";
  static constexpr const char* kProgressFile = "WorkState.dat";
  // Sent on the screen when savingFails() changes.
  static constexpr const char* kSavingChanged = "SAVING_CHANGED";
  // Sent on the screen when work states came in that another copy of the
  // course saved (on the same storage), so that what shows them shows them.
  static constexpr const char* kWorkStatesTaken = "WORK_STATES_TAKEN";
  // Far more than any course table; a bigger file is read only this far.
  static constexpr std::size_t kProgressReadLimit = 64 * 1024;
  static constexpr int kHeaderHeight = 50;
  static constexpr int kFooterHeight = 46;
  static constexpr double kSlideMs = 750;

  explicit CourseScreen(platform::ClipDataPtr data);
  ~CourseScreen() override;

  // Fields.
  unsigned screenW = 1024;
  unsigned screenH = 768;
  bool touchScreen = true;
  std::string audioPath;
  std::string videoPath;
  std::string docuPath;
  std::string menu = "0500";
  std::string lastMenu;
  std::unique_ptr<velkaro::MenuStructure> menuStructure;
  velkaro::IndexListRef indexList;
  std::shared_ptr<velkaro::IndexMenu> indexMenu;
  std::unique_ptr<velkaro::AudioManager> speaker;
  // Every evaluation and verdict of the exercises, for a learning platform.
  lms::LearningRecord learningRecord;
  std::shared_ptr<velkaro::Navigation> navigation;
  std::string clipPage;
  std::string clipName;
  std::string lastPage = "0000";
  std::string entryPoint = "0";
  bool contentTween = false;
  std::shared_ptr<platform::Container> tweenContainer;
  std::shared_ptr<FocusRing> focusRing;
  // What the narration says, as captions on demand.
  std::shared_ptr<CaptionStrip> captions;
  // What screen readers read; computed only once a reader asks.
  std::unique_ptr<AccessibilityTree> accessibility;
  bool lmsControlled = false;
  std::string scorm_sdat;

  // The page clip shown (the chapter clip), or null.
  platform::Clip* movie() const;

  // Page display.
  enum class JumpCause { Index, Redo };
  void indexJump(JumpCause cause);
  void gotoClip(const std::string& code);
  void clipLoaded();
  void labelJump();
  bool isSubMenu() const;
  bool hasAudio() const;

  // Page contract.
  void activateNext(bool on);
  void pageLock();
  void pageFree();
  // The page's film or narration could not be fetched: the page does not
  // count as seen (where media come over a network; see Host).
  void mediaMissed();
  void playAudio(const std::string& id);
  void jumpNextIndex();
  void jumpPrevIndex();
  void jumpDirectTo(const std::string& code);
  void setNavigation(const std::string& buttonName, bool on);
  void gestureNavigation(const std::string& action);
  void setNotRequired();

  // Navigation commands.
  void navButtonClick();

  // Narration hookup.
  void audioPlaying();
  void doAnimation();
  void audioFinished();
  void stopMedias();
  // HALT and a key end the narration early, on the picture its end shows.
  void cutNarrationShort();
  // Every key first stops narration and films; only a key that stopped
  // nothing may then press a shown button (arrows, Page Up/Down, Escape,
  // Enter on the imprint dialog).
  void keyPressed(const platform::Event& event);
  // Closes the topmost of: a held piece, the imprint dialog, the index
  // panel, an open drop-down list, the info panel; false when none is open.
  bool closeWhatIsOpen();

  // Progress file.
  void readWorkState();
  void getSuspendData();
  void putSuspendData();
  // Merges `data` (this copy's states) with the file as it stands and
  // writes the result; true once it is on the disk.
  bool writeWorkState(const std::string& data);
  // Takes in the states another copy of the course saved meanwhile (the
  // browser tells of them as they come) and writes back what only this
  // copy has.
  void takeStoredWorkStates();
  void updateScorm();
  std::string lessonState() const;
  bool progressReadable() const { return progressReadable_; }
  // The last write of the progress file failed, or saving is off because
  // the file is there but could not be read. (The page to resume is not
  // the learner's progress: its failures are only told.)
  bool savingFails() const { return savingBlocked_ || storage_.failing(kProgressFile); }

  // Where the learner left off: the last page shown before the main menu in
  // this session, else the one kept in "LastPage.dat" from the last session;
  // "" when there is none worth offering.
  std::string resumeTarget() const;
  static constexpr const char* kLastPageFile = "LastPage.dat";

  // Page slide.
  void doTransition();
  void tweenCompleted();

  // How many page changes have been shown; lets a command tell whether a
  // jump happened while it stopped the narration.
  unsigned long long jumpCount() const { return jumps_; }

  // Told the code of every page shown (the --trace option).
  static std::function<void(const std::string&)>& pageShownObserver();

 private:
  void startUp();
  void fillHeader();
  PageAction* pageAction() const;
  platform::Clip* pageChild(const std::string& childName) const;
  void sendToPage(const std::string& type);
  void closeIndexPanel();
  std::string currentTarget() const;
  bool isFilmPage(const std::string& code) const;

  void readLastPage();
  void saveLastPage();
  bool isResumable(const std::string& code) const;
  bool noteWrite(const std::string& file, const platform::FileWrite& write);
  // What the course writes into the progress file: one state digit a row.
  platform::OwnForm progressForm() const;
  std::string workStateString() const;
  void applyWorkStates(std::string_view data);
  // The list's states merged forward with `stored`; the rows and groups
  // that move on are set in the list. Answers the merged string.
  std::string mergeWorkStates(const std::string& stored);
  void announceTakenStates();

  std::weak_ptr<platform::Clip> movie_;
  std::string resumePage_;
  std::string lastPageSaved_;
  // The last resumable page of this session, saved or not.
  std::string sessionPage_;
  unsigned long long jumps_ = 0;
  bool progressReadable_ = true;
  StorageReport storage_;
  bool savingBlocked_ = false;
  bool statesTaken_ = false;
  // A row whose mark this copy takes back (its media never came): the merge
  // with the stored file, forward only, must not bring the mark back.
  int takenBack_ = -1;
  std::string takenBackState_;
};

}  // namespace wk
