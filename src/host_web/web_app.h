#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host_web/a11y_mirror.h"
#include "host_web/canvas_2d.h"
#include "host_web/cmi5_adapter.h"
#include "host_web/lms_adapter.h"
#include "host_web/touch_gestures.h"
#include "host_web/web_host.h"
#include "platform/paint_walk.h"
#include "platform/runtime.h"

namespace wk {
class Console;
}

namespace wk::web {

// The course in the browser: the web host, the runtime with the course on
// it, the frame loop and the input. The page's glue calls in here.
class WebApp {
 public:
  struct Options {
    std::string launchName = "wetterkurs";
    // Text laid out as in the headless pictures (tests compare with them).
    bool simulatedMetrics = false;
  };
  WebApp(int cssW, int cssH, double pixelRatio, const Options& options);
  ~WebApp();

  // One animation frame: the course's ticks at its frame rate from the
  // wall clock, due timers, and a paint only when the picture changed.
  void frame();
  // The start screen's tap: sound may play from now on.
  void start();
  void resize(int cssW, int cssH, double pixelRatio);
  void pointer(TouchGestures::Phase phase, TouchGestures::Device device, int id, double x, double y,
               platform::Modifiers mods, double timeMs);
  void doubleClick(double x, double y);
  void key(const std::string& name, platform::Modifiers mods);
  // Paints the whole picture now, changed or not (for the benchmarks).
  void repaint() { paint(); }
  // The tab was hidden: touches in progress end, changes reach the LMS.
  void hidden();
  // The set of LMS calls that the last frame asked for.
  void lmsFlush() { lms_.flush(); }
  // Another tab saved the progress file.
  void progressStored();
  // The page is going away for good: the LMS session ends.
  void pagehide() {
    lms_.finish();
    cmi5_.finish();
  }
  // One console command line; its JSON lines, or "error: ..." on failure.
  std::string console(const std::string& line);

  // What a screen reader asked of a node's element; false when it cannot.
  bool a11yActivate(int id) { return a11y_ && a11y_->activate(id); }
  bool a11yFocus(int id) { return a11y_ && a11y_->focus(id); }

  WebHost& host() { return host_; }
  long paintedFrames() const { return painted_; }
  unsigned long long ticks() const { return runtime_->tickCount(); }
  bool started() const { return !host_.mediaHeld(); }

 private:
  void paint();

  WebHost host_;
  LmsAdapter lms_;
  Cmi5Adapter cmi5_;
  std::unique_ptr<platform::Runtime> runtime_;
  platform::PaintWalk walk_;
  Canvas2D canvas_;
  std::unique_ptr<TouchGestures> gestures_;
  std::unique_ptr<Console> console_;
  std::unique_ptr<A11yMirror> a11y_;
  double nextTickAt_ = 0;
  std::uint64_t shown_ = 0;
  bool dirty_ = true;
  long painted_ = 0;
};

}  // namespace wk::web
