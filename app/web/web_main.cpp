// wetterkurs in a web browser: the course on the web host, driven by the
// browser's animation frames; the page's glue (src/host_web/web_page.js)
// calls the functions below.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <string>

#include "host_web/web_app.h"
#include "host_web/web_fonts.h"

namespace {

// Empty until main has made the app. The page may call in earlier, so the functions that use it
// test it first and otherwise do nothing or answer 0, or an error text.
std::unique_ptr<wk::web::WebApp> gApp;
// Owns the text that wk_web_console hands to the page.
std::string gAnswer;

// Returning EM_TRUE keeps the browser's loop going, even for a frame that finds no app.
EM_BOOL onFrame(double, void*) {
  if (gApp) gApp->frame();
  return EM_TRUE;
}

// 0, 1 and 2 are down, move and up; any other number, such as 3 or 7, becomes a cancel.
wk::web::TouchGestures::Phase phaseOf(int phase) {
  using P = wk::web::TouchGestures::Phase;
  return phase == 0 ? P::Down : phase == 1 ? P::Move : phase == 2 ? P::Up : P::Cancel;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void wk_web_start() {
  if (gApp) gApp->start();
}
// Needs no app, since the fonts live in an instance of their own, so it takes effect even before
// main has made one.
EMSCRIPTEN_KEEPALIVE void wk_web_fonts_arrived() { wk::web::WebFonts::instance().forget(); }
EMSCRIPTEN_KEEPALIVE void wk_web_resize(int w, int h, double ratio) {
  if (gApp) gApp->resize(w, h, ratio);
}
// Flags cross from JavaScript as ints, and any nonzero value counts as set.
EMSCRIPTEN_KEEPALIVE void wk_web_pointer(int phase, int touch, int id, double x, double y, int ctrl, int shift,
                                         double timeMs) {
  if (!gApp) return;
  gApp->pointer(phaseOf(phase), touch ? wk::web::TouchGestures::Device::Touch : wk::web::TouchGestures::Device::Mouse,
                id, x, y, platform::Modifiers{ctrl != 0, shift != 0}, timeMs);
}
EMSCRIPTEN_KEEPALIVE void wk_web_double_click(double x, double y) {
  if (gApp) gApp->doubleClick(x, y);
}
EMSCRIPTEN_KEEPALIVE void wk_web_key(const char* name, int ctrl, int shift) {
  if (gApp) gApp->key(name, platform::Modifiers{ctrl != 0, shift != 0});
}
EMSCRIPTEN_KEEPALIVE void wk_web_sound_loaded(int handle, int ok) {
  if (gApp) gApp->host().soundLoaded(handle, ok != 0);
}
EMSCRIPTEN_KEEPALIVE void wk_web_sound_ended(int handle) {
  if (gApp) gApp->host().soundEnded(handle);
}
// Nonzero means failure here, the reverse of ok in wk_web_sound_loaded.
EMSCRIPTEN_KEEPALIVE void wk_web_film_status(int stream, int failed) {
  if (gApp) gApp->host().filmStatus(stream, failed != 0);
}
EMSCRIPTEN_KEEPALIVE void wk_web_film_frame(int stream) {
  if (gApp) gApp->host().filmFrame(stream);
}
EMSCRIPTEN_KEEPALIVE void wk_web_pagehide() {
  if (gApp) gApp->pagehide();
}
EMSCRIPTEN_KEEPALIVE void wk_web_lms_flush() {
  if (gApp) gApp->lmsFlush();
}
EMSCRIPTEN_KEEPALIVE void wk_web_hidden() {
  if (gApp) gApp->hidden();
}
EMSCRIPTEN_KEEPALIVE void wk_web_progress_stored() {
  if (gApp) gApp->progressStored();
}
// The pointer stays good only until the next call, which overwrites gAnswer; the caller must copy
// the text before asking again.
EMSCRIPTEN_KEEPALIVE const char* wk_web_console(const char* line) {
  gAnswer = gApp ? gApp->console(line) : "error: the course has not started\n";
  return gAnswer.c_str();
}
// 0 means either that there is no app yet or that the app answered false.
EMSCRIPTEN_KEEPALIVE int wk_web_a11y_activate(int id) { return gApp && gApp->a11yActivate(id) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int wk_web_a11y_focus(int id) { return gApp && gApp->a11yFocus(id) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void wk_web_repaint() {
  if (gApp) gApp->repaint();
}
// A double reaches JavaScript as a plain number and holds whole counts exactly up to 2^53.
EMSCRIPTEN_KEEPALIVE double wk_web_painted() { return gApp ? static_cast<double>(gApp->paintedFrames()) : 0; }
EMSCRIPTEN_KEEPALIVE double wk_web_ticks() { return gApp ? static_cast<double>(gApp->ticks()) : 0; }
}

int main(int argc, char** argv) {
  wk::web::WebApp::Options options;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // As the last word, without a name after it, the option is passed over; unknown words are
    // ignored too.
    if (a == "--launch-name" && i + 1 < argc) options.launchName = argv[++i];
    if (a == "--simulated-metrics") options.simulatedMetrics = true;
  }
  double w = 0, h = 0;
  emscripten_get_element_css_size("#stage", &w, &h);
  // w and h start at 0, so a stage that is missing or not laid out ends up here. One bad side
  // replaces both: 800 by 0 becomes 1024 by 768.
  if (w < 1 || h < 1) {
    w = 1024;
    h = 768;
  }
  gApp = std::make_unique<wk::web::WebApp>(static_cast<int>(w), static_cast<int>(h),
                                           emscripten_get_device_pixel_ratio(), options);
  // This only registers onFrame and returns; the frames come after main has ended, which is why
  // the app is held in a global.
  emscripten_request_animation_frame_loop(onFrame, nullptr);
  return 0;
}
