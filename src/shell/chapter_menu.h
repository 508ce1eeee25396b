#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "course_index/index_entry.h"
#include "platform/clip.h"

namespace wk {

class CourseScreen;

// The chapter menu of the main menu page. Frame 1 shows the chapter list;
// a chapter button plays on to that chapter's sub-menu (chapter 1 leads
// straight to the films of page 1000), a theme button jumps to the theme's
// first page. Buttons of finished groups show their completed frame. The
// sub-menu last opened is kept in the course screen's lastMenu and opens
// again when the learner comes back.
class ChapterMenu : public platform::Clip {
 public:
  static constexpr const char* kSymbol = "ChapterMenu";
  static constexpr int kCompletedFrame = 3;
  static constexpr int kFilmsFrame = 9;

  using ButtonList = std::vector<std::weak_ptr<platform::Clip>>;

  struct SubMenu {
    int chapter;
    int frame;
    std::vector<std::string> buttons;
  };
  // The sub-menus: chapter digit, the frame that shows them, their buttons.
  static const std::vector<SubMenu>& subMenus();

  explicit ChapterMenu(platform::ClipDataPtr data);

  CourseScreen* main = nullptr;
  velkaro::IndexListRef indexList;
  ButtonList chapters;
  // chapt[2] ... chapt[8]: the buttons of each sub-menu.
  std::array<ButtonList, 9> chapt;

  // Takes the buttons out of the tab order, shows the hand over them, sends
  // their clicks to menuClicked (once, however often they are wired) and
  // marks the finished ones.
  void createButtons(const ButtonList& buttons);
  // Shows the completed frame when the button's group is completed.
  void getWorkState(platform::Clip& button);
  void menuClicked(const platform::DisplayObject& button);

 protected:
  void onDiscard() override;

 private:
  void showChapterList();
  void markAll();
  void leaveForFilms();
  void showSubMenu(const SubMenu& sub);
  ButtonList buttonsNamed(const std::vector<std::string>& names) const;

  std::weak_ptr<platform::DisplayObject> screen_;
};

}  // namespace wk
