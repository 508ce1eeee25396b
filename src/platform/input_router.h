#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/display_object.h"

namespace platform {

struct Modifiers {
  bool ctrl = false;
  bool shift = false;
};

// Routes the host's pointer and key input into the display tree. The target
// of a pointer event is the topmost object under the point that takes
// pointer input; an object with mouseEnabled false lets the pointer pass to
// what lies beneath. Events bubble from the target to the stage unless a
// handler stops them. Every release and move is also announced on the stage
// (release anywhere), so drags and held buttons always learn of their end.
class InputRouter {
 public:
  explicit InputRouter(DisplayObject& stage) : stage_(stage) {}

  void pointerDown(double x, double y, Modifiers mods = {});
  void pointerUp(double x, double y, Modifiers mods = {});
  void pointerMove(double x, double y);
  void doubleTap(double x, double y);
  void key(int keyCode, int charCode = 0, Modifiers mods = {});
  // Gestures go to the stage's listeners; a swipe reports its position and
  // horizontal offset, a zoom its centre and factors since the last update,
  // a pan its offsets since the last update.
  void swipe(double x, double y, double offsetX);
  void zoom(const std::string& phase, double cx, double cy, double fx = 1, double fy = 1);
  void pan(const std::string& phase, double dx = 0, double dy = 0);

  // Every drawn item under a window point, at any depth, covered ones
  // included; topmost first.
  std::vector<DisplayPtr> objectsUnderPoint(double x, double y) const;
  DisplayPtr targetAt(double x, double y) const;
  Cursor cursorAt(double x, double y) const;
  Cursor cursor() const { return cursorAt(lastX_, lastY_); }

  // Dragging: the object follows the pointer, its position kept within
  // `bounds` (in its parent's coordinates) when given.
  void startDrag(const DisplayPtr& object, std::optional<Rect> bounds = std::nullopt);
  void stopDrag();
  DisplayPtr dragged() const { return drag_.object.lock(); }

  void setFocus(const DisplayPtr& object);
  DisplayPtr focus() const;

  double pointerX() const { return lastX_; }
  double pointerY() const { return lastY_; }
  bool pointerIsDown() const { return down_; }

 private:
  void collect(const DisplayPtr& node, double lx, double ly, std::vector<DisplayPtr>& out) const;
  void bubble(const DisplayPtr& target, Event& event);
  void updateHover(const DisplayPtr& target);
  void followDrag();

  DisplayObject& stage_;
  std::weak_ptr<DisplayObject> pressed_;
  std::vector<std::weak_ptr<DisplayObject>> hovered_;
  std::weak_ptr<DisplayObject> focus_;
  struct Drag {
    std::weak_ptr<DisplayObject> object;
    std::optional<Rect> bounds;
    Point offset;
  } drag_;
  double lastX_ = 0;
  double lastY_ = 0;
  bool down_ = false;
};

}  // namespace platform
