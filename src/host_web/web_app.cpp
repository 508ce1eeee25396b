#include "host_web/web_app.h"

#include <sstream>

#include "console/console.h"
#include "course_screen/course_boot.h"
#include "host_web/key_names.h"
#include "host_web/lms_glue.h"
#include "host_web/web_glue.h"
#include "platform/input_router.h"

namespace wk::web {

namespace {
// A frame late by more than this starts the clock afresh instead of running
// the missed ticks in a burst.
constexpr int kMaxTicksPerFrame = 2;
}  // namespace

WebApp::WebApp(int cssW, int cssH, double pixelRatio, const Options& options)
    : host_(cssW, cssH, pixelRatio, options.launchName) {
  host_.holdMedia();
  if (options.simulatedMetrics) host_.useSimulatedMetrics();
  host_.repaintWanted = [this] { dirty_ = true; };
  // A cmi5 launch names itself in the page's address; a SCORM API is
  // looked for only without one.
  if (cmi5_.connect()) {
    host_.useCmi5(&cmi5_);
  } else if (lms_.connect()) {
    host_.useLms(&lms_);
  }
  wk_canvas_size(cssW, cssH, host_.pixelRatio());
  runtime_ = std::make_unique<platform::Runtime>(host_);
  gestures_ = std::make_unique<TouchGestures>(runtime_->input());
  registerCourse();
  startCourse(*runtime_);
  // The LMS hears of the start after the first picture.
  lms_.attach(findCourseScreen(*runtime_));
  cmi5_.attach(findCourseScreen(*runtime_));
  cmi5_.flush();
  // The first fit: the page's size as its first resize notice.
  runtime_->resize(cssW, cssH);
  // The console (for tests) and the screen readers' mirror come later: the
  // first page is painted before either costs the learner a moment.
  nextTickAt_ = host_.nowMs();
}

WebApp::~WebApp() {
  a11y_.reset();
  console_.reset();
  gestures_.reset();
  runtime_.reset();
}

void WebApp::frame() {
  // Browsers do not say whether a reader listens: the mirror is always kept,
  // from the frame after the first picture on.
  if (!a11y_ && painted_ > 0 && runtime_->accessibility()) {
    a11y_ = std::make_unique<A11yMirror>(*runtime_->accessibility());
  }
  gestures_->frame();
  double now = host_.nowMs();
  for (int i = 0; i < kMaxTicksPerFrame && now >= nextTickAt_; ++i) {
    runtime_->tick();
    runtime_->runTimers();
    nextTickAt_ += platform::kFrameMs;
  }
  if (nextTickAt_ < now - platform::kFrameMs) nextTickAt_ = now + platform::kFrameMs;
  runtime_->runTimers();
  if (a11y_) a11y_->sync();
  std::uint64_t fp = walk_.fingerprint(runtime_->stage(), [this](int stream) { return host_.filmSerial(stream); });
  if (fp != shown_ || dirty_) {
    paint();
    shown_ = fp;
  }
  // A slow LMS is called once the picture of a change is on screen, with
  // every change of the frame in one set.
  if (lms_.frame()) wk_lms_schedule();
  // The record store's statements too: they only queue, the sending is
  // the browser's.
  cmi5_.flush();
}

void WebApp::paint() {
  wk_frame_begin();
  double r = host_.pixelRatio();
  walk_.paint(canvas_, runtime_->stage(), platform::Affine::placement(0, 0, r, r));
  canvas_.endPaint();
  dirty_ = false;
  ++painted_;
}

void WebApp::start() { host_.releaseMedia(); }

void WebApp::resize(int cssW, int cssH, double pixelRatio) {
  // A side of zero (a window folded away, a frame collapsed) would scale the
  // course to nothing; the last size stays until there is room again.
  if (cssW <= 0 || cssH <= 0) return;
  if (cssW == host_.windowWidth() && cssH == host_.windowHeight() && pixelRatio == host_.pixelRatio()) return;
  host_.setWindowSize(cssW, cssH, pixelRatio);
  wk_canvas_size(cssW, cssH, host_.pixelRatio());
  runtime_->resize(cssW, cssH);
  dirty_ = true;
}

void WebApp::pointer(TouchGestures::Phase phase, TouchGestures::Device device, int id, double x, double y,
                     platform::Modifiers mods, double timeMs) {
  gestures_->pointer(phase, device, id, x, y, mods, timeMs);
  runtime_->runTimers();
}

void WebApp::doubleClick(double x, double y) { gestures_->doubleClick(x, y); }

void WebApp::key(const std::string& name, platform::Modifiers mods) {
  int code = classicKeyCode(name);
  int typed = typedCharacter(name);
  if (code == 0 && typed == 0) return;
  runtime_->input().key(code, typed, mods);
}

void WebApp::hidden() {
  gestures_->cancelAll(host_.nowMs());
  // A hidden tab gets no animation frames: what changed goes to the LMS
  // now, with the session time, in case the tab is never shown again.
  lms_.flush(true);
  cmi5_.flush();
}

void WebApp::progressStored() {
  if (CourseScreen* screen = findCourseScreen(*runtime_)) screen->takeStoredWorkStates();
}

std::string WebApp::console(const std::string& line) {
  if (!console_) console_ = std::make_unique<Console>(*runtime_);
  std::ostringstream out;
  std::string error = console_->execute(line, out);
  cmi5_.flush();
  dirty_ = true;
  if (!error.empty()) return "error: " + error + "\n";
  return out.str();
}

}  // namespace wk::web
