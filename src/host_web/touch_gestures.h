#pragma once

#include <map>

#include "platform/input_router.h"

namespace wk::web {

// Turns the browser's pointer events into the input router's calls, as the
// desktop host does with its mouse and touch events: the mouse (or pen) is
// the pointer; of the fingers, the first acts as the pointer, a quick tap
// after a tap is a double tap, a quick one-finger flick a swipe, and two
// fingers pinch (their spread) and pan (their midpoint). The thresholds are
// the core's.
class TouchGestures {
 public:
  enum class Phase { Down, Move, Up, Cancel };
  enum class Device { Mouse, Touch };

  explicit TouchGestures(platform::InputRouter& input) : input_(input) {}

  void pointer(Phase phase, Device device, int id, double x, double y, platform::Modifiers mods, double timeMs);
  // The browser's double click of the mouse.
  void doubleClick(double x, double y);
  // Ends whatever runs, as a cancelled touch does: the page was hidden.
  void cancelAll(double timeMs);
  // Once per animation frame: the step of two fingers that moved since the
  // last one. The browser reports each finger's move as an event of its own;
  // a step between them would take a pair half moved for a pinch.
  void frame();

  bool pinching() const { return twoFingers_; }

 private:
  struct Finger {
    double x = 0, y = 0;
  };
  void touch(Phase phase, int id, double x, double y, platform::Modifiers mods, double timeMs);
  // The spread and midpoint of the first two fingers.
  void measure(double& spread, double& midX, double& midY) const;
  void twoFingerStep();
  void endTwoFingers();
  void tapEnded(double x, double y, double timeMs);

  platform::InputRouter& input_;
  std::map<int, Finger> fingers_;
  int primary_ = -1;
  double pressX_ = 0, pressY_ = 0, pressedAt_ = 0;
  bool moved_ = false;
  bool manyFingers_ = false;
  bool hadLastTap_ = false;
  double lastTapX_ = 0, lastTapY_ = 0, lastTapAt_ = 0;
  bool twoFingers_ = false;
  bool stepPending_ = false;
  double spread_ = -1;
  double midX_ = 0, midY_ = 0;
};

}  // namespace wk::web
