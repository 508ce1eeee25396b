#pragma once

#include <string>

namespace platform {

class EventTarget;
class DisplayObject;

// Course events carry only their name; input events fill the pointer or
// key fields.
struct Event {
  explicit Event(std::string t) : type(std::move(t)) {}

  std::string type;
  EventTarget* target = nullptr;
  EventTarget* currentTarget = nullptr;

  double stageX = 0;
  double stageY = 0;
  bool ctrlKey = false;
  bool shiftKey = false;
  int keyCode = 0;
  int charCode = 0;

  // Gestures: the phase ("begin", "update", "end"), offsets and factors.
  std::string phase;
  double offsetX = 0;
  double offsetY = 0;
  double factorX = 1;
  double factorY = 1;

  void stopImmediatePropagation() { stopped = true; }
  bool stopped = false;
};

// Names of the input and system events used throughout the platform.
namespace events {
inline constexpr const char* kMouseDown = "MOUSE_DOWN";
inline constexpr const char* kMouseUp = "MOUSE_UP";
inline constexpr const char* kClick = "CLICK";
inline constexpr const char* kDoubleClick = "DOUBLE_CLICK";
inline constexpr const char* kMouseMove = "MOUSE_MOVE";
inline constexpr const char* kRollOver = "ROLL_OVER";
inline constexpr const char* kRollOut = "ROLL_OUT";
inline constexpr const char* kKeyDown = "KEY_DOWN";
// Sent on the stage for every release and move, wherever they land: the
// "release anywhere on the screen" watchers of drags and held buttons.
inline constexpr const char* kReleaseAnywhere = "RELEASE_ANYWHERE";
inline constexpr const char* kMoveAnywhere = "MOVE_ANYWHERE";
inline constexpr const char* kResize = "RESIZE";
inline constexpr const char* kEnterFrame = "ENTER_FRAME";
// Touch gestures recognised by the host, sent on the stage.
inline constexpr const char* kSwipe = "GESTURE_SWIPE";
inline constexpr const char* kZoom = "GESTURE_ZOOM";
inline constexpr const char* kPan = "GESTURE_PAN";
}  // namespace events

}  // namespace platform
