#include "shell/app_stage.h"

#include <algorithm>
#include <cmath>

#include "course_index/index_menu.h"
#include "course_screen/course_screen.h"
#include "platform/clip.h"
#include "platform/input_router.h"
#include "platform/runtime.h"
#include "platform/text_field.h"

namespace wk {

using namespace platform;

namespace {

// Six decimals, a value exactly half-way rounded up.
double round6(double v) { return std::floor(v * 1e6 + 0.5) / 1e6; }

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

bool endsGesture(const std::string& phase) { return phase == "end" || phase == "cancel"; }

}  // namespace

AppStage::AppStage() {
  name = "appStage";
  startUp();
}

AppStage::~AppStage() = default;

void AppStage::startUp() {
  Runtime& runtime = Runtime::instance();
  DisplayObject& target = runtime.stage();
  // The platform never scales the stage and anchors it at the window's top
  // left, so there is nothing to switch off: all scaling happens here.
  target.addListener(events::kResize, *this, "scale", [this](Event&) { scale(); });
  target.addListener(kCheckSwipe, *this, "checkSwipe", [this](Event&) { checkSwipe(); });
  target.addListener(kDragStart, *this, "lockSwipe", [this](Event&) { lockSwipe(true); });
  target.addListener(kDragStop, *this, "lockSwipe", [this](Event&) { lockSwipe(false); });
  touch_ = runtime.host().touchScreen();
  if (touch_) {
    swipesEnabled_ = true;
    listenForSwipes(true);
    target.addListener(events::kZoom, *this, "onZoom",
                       [this](Event& e) { onZoom(e.phase, e.stageX, e.stageY, e.factorX, e.factorY); });
    target.addListener(events::kPan, *this, "onPan", [this](Event& e) { onPan(e.phase, e.offsetX, e.offsetY); });
  }
  keepProportions = true;
  zoomProps_ = {};
  swipeAction_.clear();
  // One timer for every release, so that restarting it forgets the old one.
  lockRelease_ = std::make_unique<Timer>(*this, kLockReleaseMs, Timer::Repeat::Once, [this] { freeMouse(); });
}

void AppStage::onDiscard() {
  if (lockRelease_) lockRelease_->stop();
}

void AppStage::setScreen(std::shared_ptr<CourseScreen> course) {
  screen_ = std::move(course);
  if (!screen_) return;
  addChildAt(screen_, 0);
  // A new page is seen whole: a zoom made for the last page would show an
  // empty corner of this one, with the bar's buttons off screen. Heard after
  // the course screen's own handler, so the fit's events reach the new page.
  if (screen_->indexMenu) {
    screen_->indexMenu->addListener(velkaro::IndexMenu::kJumpToIndex, *this, "fitNewPage", [this](Event&) {
      if (zoomedIn()) scale();
    });
  }
}

double AppStage::windowW() const { return Runtime::instance().host().windowWidth(); }
double AppStage::windowH() const { return Runtime::instance().host().windowHeight(); }

void AppStage::refit() {
  Host& host = Runtime::instance().host();
  Runtime::instance().resize(host.windowWidth(), host.windowHeight());
}

bool AppStage::zoomedIn() const {
  if (!screen_) return false;
  return round6(screen_->scaleX) > zoomProps_.baseW || round6(screen_->scaleY) > zoomProps_.baseH;
}

void AppStage::scale() {
  double w = windowW();
  double h = windowH();
  // A minimised or not yet laid out window reports a zero side; the last
  // fit stays rather than shrinking the screen to nothing.
  if (!(w > 0 && h > 0) || !screen_) return;
  removeHint();
  double bw = round6(w / kDesignW);
  double bh = round6(h / kDesignH);
  if (keepProportions) {
    if (bw <= bh) {
      bh = bw;
    } else {
      bw = bh;
    }
  }
  zoomProps_.baseW = bw;
  zoomProps_.baseH = bh;
  fitTo(bw, bh);
  if (!keepProportions) sendToPage(kCheckProportion);
  sendToPage(kArrangeStage);
}

void AppStage::fitTo(double scaleX, double scaleY) {
  screen_->scaleX = scaleX;
  screen_->scaleY = scaleY;
  if (keepProportions) {
    screen_->x = (windowW() - kDesignW * scaleX) / 2;
    screen_->y = (windowH() - kDesignH * scaleY) / 2;
  } else {
    screen_->x = 0;
    screen_->y = 0;
  }
}

void AppStage::listenForSwipes(bool on) {
  DisplayObject& target = Runtime::instance().stage();
  if (on) {
    target.addListener(events::kSwipe, *this, "onSwipe", [this](Event& e) { onSwipe(e.stageX, e.stageY, e.offsetX); });
  } else {
    target.removeListener(events::kSwipe, *this, "onSwipe");
  }
}

void AppStage::onSwipe(double x, double y, double offsetX) {
  // A finger that lies on a draggable of an exercise is dragging, not paging.
  for (const auto& item : Runtime::instance().input().objectsUnderPoint(x, y)) {
    DisplayObject* holder = item->parent();
    if (holder && startsWith(holder->name, "dd")) return;
  }
  swipeAction_ = offsetX < 0 ? "navNEXT" : offsetX > 0 ? "navPREV" : "";
  DisplayObject& target = Runtime::instance().stage();
  auto keep = target.shared_from_this();
  target.dispatch(kCheckSwipe);
}

void AppStage::checkSwipe() {
  std::string action = swipeAction_;
  swipeAction_.clear();
  if (swipesEnabled_ && screen_ && !screen_->discarded()) screen_->gestureNavigation(action);
}

void AppStage::lockSwipe(bool locked) {
  swipesEnabled_ = !locked;
  if (touch_) listenForSwipes(!locked);
}

void AppStage::onZoom(const std::string& phase, double cx, double cy, double fx, double fy) {
  if (!screen_) return;
  if (phase == "begin") {
    if (!std::isfinite(cx) || !std::isfinite(cy)) return;
    zooming_ = true;
    lockRelease_->stop();
    zoomProps_.posiX = cx;
    zoomProps_.posiY = cy;
    double shownW = kDesignW * screen_->scaleX;
    double shownH = kDesignH * screen_->scaleY;
    zoomProps_.zoomX = shownW != 0 ? 100 * (cx - screen_->x) / shownW : 0;
    zoomProps_.zoomY = shownH != 0 ? 100 * (cy - screen_->y) / shownH : 0;
    removeHint();
    putUpLock();
    return;
  }
  if (!zooming_) return;
  if (phase == "update") {
    if (!(std::isfinite(fx) && fx > 0 && std::isfinite(fy) && fy > 0)) return;
    {
      auto keep = screen_;
      screen_->dispatch(kBreakPan);
    }
    // Growth follows the stronger growth, shrinking the stronger shrinking;
    // on a tie the y axis counts.
    double s;
    if (fx > 1 || fy > 1) {
      s = fx > fy ? screen_->scaleX * fx : screen_->scaleY * fy;
    } else {
      s = fx < fy ? screen_->scaleX * fx : screen_->scaleY * fy;
    }
    if (!std::isfinite(s)) return;
    s = std::max(s, kMinZoom);
    screen_->scaleX = s;
    screen_->scaleY = s;
    placeAtPinchCentre();
    sendToPage(kCheckProportion);
    return;
  }
  if (!endsGesture(phase)) return;
  zooming_ = false;
  if (screen_->scaleX < zoomProps_.baseW && screen_->scaleY < zoomProps_.baseH) {
    fitTo(zoomProps_.baseW, zoomProps_.baseH);
  }
  // A window large enough to fit above the usual ceiling keeps its fit.
  double ceiling = std::max({kMaxZoom, zoomProps_.baseW, zoomProps_.baseH});
  if (screen_->scaleX > ceiling || screen_->scaleY > ceiling) {
    screen_->scaleX = ceiling;
    screen_->scaleY = ceiling;
    placeAtPinchCentre();
  }
  showPanHint();
  hideMouseLock();
  sendToPage(kCheckProportion);
}

void AppStage::placeAtPinchCentre() {
  screen_->x = zoomProps_.posiX - kDesignW * screen_->scaleX * zoomProps_.zoomX / 100;
  screen_->y = zoomProps_.posiY - kDesignH * screen_->scaleY * zoomProps_.zoomY / 100;
}

void AppStage::onPan(const std::string& phase, double dx, double dy) {
  if (!screen_) return;
  if (phase == "begin") {
    // Whether the pan moves anything is settled here, once for the whole
    // pan: a pinch ending meanwhile must not strand the lock.
    if (!panning_ && !zoomedIn()) return;
    panning_ = true;
    lockRelease_->stop();
    putUpLock();
    removeHint();
    return;
  }
  if (!panning_) return;
  if (phase == "update") {
    if (!std::isfinite(dx) || !std::isfinite(dy)) return;
    screen_->x += dx;
    screen_->y += dy;
    // Fingers never keep their spread exactly: a pinch running beside the
    // pan places the screen anew at every update, and without its centre
    // moving along it would put back what the pan moved.
    if (zooming_) {
      zoomProps_.posiX += dx;
      zoomProps_.posiY += dy;
    }
    return;
  }
  if (!endsGesture(phase)) return;
  panning_ = false;
  double minX = windowW() - kDesignW * screen_->scaleX;
  double minY = windowH() - kDesignH * screen_->scaleY;
  if (screen_->x < minX) screen_->x = std::trunc(minX);
  if (screen_->y < minY) screen_->y = std::trunc(minY);
  if (screen_->x > 0) screen_->x = 0;
  if (screen_->y > 0) screen_->y = 0;
  hideMouseLock();
}

void AppStage::showPanHint() {
  if (!zoomedIn()) {
    removeHint();
    return;
  }
  if (zoomHint_) return;
  double w = windowW();
  auto bar = std::make_shared<Container>("zoomHint");
  bar->addChild(makeRect(0, 0, w, kHintHeight, 0x000000, 0.75));
  auto text = std::make_shared<TextField>(kHintText, TextFormat{"Arial", 16, 0xFFFFFF, true});
  text->alpha = 0.75;
  text->selectable = false;
  text->mouseEnabled = false;
  text->x = std::trunc((w - text->width()) / 2);
  text->y = std::trunc((kHintHeight - text->height()) / 2);
  bar->addChild(text);
  zoomHint_ = bar;
  addChild(bar);
}

void AppStage::removeHint() {
  if (!zoomHint_) return;
  auto bar = std::move(zoomHint_);
  zoomHint_.reset();
  bar->discard();
}

void AppStage::putUpLock() {
  if (mouseLock_) return;
  auto lock = std::make_shared<Shape>();
  lock->name = "mouseLock";
  lock->rect(0, 0, windowW(), windowH(), fill(0x000000, 0.001));
  lock->mouseEnabled = true;
  // Subscribed before anything else can be, so these run first and nothing
  // beneath or around the layer sees the event. Releases still reach the
  // release-anywhere watchers, which the router always tells.
  for (const char* type : {events::kMouseDown, events::kMouseMove, events::kMouseUp, events::kClick,
                           events::kDoubleClick}) {
    lock->addListener(type, *lock, "lockMouse", [](Event& e) { e.stopImmediatePropagation(); });
  }
  mouseLock_ = lock;
  addChild(lock);
}

void AppStage::hideMouseLock() { lockRelease_->start(); }

void AppStage::freeMouse() {
  // A gesture still in progress keeps the lock; its own end restarts the
  // release.
  if (zooming_ || panning_ || !mouseLock_) return;
  auto lock = std::move(mouseLock_);
  mouseLock_.reset();
  lock->discard();
}

void AppStage::sendToPage(const char* type) {
  Clip* page = screen_ ? screen_->movie() : nullptr;
  if (!page) return;
  DisplayPtr first = page->childAt(0);
  if (!first || !first->hasListener(type)) return;
  first->dispatch(type);
}

AppStage* findAppStage(Runtime& runtime) {
  for (const auto& c : runtime.stage().children()) {
    if (auto* s = dynamic_cast<AppStage*>(c.get())) return s;
  }
  return nullptr;
}

}  // namespace wk
