/*
 * Shows a panel with a display-mode switch and a line of system data, and lets the main menu page
 * open it by double click. Entering the open frame looks up the app stage, wires the controls and
 * starts watching releases on the runtime's stage; entering the closed frame ends that watch.
 * Switching the mode flips the app stage's flag, requests a refit and closes the panel.
 */
#include "shell/info_panel.h"

#include <cmath>
#include <cstdio>

#include "platform/event.h"
#include "platform/runtime.h"
#include "shell/app_stage.h"

namespace wk {

using namespace platform;

InfoPanel::InfoPanel(ClipDataPtr data) : Clip(std::move(data)) {
  addFrameScript(kClosed, [this] {
    stopWatchingOutside();
    stop();
  });
  addFrameScript(kOpen, [this] { open(); });
}

void InfoPanel::close() { gotoAndStop(kClosed); }

void InfoPanel::onDiscard() {
  stopWatchingOutside();
  Clip::onDiscard();
}

void InfoPanel::stopWatchingOutside() {
  // The watch hangs on the stage, not on this panel, so it is taken down explicitly; the check
  // covers teardown after the runtime has gone.
  if (Runtime::exists()) Runtime::instance().stage().removeListener(events::kReleaseAnywhere, *this, "closeOutside");
}

void InfoPanel::open() {
  main = findAppStage(Runtime::instance());
  auto sw = std::dynamic_pointer_cast<Clip>(childByName("scrInfo"));
  scrInfo = sw;
  if (sw) {
    // With no app stage found, the switch shows the proportional state.
    sw->gotoAndStop(!main || main->keepProportions ? kProportional : kStretched);
    sw->buttonMode = true;
    sw->tabEnabled = false;
    // Keyed, so a panel wired again still flips once per click.
    sw->addListener(events::kClick, *this, "toogleDisplay", [this](Event&) { toogleDisplay(); });
  }
  auto line = child<TextField>("sysInfo");
  sysInfo = line;
  if (line) line->setText(systemLine(Runtime::instance().host()));
  if (auto* mark = clipChild("closeInfo")) {
    mark->buttonMode = true;
    mark->tabEnabled = false;
    mark->addListener(events::kClick, *this, "close", [this](Event&) { close(); });
  }
  // A tap anywhere outside the panel closes it too; the tap still does what
  // it does where it lands. Releases are watched, as they end every tap.
  Runtime::instance().stage().addListener(events::kReleaseAnywhere, *this, "closeOutside", [this](Event& e) {
    if (!discarded() && isOpen() && !windowBounds().contains(e.stageX, e.stageY)) close();
  });
  stop();
}

void InfoPanel::toogleDisplay() {
  if (main) {
    main->keepProportions = !main->keepProportions;
    // The flag must be flipped first, since the refit reads it to choose between one common scale
    // and two separate ones.
    main->refit();
  }
  gotoAndStop(kClosed);
}

std::string InfoPanel::systemLine(const Host& host) {
  char dpi[32];
  double d = host.dpi();
  // Whole values print without decimals in full; others take the shorter %g form, so 96 gives "96"
  // and 96.5 gives "96.5".
  if (d == std::floor(d)) {
    std::snprintf(dpi, sizeof dpi, "%.0f", d);
  } else {
    std::snprintf(dpi, sizeof dpi, "%g", d);
  }
  // Tenths of a MB, halves rounded up.
  double tenths = std::floor(static_cast<double>(host.memoryBytes()) / (1024.0 * 1024.0) * 10 + 0.5);
  char mb[48];
  // For 1310720 bytes, 1.25 MB, the tenths are floor(12.5 + 0.5) = 13, printed as "1.3".
  std::snprintf(mb, sizeof mb, "%.1f", tenths / 10);
  return std::to_string(host.windowWidth()) + " x " + std::to_string(host.windowHeight()) + " / " + dpi +
         " dpi / " + mb + " MB";
}

MainMenuPage::MainMenuPage(ClipDataPtr data) : Clip(std::move(data)) {
  addFrameScript(1, [this] { stop(); });
  addFrameScript(kPageLabel, [this] {
    if (auto* info = clipChild("info")) {
      info->addListener(events::kDoubleClick, *this, "showInfo", [this](Event&) { showInfo(); });
    }
    stop();
  });
}

void MainMenuPage::showInfo() {
  // Jumping to the open frame is enough, as its frame script does the wiring.
  if (auto* info = clipChild("info")) info->gotoAndStop(InfoPanel::kOpen);
}

}  // namespace wk
