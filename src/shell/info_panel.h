#pragma once

#include <memory>
#include <string>

#include "platform/clip.h"
#include "platform/host.h"
#include "platform/text_field.h"
#include "platform/timer.h"

namespace wk {

class AppStage;

// The main menu's info panel (the page's child `info`). Frame 1 is the
// closed panel; frame 2 shows the system figures and the switch between
// keeping the screen's proportions and stretching it, and, where the host
// can keep the course for use without a network, a line above it with a
// button that stores the whole course or lets it go again. A double tap opens
// it; the switch, its close mark (`closeInfo`), a tap outside it and Escape
// close it.
class InfoPanel : public platform::Clip {
 public:
  static constexpr const char* kSymbol = "InfoPanel";
  static constexpr int kClosed = 1;
  static constexpr int kOpen = 2;
  // Frames of the switch.
  static constexpr int kStretched = 1;
  static constexpr int kProportional = 2;

  explicit InfoPanel(platform::ClipDataPtr data);

  AppStage* main = nullptr;
  std::weak_ptr<platform::Clip> scrInfo;
  std::weak_ptr<platform::TextField> sysInfo;

  // The switch's click: flips the fit mode, has the screen fitted again as
  // on a real resize, and closes the panel.
  void toogleDisplay();
  bool isOpen() const { return currentFrame() == kOpen; }
  void close();

  // "1024 x 600 / 160 dpi / 48.5 MB": window, screen density, and the
  // memory the app holds in MB with one decimal.
  static std::string systemLine(const platform::Host& host);

  // The offline line and its button's label ("" for no button).
  static std::string offlineLine(const platform::OfflineCopy& copy);
  static std::string offlineAction(const platform::OfflineCopy& copy);
  // The offline button's click: stores the course, or lets it go.
  void offlinePressed();

 protected:
  void onDiscard() override;

 private:
  void open();
  void stopWatchingOutside();
  void showOffline();

  // While open, the offline line follows the copy as it is fetched.
  std::unique_ptr<platform::Timer> offlineWatch_;
};

// The chapter clip of the main menu page: its page frame lets `info` answer
// double taps.
class MainMenuPage : public platform::Clip {
 public:
  static constexpr const char* kSymbol = "Chapter_05";
  static constexpr const char* kPageLabel = "0500";

  explicit MainMenuPage(platform::ClipDataPtr data);

  // Opens the info panel.
  void showInfo();
};

}  // namespace wk
