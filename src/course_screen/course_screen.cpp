#include "course_screen/course_screen.h"

#include "course_screen/caption_strip.h"

#include "course_index/index_menu.h"
#include "course_index/menu_structure.h"
#include "course_screen/focus_ring.h"
#include "course_screen/page_action.h"
#include "narration/audio_manager.h"
#include "platform/runtime.h"
#include "platform/text_field.h"
#include "shell/accessibility_tree.h"
#include "shell/navigation.h"

namespace wk {

using namespace platform;
using velkaro::IndexMenu;

namespace {
bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }
}  // namespace

CourseScreen::CourseScreen(ClipDataPtr data) : Clip(std::move(data)) {
  name = "screen";
  addFrameScript(1, [this] { startUp(); });
  for (const auto& [label, frame] : this->data().labels) {
    if (startsWith(label, "_")) {
      addFrameScript(frame, [this] {
        clipLoaded();
        stop();
      });
    }
  }
}

CourseScreen::~CourseScreen() = default;

Clip* CourseScreen::movie() const {
  auto m = movie_.lock();
  return m && !m->discarded() && m->parent() == this ? m.get() : nullptr;
}

void CourseScreen::startUp() {
  Host& host = Runtime::instance().host();
  // 1-2. Design size, folders, menu codes.
  screenW = 1024;
  screenH = 768;
  touchScreen = true;
  audioPath = "Audios/";
  videoPath = "Videos/";
  docuPath = "PDF/";
  menu = "0500";
  lastMenu = "";
  // 3. The launch file's name picks the lessons-only or exercises-only menu.
  std::string launch = host.launchName();
  if (auto slash = launch.rfind('/'); slash != std::string::npos) launch = launch.substr(slash + 1);
  if (startsWith(launch, "learn")) menu = "0550";
  if (startsWith(launch, "exerc")) menu = "0590";
  // 4. The screen shows nothing outside the design rectangle.
  clipRect = Rect{0, 0, static_cast<double>(screenW), static_cast<double>(screenH)};
  // 5. The course list; the menu row leads to this launch's own menu code.
  menuStructure = std::make_unique<velkaro::MenuStructure>("APP");
  indexList = menuStructure->getIndexList();
  if (!indexList->empty()) indexList->front().target = menu;
  // 6. The index model and its panel, which this course keeps invisible.
  indexMenu = std::make_shared<IndexMenu>(0, 0, 400, 722, "MENU", indexList);
  indexMenu->addListener(IndexMenu::kJumpToIndex, *this, "indexJump", [this](Event&) { indexJump(JumpCause::Index); });
  indexMenu->addListener(IndexMenu::kStatusChanged, *this, "statusChanged", [this](Event&) { updateScorm(); });
  addChild(indexMenu);
  indexMenu->setVisible(false);
  // 7. The narration player.
  speaker = std::make_unique<velkaro::AudioManager>();
  // The captions lie under the bar, so that the imprint dialog covers them.
  captions = std::make_shared<CaptionStrip>(*this);
  addChild(captions);
  // 8. The button bar, every button locked.
  navigation = std::make_shared<velkaro::Navigation>(screenW, screenH);
  navigation->createButton("buttonEXIT", "navEXIT", 1024, 768);
  navigation->createButton("buttonINFO", "navINFO", 980, 5);
  navigation->createButton("buttonMENU", "navMENU", 717, 722);
  navigation->createButton("buttonPREV", "navPREV", 793, 722);
  navigation->createButton("buttonREDO", "navREDO", 869, 722);
  navigation->createButton("buttonHALT", "navHALT", 869, 722);
  navigation->createButton("buttonNEXT", "navNEXT", 945, 722);
  navigation->addListener(velkaro::Navigation::kNavigation, *this, "navButtonClick", [this](Event&) { navButtonClick(); });
  addChild(navigation);
  pageLock();
  // 9. The slide layer, above everything else.
  contentTween = false;
  tweenContainer = std::make_shared<Container>("tweenContainer");
  tweenContainer->visible = false;
  tweenContainer->mouseEnabled = false;
  tweenContainer->mouseChildren = false;
  addChild(tweenContainer);
  // 10.
  lastPage = "0000";
  entryPoint = "0";
  // 11. Progress: read on every platform, saved unless on iOS. What a
  // write cut short by a kill left behind goes first.
  lmsControlled = false;
  scorm_sdat = "";
  host.removeStaleTemporaries({kProgressFile, kLastPageFile, CaptionStrip::kSettingsFile});
  getSuspendData();
  if (!host.isIOS() && progressReadable_) lmsControlled = true;
  savingBlocked_ = !host.isIOS() && !progressReadable_;
  readLastPage();
  captions->readSetting();
  // 12. Any key stops narration and films (not on iOS), and keys may work
  // the page.
  if (!host.isIOS()) {
    focusRing = std::make_shared<FocusRing>(*this);
    addChild(focusRing);
    Runtime::instance().stage().addListener(events::kKeyDown, *this, "stopMedias", [this](Event& e) { keyPressed(e); });
  }
  accessibility = std::make_unique<AccessibilityTree>(*this);
  // 13. The short films open the course until they have been seen. Progress
  // that is there but cannot be read is no first start.
  if (progressReadable_ && indexMenu->getWorkState("1000") != velkaro::WorkState::kCompleted) {
    indexMenu->jumpThisIndex("1000");
  } else {
    indexMenu->jumpThisIndex(menu);
  }
  // 14. The screen's own playhead stays where the first jump left it.
  stop();
}

void CourseScreen::indexJump(JumpCause cause) {
  ++jumps_;
  unsigned long long jump = jumps_;
  std::string target = currentTarget();
  // 1. The old exercise lets go of the page, unless the page stays.
  if (Clip* page = movie(); page && cause != JumpCause::Redo && target != clipPage) {
    if (auto* action = pageChild("action")) {
      auto keep = action->shared_from_this();
      action->dispatch(PageAction::kClearListeners);
    }
  }
  // 2. Lock; this ends the running narration, whose end handling may itself
  // have moved on to another page.
  pageLock();
  if (jump != jumps_) return;
  // 3. The index panel slides out.
  indexMenu->hideTheMenu();
  // 4.
  if (!startsWith(target, entryPoint)) entryPoint = target.substr(0, 1);
  // 5. A swipe slides the old page off.
  if (contentTween) doTransition();
  // 6.
  gotoClip(target);
  // 7.
  if (lmsControlled) updateScorm();
  if (lmsControlled) saveLastPage();
}

void CourseScreen::gotoClip(const std::string& code) {
  clipPage = code;
  clipName = "_" + code.substr(0, 2);
  if (currentFrameLabel() != clipName && hasLabel(clipName)) {
    gotoAndStop(clipName);  // its frame calls clipLoaded
  } else {
    labelJump();
  }
}

void CourseScreen::clipLoaded() {
  auto container = std::dynamic_pointer_cast<Clip>(childByName("container"));
  movie_ = container;
  labelJump();
}

void CourseScreen::fillHeader() {
  auto setText = [this](const char* field, const std::string& text) {
    if (auto tf = child<TextField>(field)) tf->setText(text);
  };
  auto pict = childByName("headerPict");
  if (clipPage == menu) {
    if (pict) pict->visible = false;
    setText("indexChapter", " ");
    setText("indexModul", " ");
    setText("indexTheme", " ");
    return;
  }
  if (pict) pict->visible = true;
  std::string chapter = clipPage.substr(0, 1);
  std::string theme = clipPage.substr(0, 2);
  for (const auto& row : *indexList) {
    if (row.target == chapter) {
      setText("indexModul", row.label);
      break;
    }
  }
  for (const auto& row : *indexList) {
    if (row.target == theme) {
      setText("indexTheme", row.label);
      break;
    }
  }
  if (menu != "0590") {
    setText("indexChapter", chapter + ".");
  } else {
    // The exercises-only course has no chapter 1: chapters count from 2.
    int digit = chapter.empty() ? 0 : chapter[0] - '0';
    setText("indexChapter", std::to_string(digit - 1) + ".");
    setText("indexTheme", "Üben");
  }
}

void CourseScreen::labelJump() {
  // 1-2. Header.
  fillHeader();
  if (auto tf = child<TextField>("indexNumb")) tf->setText(clipPage);
  // 3. The page's frame in the chapter clip.
  if (Clip* page = movie()) page->gotoAndStop(clipPage);
  // 4. Narration, or HALT on a film page without narration.
  std::string shown = clipPage;
  unsigned long long jump = jumps_;
  if ((clipPage == "1000" && startsWith(lastPage, "10")) || isSubMenu()) {
    playAudio("silence");
  } else if (hasAudio()) {
    playAudio(clipPage);
  } else if (isFilmPage(clipPage)) {
    setNavigation("navHALT", true);
  }
  if (jump != jumps_) return;
  // 5. A page without narration that is no film page is ready at once.
  if (!hasAudio() && !isFilmPage(clipPage) && !startsWith(clipPage, "10")) pageFree();
  // 6.
  if (jump == jumps_) lastPage = shown;
  if (auto& observer = pageShownObserver()) observer(shown);
}

std::function<void(const std::string&)>& CourseScreen::pageShownObserver() {
  static std::function<void(const std::string&)> observer;
  return observer;
}

bool CourseScreen::isSubMenu() const {
  static const char* kSubMenus[] = {"2300", "3300", "4500", "5300", "6300", "6400"};
  bool isMenu = false;
  for (const char* m : kSubMenus) isMenu = isMenu || clipPage == m;
  if (!isMenu || lastPage.size() < 2) return false;
  if (lastPage.substr(0, 2) != clipPage.substr(0, 2)) return false;
  return std::stoi(lastPage) > std::stoi(clipPage);
}

bool CourseScreen::hasAudio() const { return indexMenu->getCurrentProperty("audio") != "false"; }

PageAction* CourseScreen::pageAction() const { return dynamic_cast<PageAction*>(pageChild("action")); }

Clip* CourseScreen::pageChild(const std::string& childName) const {
  Clip* page = movie();
  return page ? page->clipChild(childName) : nullptr;
}

void CourseScreen::sendToPage(const std::string& type) {
  if (Clip* page = movie()) {
    auto keep = page->shared_from_this();
    page->dispatch(type);
  }
}

std::string CourseScreen::currentTarget() const { return indexMenu->getCurrentProperty("target"); }

bool CourseScreen::isFilmPage(const std::string& code) const {
  return code.size() >= 3 && code.compare(code.size() - 3, 3, "000") == 0;
}

}  // namespace wk
