#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "console/monkey_checks.h"
#include "platform/display_object.h"

namespace wk {

class Console;
class Exercise;

// A random learner: draws actions from everything a learner can do to the
// running course (taps, the buttons, keys, gestures, drags, the page's own
// controls, resizes, waits), and after each one checks what must always
// hold. The same seed gives the same run.
class RandomLearner {
 public:
  struct Figures {
    std::uint64_t actions = 0;
    std::uint64_t pageChanges = 0;
    std::size_t pagesVisited = 0;
    std::uint64_t violations = 0;
    std::uint64_t restarts = 0;
    double simulatedMs = 0;
    double realMs = 0;
    // The process's resident memory, the mean of samples over the first and
    // over the last quarter of the actions; 0 where the system does not
    // tell it.
    double residentKBFirstQuarter = 0;
    double residentKBLastQuarter = 0;
  };

  RandomLearner(Console& console, std::ostream& out, std::uint64_t seed);

  // A fresh start of the course from the given storage folder: answers the
  // page it opened and its progress string, or nullopt when none could run.
  struct Restarted {
    std::string page;
    std::string statuses;
  };
  using Restarter = std::function<std::optional<Restarted>(const std::string& storageDir)>;
  // By default the program itself is started once more on a copy of the
  // storage; empty: no restart checks.
  Restarter restarter;
  std::uint64_t restartEvery = 400;

  Figures run(std::uint64_t actions);

  // The program started on a copy of the storage, headless.
  static Restarter processRestarter(Console& console);

 private:
  std::string act();
  void check(const std::string& action);
  void checkRestart(const std::string& action);
  void violation(const std::string& kind, const std::string& action, const std::string& detail);
  bool ended();
  bool hasWayOn();
  std::string statuses();

  // Actions.
  std::string tap();
  std::string press();
  std::string menuCtrlShift();
  std::string key();
  std::string swipe();
  std::string dragAnywhere();
  std::string dragPiece();
  std::string holdAndPress();
  std::string clickControl();
  std::string doubleTap();
  std::string pinch();
  std::string pan();
  std::string resize();
  std::string wait();

  double uniform(double lo, double hi);
  int below(int n);
  bool chance(double p);
  platform::Point somewhere();
  void drag(platform::Point from, platform::Point to);
  std::vector<platform::DisplayPtr> controls();
  std::vector<platform::DisplayPtr> pageNodes(bool (*wanted)(const std::string& name));

  Console& console_;
  std::ostream& out_;
  std::mt19937_64 rng_;
  std::uint64_t index_ = 0;
  Figures figures_;
  unsigned long long lastJump_ = 0;
  std::string lastStatuses_;
  std::set<std::string> visited_;
  monkey::GrowthWatch lifetimes_{8, 3};
  monkey::TreeWatch tree_{100, 2};
  // A standing fault is reported once, until it clears.
  std::set<std::string> standing_;
  double endedSince_ = -1;
  // The input lock of a gesture lifts a moment after the gesture.
  double gestureEnded_ = -1e9;
  // What covers the shown buttons, when nothing can be pressed.
  std::string blocked_;
  // The fewest tick handlers seen: more than that means something moves.
  std::size_t quietTicks_ = static_cast<std::size_t>(-1);
};

// What stays on the runtime between pages, by kind ("timers", "ticks",
// "tweens", "listeners", "films"), as the leak checks count it at a page
// change: the page slides still moving are not counted.
std::vector<std::pair<const char*, double>> leftovers(Console& console);

// The course walk and the right answers (`walk`, `solve`).
void registerWalkConsole();

// The exercise on the current page, if any.
Exercise* exerciseOn(Console& c);
// Gives the right answer as a learner would: "" or what could not be done.
std::string answerRight(Console& c, Exercise& e);
// A wrong answer, complete enough for NEXT where the page allows.
void answerWrong(Console& c, Exercise& e);

// The number of display objects in a tree, the root included.
std::size_t countNodes(const platform::DisplayObject& root);

}  // namespace wk
