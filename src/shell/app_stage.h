#pragma once

#include <memory>
#include <string>

#include "platform/display_object.h"
#include "platform/shape.h"
#include "platform/timer.h"

namespace platform {
class Runtime;
}

namespace wk {

class CourseScreen;

// The outermost container. It fits the 1024 x 768 course screen, its first
// child, to the window, proportionally or stretched, and turns touch
// gestures into course actions: a horizontal swipe presses NEXT or PREV, a
// pinch zooms the screen, a two-finger pan moves the zoomed screen. While a
// gesture runs, and for a moment after it, a transparent layer swallows all
// pointer input.
class AppStage : public platform::Container {
 public:
  static constexpr const char* kCheckSwipe = "CHECK_SWIPE";
  static constexpr const char* kDragStart = "DRAG_START";
  static constexpr const char* kDragStop = "DRAG_STOP";
  static constexpr const char* kCheckProportion = "CHECK_PROPORTION";
  static constexpr const char* kArrangeStage = "ARRANGE_STAGE";
  static constexpr const char* kBreakPan = "BREAK_PAN";
  static constexpr double kDesignW = 1024;
  static constexpr double kDesignH = 768;
  static constexpr double kMinZoom = 0.5;
  static constexpr double kMaxZoom = 3;
  static constexpr double kLockReleaseMs = 250;
  static constexpr double kHintHeight = 50;
  static constexpr const char* kHintText =
      "Ansicht verschieben mit zwei Fingern (2 Finger gleichzeitig auf Touchscreen)";

  struct ZoomProps {
    double baseW = 1;
    double baseH = 1;
    double posiX = 0;
    double posiY = 0;
    double zoomX = 0;
    double zoomY = 0;
  };

  // Subscribes to the window and the app-wide target at once, so that a page
  // built under the screen already finds the resize handler.
  AppStage();
  ~AppStage() override;

  // Makes `course` the first child. The caller fits afterwards (scale()).
  void setScreen(std::shared_ptr<CourseScreen> course);
  CourseScreen* screen() const { return screen_.get(); }

  // The fit mode; the info panel flips it and then asks for a fit.
  bool keepProportions = true;
  // A fit on request: raises the window's resize notification, so that it
  // runs exactly as for a real resize.
  void refit();

  const ZoomProps& zoomProps() const { return zoomProps_; }
  const std::string& swipeAction() const { return swipeAction_; }
  bool swipesEnabled() const { return swipesEnabled_; }
  bool mouseLocked() const { return mouseLock_ != nullptr; }
  bool hintShown() const { return zoomHint_ != nullptr; }
  bool zoomedIn() const;

  // Handlers, public so the console and tests can drive them directly.
  void scale();
  void onSwipe(double x, double y, double offsetX);
  void checkSwipe();
  void lockSwipe(bool locked);
  void onZoom(const std::string& phase, double cx, double cy, double fx, double fy);
  void onPan(const std::string& phase, double dx, double dy);
  void showPanHint();

 protected:
  void onDiscard() override;

 private:
  void startUp();
  void listenForSwipes(bool on);
  void fitTo(double scaleX, double scaleY);
  void placeAtPinchCentre();
  void sendToPage(const char* type);
  void putUpLock();
  void hideMouseLock();
  void freeMouse();
  void removeHint();
  double windowW() const;
  double windowH() const;

  std::shared_ptr<CourseScreen> screen_;
  ZoomProps zoomProps_;
  std::string swipeAction_;
  bool swipesEnabled_ = false;
  bool touch_ = false;
  // A gesture counts from its begin to its end; the lock stays up while one
  // runs, whatever order begins and ends come in.
  bool zooming_ = false;
  bool panning_ = false;
  std::shared_ptr<platform::Shape> mouseLock_;
  std::shared_ptr<platform::Container> zoomHint_;
  std::unique_ptr<platform::Timer> lockRelease_;
};

// The app stage on the runtime's stage, or null.
AppStage* findAppStage(platform::Runtime& runtime);

}  // namespace wk
