#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display_object.h"
#include "platform/geometry.h"
#include "platform/host.h"

namespace platform {
class Shape;
class TextField;
class Timer;
}  // namespace platform

namespace velkaro {

// A drop-down choice control that draws itself: a one-line box showing the
// current choice ("?" while none is made) with an arrow button, and a list of
// all choices (or a window of them with a scroll bar) that opens below it.
// It takes place and size from a placeholder in the artwork and draws into
// the container it is given; the control itself is never shown. At most one
// list is open in the whole app.
class ComboButton : public platform::Container {
 public:
  static constexpr const char* kComboChange = "COMBO_CHANGE";

  // Colours and sizes of the drawing, fixed by the course's look.
  static constexpr platform::Rgb kFrameBlue = 0x0000FF;
  static constexpr platform::Rgb kChosenBlue = 0x0000FF;
  static constexpr platform::Rgb kBlankYellow = 0xFFFFCC;
  static constexpr platform::Rgb kChosenRow = 0xFFFFAB;
  static constexpr platform::Rgb kListGrey = 0xCCCCCC;
  static constexpr platform::Rgb kListOutline = 0x555555;
  static constexpr platform::Rgb kTrack = 0xEAE8E4;
  static constexpr platform::Rgb kFace = 0xD4D0C8;
  static constexpr platform::Rgb kShadow = 0x808080;
  static constexpr platform::Rgb kDarkShadow = 0x404040;
  static constexpr double kHoldStartMs = 301;
  static constexpr double kHoldStepMs = 50;

  // Builds the closed control at the placeholder `fieldName` found in
  // `folder` and draws it into `dispObj`. `choice` counts from 1 (0 = none);
  // `window` is the number of lines a windowed list shows (0 = all).
  ComboButton(const platform::DisplayPtr& dispObj, const platform::DisplayPtr& folder, const std::string& fieldName,
              std::vector<std::string> content, unsigned choice, unsigned window);
  ~ComboButton() override;

  // The chosen line, from 1; 0 while none is made.
  unsigned comboChoice = 0;

  void drawComboContent();
  void showComboChoice();
  void setComboChoice(unsigned line);
  // Closes the open list, whichever control opened it.
  static void clearComboContent();
  void lockIt();
  void backColor(const std::string& colourName);
  // Removes the closed control; the instance is done afterwards.
  void clearObject();

  // The open list (named "combo") and its rows container ("items"), or null.
  // Held weakly: a list that went with its page counts as closed.
  static std::shared_ptr<platform::Container> combo();
  static std::shared_ptr<platform::Container> comboItems();

  // Read-outs for tests and the console.
  bool isOpen() const;
  bool locked() const { return locked_; }
  unsigned comboWindow() const { return comboWindow_; }
  unsigned scrollTop() const { return scrollTop_; }
  unsigned lineHeight() const { return lineH_; }
  unsigned comboWidth() const { return comboWidth_; }
  unsigned posiX() const { return posiX_; }
  unsigned posiY() const { return posiY_; }
  const std::vector<std::string>& comboContent() const { return comboContent_; }
  std::shared_ptr<platform::Container> current() const { return current_; }
  std::shared_ptr<platform::TextField> choiceText() const { return choiceText_; }
  std::shared_ptr<platform::Shape> choiceBlank() const { return choiceBlank_; }
  // Where the thumb's top-left corner may go, in the list's coordinates.
  platform::Rect scrollRange() const { return scrollRange_; }
  bool holding() const;

 protected:
  void onDiscard() override;

 private:
  enum class Hold { None, LineUp, LineDown, PageUp, PageDown, Drag };

  std::string lineText(unsigned line) const;
  double centredY(const platform::TextField& t) const;
  void toggle();
  void chooseLine(unsigned line);
  void keyPressed(const platform::Event& e);
  void drawComboItems();
  void addScrollBar(platform::Container& list);
  std::shared_ptr<platform::Container> arrowPart(const std::string& partName, double y, bool up);
  void placeThumb();
  bool ownsOpenList() const;
  void startHold(Hold kind);
  void holdStep();
  void startPaging(double stopY);
  void startThumbDrag();
  void thumbMoved();
  void endHold();
  void showPressed(bool pressed);

  std::weak_ptr<platform::DisplayObject> dispObj_;
  std::weak_ptr<platform::DisplayObject> folder_;
  std::weak_ptr<platform::DisplayObject> field_;
  unsigned posiX_ = 0;
  unsigned posiY_ = 0;
  std::shared_ptr<platform::Container> current_;
  unsigned comboWidth_ = 0;
  unsigned lineH_ = 0;
  std::vector<std::string> comboContent_;
  unsigned comboWindow_ = 0;
  std::shared_ptr<platform::TextField> choiceText_;
  std::shared_ptr<platform::Shape> choiceBlank_;
  std::shared_ptr<platform::Container> arrowButton_;
  platform::TextFormat rtf_;
  std::shared_ptr<platform::Shape> lineMarker_;
  std::shared_ptr<platform::Container> scrollButton_;
  std::shared_ptr<platform::Container> upArrow_;
  std::shared_ptr<platform::Container> downArrow_;
  unsigned scrollTop_ = 0;
  platform::Rect scrollRange_;
  std::unique_ptr<platform::Timer> stillDown_;
  double stopY_ = 0;
  Hold hold_ = Hold::None;
  bool locked_ = false;
};

}  // namespace velkaro
