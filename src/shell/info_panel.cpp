/*
 * Opens and closes a panel by moving between two frames whose scripts do the work. The open frame
 * wires the buttons, writes the texts, polls the host's offline copy and listens on the stage for
 * releases; the closed frame ends the polling and the listening, so closing means no more than
 * going there. The texts come from static functions that depend only on the values passed in, and
 * the offline button acts only when offlineAction gives it a label. The menu page at the end opens
 * the panel on a double click.
 */
#include "shell/info_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/event.h"
#include "platform/runtime.h"
#include "shell/app_stage.h"

namespace wk {

using namespace platform;

InfoPanel::InfoPanel(ClipDataPtr data) : Clip(std::move(data)) {
  // open() starts this timer and stopWatchingOutside() stops it, so the host is asked four times a
  // second only while the panel is open.
  offlineWatch_ = std::make_unique<Timer>(*this, 250, Timer::Repeat::Forever, [this] { showOffline(); });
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

// Runs on closing and on discard, since the timer and the stage's listener both call back into
// this panel and must not outlast it. The stage is asked for only while a runtime exists, as a
// discard may come during teardown.
void InfoPanel::stopWatchingOutside() {
  if (offlineWatch_) offlineWatch_->stop();
  if (Runtime::exists()) Runtime::instance().stage().removeListener(events::kReleaseAnywhere, *this, "closeOutside");
}

void InfoPanel::open() {
  main = findAppStage(Runtime::instance());
  auto sw = std::dynamic_pointer_cast<Clip>(childByName("scrInfo"));
  scrInfo = sw;
  if (sw) {
    // Without an app stage the switch shows the proportional frame, which matches AppStage's
    // default.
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
  if (auto* button = clipChild("offlineButton")) {
    button->buttonMode = true;
    button->addListener(events::kClick, *this, "offlinePressed", [this](Event&) { offlinePressed(); });
  }
  showOffline();
  // The state is checked once per opening: a copy that is unavailable now is not polled until the
  // panel opens again.
  if (clipChild("offlineButton") && Runtime::instance().host().offlineCopy().state != OfflineCopy::State::Unavailable) {
    offlineWatch_->start();
  }
  // A tap anywhere outside the panel closes it too; the tap still does what
  // it does where it lands. Releases are watched, as they end every tap.
  Runtime::instance().stage().addListener(events::kReleaseAnywhere, *this, "closeOutside", [this](Event& e) {
    // The bounds are read at each release, so they hold after the screen has been fitted anew. A
    // release inside them is left to the switch and the buttons.
    if (!discarded() && isOpen() && !windowBounds().contains(e.stageX, e.stageY)) close();
  });
  stop();
}

void InfoPanel::toogleDisplay() {
  if (main) {
    main->keepProportions = !main->keepProportions;
    // The mode must be flipped before the refit, which reads it. With no app stage the click only
    // closes the panel.
    main->refit();
  }
  gotoAndStop(kClosed);
}

std::string InfoPanel::systemLine(const Host& host) {
  char dpi[32];
  double d = host.dpi();
  // A whole density prints without decimals, 160 as "160"; a fractional one such as 160.5 keeps
  // its fraction, to six significant digits.
  if (d == std::floor(d)) {
    std::snprintf(dpi, sizeof dpi, "%.0f", d);
  } else {
    std::snprintf(dpi, sizeof dpi, "%g", d);
  }
  // Tenths of a MB, halves rounded up.
  double tenths = std::floor(static_cast<double>(host.memoryBytes()) / (1024.0 * 1024.0) * 10 + 0.5);
  char mb[48];
  std::snprintf(mb, sizeof mb, "%.1f", tenths / 10);
  return std::to_string(host.windowWidth()) + " x " + std::to_string(host.windowHeight()) + " / " + dpi +
         " dpi / " + mb + " MB";
}

namespace {

// "11,5 MB": megabytes with one decimal, as German writes them.
std::string megabytes(double bytes) {
  char mb[48];
  // Rounds before formatting so that halves go up: 1310720 bytes are 1.25 MB, 12.5 + 0.5 is
  // floored to 13, and the text reads "1,3". Formatting 1.25 directly can give 1.2.
  std::snprintf(mb, sizeof mb, "%.1f", std::floor(bytes / (1024.0 * 1024.0) * 10 + 0.5) / 10);
  std::string s = mb;
  if (auto dot = s.find('.'); dot != std::string::npos) s[dot] = ',';
  return s + "\u00a0MB";
}

}  // namespace

std::string InfoPanel::offlineLine(const OfflineCopy& copy) {
  using State = OfflineCopy::State;
  const std::string total = megabytes(copy.totalBytes);
  switch (copy.state) {
    case State::Unavailable:
      return "";
    case State::None:
      return "Ohne Internet lernen: den ganzen Kurs auf diesem Ger\u00e4t speichern (" + total + ").";
    case State::Partial:
      return "Zum Teil auf diesem Ger\u00e4t gespeichert: " + megabytes(copy.storedBytes) + " von " + total + ".";
    case State::Storing: {
      // Rounded down, so 100 appears only once storedBytes has reached the total: 999 of 1000
      // bytes show 99. The clamp keeps a count above the total at 100, and a total of zero gives 0
      // instead of a division by zero.
      int percent = copy.totalBytes > 0
                        ? static_cast<int>(std::floor(100 * std::clamp(copy.storedBytes / copy.totalBytes, 0.0, 1.0)))
                        : 0;
      return "Wird gespeichert \u2026 " + megabytes(copy.storedBytes) + " von " + total + " (" +
             std::to_string(percent) + "\u00a0%).";
    }
    case State::Complete:
      return "\u2713 Der ganze Kurs ist auf diesem Ger\u00e4t gespeichert (" + total + ") und l\u00e4uft auch ohne Internet.";
    case State::Failed:
      return "Das Speichern wurde unterbrochen: " + megabytes(copy.storedBytes) + " von " + total +
             " gespeichert. Ist das Ger\u00e4t online?";
  }
  return "";
}

// The empty string is a rule shared with two callers: showOffline hides the button for it and
// offlinePressed ignores the press.
std::string InfoPanel::offlineAction(const OfflineCopy& copy) {
  using State = OfflineCopy::State;
  switch (copy.state) {
    case State::None:
      return "Speichern";
    case State::Partial:
      return "Ganz speichern";
    case State::Failed:
      return "Erneut versuchen";
    case State::Complete:
      return "Entfernen";
    case State::Unavailable:
    case State::Storing:
      return "";
  }
  return "";
}

void InfoPanel::offlinePressed() {
  Host& host = Runtime::instance().host();
  // Asks the host afresh, as the copy may have moved on since the last poll. While it is being
  // stored, a press does nothing.
  OfflineCopy copy = host.offlineCopy();
  if (offlineAction(copy).empty()) return;
  if (copy.state == OfflineCopy::State::Complete) {
    host.removeOffline();
  } else {
    host.storeOffline();
  }
  // Shows the new state at once instead of at the next tick.
  showOffline();
}

void InfoPanel::showOffline() {
  OfflineCopy copy = Runtime::instance().host().offlineCopy();
  const bool shown = copy.state != OfflineCopy::State::Unavailable;
  auto box = childByName("offlineBox");
  auto line = child<TextField>("offlineLine");
  auto* button = clipChild("offlineButton");
  // Box, line and button are each optional, and a panel drawn without one of them still updates
  // the rest.
  if (box) box->visible = shown;
  if (line) {
    line->visible = shown;
    line->setText(shown ? offlineLine(copy) : " ");
  }
  if (button) {
    std::string action = offlineAction(copy);
    button->visible = shown && !action.empty();
    if (auto label = button->child<TextField>("label")) label->setText(action.empty() ? " " : action);
  }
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
  // Going to the open frame is enough, because its script calls open().
  if (auto* info = clipChild("info")) info->gotoAndStop(InfoPanel::kOpen);
}

}  // namespace wk
