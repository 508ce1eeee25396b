// The navigation half of the course screen: commands of the button bar,
// where NEXT and PREV lead, and which buttons a ready page shows.
#include <set>

#include "course_index/index_menu.h"
#include "course_screen/course_screen.h"
#include "course_screen/page_action.h"
#include "narration/audio_manager.h"
#include "platform/runtime.h"
#include "shell/navigation.h"

namespace wk {

using namespace platform;

namespace {
bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

bool isSummaryTheme(const std::string& theme) {
  static const std::set<std::string> kThemes = {"23", "33", "45", "53", "64", "74"};
  return kThemes.count(theme) > 0;
}

bool isWeatherSituation(const std::string& code) {
  return startsWith(code, "63") && code.size() == 4 && std::stoi(code) > 6300;
}

const char* kLockOrder[] = {"navEXIT", "navINFO", "navMENU", "navPREV", "navHALT", "navREDO", "navNEXT"};
}  // namespace

void CourseScreen::navButtonClick() {
  const std::string command = navigation->buttonClicked;
  if (command == "navQUIT") {
    gotoAndPlay("extro");
    if (Clip* page = movie()) page->discard();
    navigation->removeFromParent();
  } else if (command == "navMENU") {
    indexMenu->jumpThisIndex(menu);
  } else if (command == "navPREV") {
    jumpPrevIndex();
  } else if (command == "navHALT") {
    unsigned long long jump = jumps_;
    if (hasAudio()) cutNarrationShort();
    // Stopping a summary page's narration may already have led back to its
    // overview; that page is set up by now and must not be freed here.
    if (jump != jumps_) return;
    sendToPage(kVideoStop);
    pageFree();
  } else if (command == "navREDO") {
    if (isFilmPage(currentTarget())) lastPage = "0000";
    // The page is built anew, so that it plays exactly as on its first
    // showing: a film starts over, an evaluated exercise is set up new, and
    // an animation's children (a diagram left where the narration ended)
    // start from the artwork again. Only an exercise still being answered
    // keeps its state and its listeners.
    Clip* page = movie();
    PageAction* action = pageAction();
    if (page && !(action && !action->isEvaluated())) {
      if (auto* clip = pageChild("action")) {
        auto keep = clip->shared_from_this();
        clip->dispatch(PageAction::kClearListeners);
      }
      page->gotoAndStop(1);
    }
    indexJump(JumpCause::Redo);
  } else if (command == "navNEXT") {
    if (indexMenu->currentIndex < 0) {
      if (!indexList->empty()) indexMenu->jumpThisIndex(indexList->front().target);
      return;
    }
    std::string type = indexMenu->getCurrentProperty("type");
    if (type == "action") {
      if (PageAction* action = pageAction()) {
        if (!action->isEvaluated()) contentTween = false;
        auto keep = pageChild("action")->shared_from_this();
        action->evalAction();
      } else if (Clip* animation = pageChild("animation")) {
        if (auto* inner = dynamic_cast<PageAction*>(animation->clipChild("action"))) {
          auto keep = animation->shared_from_this();
          inner->evalAction();
        }
      }
    } else if (type == "build") {
      Clip* build = pageChild("build");
      if (build && build->currentFrame() < build->totalFrames()) {
        build->gotoAndPlay(build->currentFrame() + 1);
      } else {
        jumpNextIndex();
      }
    } else {
      jumpNextIndex();
    }
  } else if (command == "hiddenMenu") {
    if (indexMenu->isVisible()) {
      closeIndexPanel();
    } else {
      indexMenu->setVisible(true);
      indexMenu->showTheMenu();
    }
  }
}

void CourseScreen::closeIndexPanel() {
  indexMenu->hideTheMenu();
  indexMenu->setVisible(false);
}

void CourseScreen::jumpDirectTo(const std::string& code) { indexMenu->jumpThisIndex(code); }

void CourseScreen::jumpNextIndex() {
  std::string code = currentTarget();
  std::string target;
  if (indexMenu->currentIndex == static_cast<int>(indexList->size()) - 1) {
    target = menu;
  } else if (isWeatherSituation(code)) {
    target = "6300";
  } else if (startsWith(code, "10")) {
    target = menu;
  } else if (code == "6423") {
    target = "6400";
  } else if (code == "6400") {
    target = menu;
  } else {
    target = indexMenu->getNextIndex();
    if (target.empty() || !startsWith(target, entryPoint)) target = menu;
  }
  indexMenu->jumpThisIndex(target);
}

void CourseScreen::jumpPrevIndex() {
  std::string code = currentTarget();
  std::string target;
  if (isWeatherSituation(code)) {
    target = "6300";
  } else if (code == "6423") {
    target = "6400";
  } else {
    target = indexMenu->getPrevIndex();
  }
  if (target.empty() || !startsWith(target, entryPoint)) target = menu;
  indexMenu->jumpThisIndex(target);
}

void CourseScreen::pageLock() {
  speaker->stopAudio();
  for (const char* b : kLockOrder) navigation->setLocked(b);
}

void CourseScreen::pageFree() {
  std::string code = currentTarget();
  std::string theme = code.substr(0, 2);
  if (isSummaryTheme(theme) && code.size() == 4 && code.substr(2) != "00" && code == lastPage && code != "6423") {
    // A summary page returns to its overview by itself once it is over.
    navigation->setLocked("navHALT");
    jumpDirectTo(theme + "00");
    return;
  }
  navigation->setActive("navINFO");
  if (code != menu) {
    navigation->setActive("navMENU");
    navigation->setActive("navPREV");
  }
  if (hasAudio() || isFilmPage(clipPage)) {
    navigation->setLocked("navHALT");
    navigation->setActive("navREDO");
  }
  if (indexMenu->getCurrentProperty("type") != "action" && code != menu) navigation->setActive("navNEXT");
}

void CourseScreen::activateNext(bool on) { setNavigation("navNEXT", on); }

void CourseScreen::setNavigation(const std::string& buttonName, bool on) {
  if (on) {
    navigation->setActive(buttonName);
  } else {
    navigation->setLocked(buttonName);
  }
}

void CourseScreen::gestureNavigation(const std::string& action) {
  contentTween = true;
  bool pressed = navigation->gestureJump(action);
  // Only a page change made by this swipe slides; a press that changed no
  // page must not leave the next button press sliding.
  (void)pressed;
  contentTween = false;
}

void CourseScreen::setNotRequired() {
  for (const auto& row : *indexList) {
    if (row.level == 0) indexMenu->setRequired(row.target, false);
  }
}

}  // namespace wk
