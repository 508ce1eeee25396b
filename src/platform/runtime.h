#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display_object.h"
#include "platform/host.h"
#include "platform/scheduler.h"

namespace platform {

class AccessibilitySource;
class Clip;
class InputRouter;
class TweenEngine;

// The course frame rate: authored timelines advance one frame per tick.
inline constexpr double kFrameRate = 30;
inline constexpr double kFrameMs = 1000.0 / kFrameRate;

// One per app: the window's root (also the app-wide event target), the host,
// the scheduler, the per-frame tick and the input router. The host drives it
// through tick(), runTimers() and the input entry points.
class Runtime : public Lifetime {
 public:
  explicit Runtime(Host& host);
  ~Runtime() override;

  static Runtime& instance();
  static bool exists();

  Host& host() { return *host_; }
  DisplayObject& stage() { return *stage_; }
  DisplayPtr stagePtr() { return stage_; }
  Scheduler& scheduler() { return scheduler_; }
  InputRouter& input() { return *input_; }
  TweenEngine& tweens() { return *tweens_; }

  double now() const { return host_->nowMs(); }

  // Per-frame work: playing clips advance one frame, then tick handlers run,
  // then tweens move.
  void tick();
  void runTimers() { scheduler_.runDue(now()); }
  unsigned long long tickCount() const { return ticks_; }

  void onTick(const Lifetime& owner, const std::string& key, std::function<void()> fn);
  void offTick(const Lifetime& owner, const std::string& key);
  bool hasTick(const Lifetime& owner, const std::string& key) const;
  std::size_t tickHandlerCount() const;

  // Clips that play register here, so a tick costs only what plays.
  void registerPlaying(Clip* clip);
  // The clips playing inside `within` (itself included) advance `frames`
  // frames at once, as that many ticks would move them; nothing else runs
  // and no time passes.
  void runFrames(const DisplayObject& within, int frames);
  std::size_t playingCount() const;

  // The host reports a new window size; the app-wide target announces it.
  void resize(int w, int h);

  // What screen readers read, set by the course; null before it starts.
  AccessibilitySource* accessibility() const { return accessibility_; }
  void setAccessibility(AccessibilitySource* source) { accessibility_ = source; }

 private:
  // One frame for the clips that play (inside `within`, where given);
  // false when none moved.
  bool advancePlaying(const DisplayObject* within);

  Host* host_;
  DisplayPtr stage_;
  Scheduler scheduler_;
  std::unique_ptr<InputRouter> input_;
  std::unique_ptr<TweenEngine> tweens_;
  EventTarget tickTarget_;
  std::vector<std::weak_ptr<DisplayObject>> playing_;
  unsigned long long ticks_ = 0;
  AccessibilitySource* accessibility_ = nullptr;
};

}  // namespace platform
