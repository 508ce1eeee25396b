/*
 * Drives a chapter menu by frame scripts on one timeline: frame 1 finds the screen and wires the
 * chapter buttons, and the later frames work with what it left in main and indexList. A chapter
 * click stores its label in the screen's lastMenu and plays on until a sub-menu frame or the
 * films' frame stops the clip; frame 1 reads lastMenu to reopen that sub-menu. Completed marks are
 * set when buttons are wired and again when the screen announces new work states.
 */
#include "shell/chapter_menu.h"

#include "course_index/index_menu.h"
#include "course_screen/course_screen.h"
#include "platform/event.h"

namespace wk {

using namespace platform;

const std::vector<ChapterMenu::SubMenu>& ChapterMenu::subMenus() {
  // Chapter 8 gathers the summary themes that the chapters leave out.
  static const std::vector<SubMenu> menus = {
      {2, 21, {"_20", "_21", "_22", "_24"}},
      {3, 33, {"_30", "_31", "_32", "_34"}},
      {4, 49, {"_40", "_41", "_42", "_43", "_44", "_46"}},
      {5, 61, {"_50", "_51", "_52", "_54"}},
      {6, 75, {"_60", "_61", "_62", "_63", "_65"}},
      {7, 85, {"_70", "_71", "_72", "_73"}},
      {8, 97, {"_23", "_33", "_45", "_53", "_64"}},
  };
  return menus;
}

ChapterMenu::ChapterMenu(ClipDataPtr data) : Clip(std::move(data)) {
  addFrameScript(1, [this] { showChapterList(); });
  addFrameScript(kFilmsFrame, [this] { leaveForFilms(); });
  for (const auto& sub : subMenus()) {
    // The reference to sub stays valid because subMenus() returns a function-local static; looping
    // over a copy would leave it dangling.
    addFrameScript(sub.frame, [this, &sub] { showSubMenu(sub); });
  }
}

ChapterMenu::ButtonList ChapterMenu::buttonsNamed(const std::vector<std::string>& names) const {
  ButtonList out;
  for (const auto& n : names) {
    // A name without a matching clip is left out, so positions in the result need not match those
    // in names.
    if (auto b = child<Clip>(n)) out.push_back(b);
  }
  return out;
}

void ChapterMenu::showChapterList() {
  stop();
  main = parent() ? dynamic_cast<CourseScreen*>(parent()->parent()) : nullptr;
  if (!main) return;
  indexList = main->indexMenu->getIndexList();
  chapters = buttonsNamed({"_1", "_2", "_3", "_4", "_5", "_6", "_7", "_8"});
  createButtons(chapters);
  // Frame 1 can run more than once in the same menu; an existing subscription is kept.
  if (!screen_.lock()) {
    screen_ = main->shared_from_this();
    // What another copy of the course finished shows here as it comes in.
    main->addListener(CourseScreen::kWorkStatesTaken, *this, "workStatesTaken", [this](Event&) { markAll(); });
  }
  if (main->lastMenu.empty()) return;
  // A name without a sub-menu must not leave the list playing on into the
  // films' frame: the list stays and the name is forgotten.
  if (!hasLabel(main->lastMenu)) {
    main->lastMenu.clear();
    return;
  }
  gotoAndPlay(main->lastMenu);
}

void ChapterMenu::leaveForFilms() {
  stop();
  if (!main) return;
  // A click on "_1" has stored that name; kept, it would send the next visit straight on to the
  // films instead of showing the list.
  main->lastMenu.clear();
  // The jump replaces the page and discards this menu: nothing may follow.
  main->jumpDirectTo("1000");
}

void ChapterMenu::showSubMenu(const SubMenu& sub) {
  stop();
  chapt[static_cast<std::size_t>(sub.chapter)] = buttonsNamed(sub.buttons);
  createButtons(chapt[static_cast<std::size_t>(sub.chapter)]);
}

void ChapterMenu::createButtons(const ButtonList& buttons) {
  for (const auto& weak : buttons) {
    auto button = weak.lock();
    if (!button || button->discarded()) continue;
    button->tabEnabled = false;
    button->buttonMode = true;
    button->addListener(events::kClick, *this, "menuClicked", [this](Event& e) {
      if (auto* b = dynamic_cast<DisplayObject*>(e.currentTarget)) menuClicked(*b);
    });
    getWorkState(*button);
  }
}

void ChapterMenu::markAll() {
  auto mark = [this](const ButtonList& buttons) {
    for (const auto& weak : buttons) {
      if (auto button = weak.lock(); button && !button->discarded()) getWorkState(*button);
    }
  };
  // Sub-menus not opened yet have empty lists here; createButtons marks them when their frame is
  // reached.
  mark(chapters);
  for (const auto& buttons : chapt) mark(buttons);
}

void ChapterMenu::onDiscard() {
  // The screen outlives every menu visit: leave no dead subscription on it.
  if (auto screen = screen_.lock()) screen->removeListener(CourseScreen::kWorkStatesTaken, *this, "workStatesTaken");
}

void ChapterMenu::getWorkState(Clip& button) {
  if (!indexList || button.name.size() < 2) return;
  const std::string key = button.name.substr(1);
  for (const auto& row : *indexList) {
    if (row.target != key) continue;
    // The first row with the button's key decides. Another status leaves the frame as it is, so a
    // mark is not taken back here.
    if (row.status == velkaro::WorkState::kCompleted) button.gotoAndStop(kCompletedFrame);
    return;
  }
}

void ChapterMenu::menuClicked(const DisplayObject& button) {
  if (!main || button.name.size() < 2) return;
  const std::string name = button.name;
  const std::string key = name.substr(1);
  // The key's length tells the two kinds of button apart: "_2" gives "2" and plays to the label
  // "_2", while "_21" gives "21" and jumps to page "2100".
  if (key.size() == 1) {
    if (!hasLabel(name)) return;
    main->lastMenu = name;
    gotoAndPlay(name);
  } else if (key.size() == 2) {
    main->jumpDirectTo(key + "00");
  }
}

}  // namespace wk
