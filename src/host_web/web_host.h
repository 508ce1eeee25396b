#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host_web/canvas_2d.h"
#include "host_web/cmi5_adapter.h"
#include "host_web/lms_adapter.h"
#include "platform/host.h"
#include "platform/outside_files.h"
#include "platform/paint_walk.h"

namespace wk::web {

// The host in a web browser: narration through audio elements, films
// through video elements drawn into the canvas, the files in the browser's
// local storage, the window's size and pixel ratio, links in a new tab,
// text measured with the page's fonts.
class WebHost : public platform::Host {
 public:
  WebHost(int cssW, int cssH, double pixelRatio, std::string launchName);

  void setWindowSize(int w, int h, double pixelRatio);
  double pixelRatio() const { return pixelRatio_; }
  // Browsers refuse sound until the learner has touched the page: loads
  // wait until then.
  void holdMedia();
  void releaseMedia();
  bool mediaHeld() const { return held_; }
  // With an LMS the progress file and the last page are its.
  void useLms(LmsAdapter* lms) { lms_ = lms; }
  // Launched by cmi5, they are the state document's.
  void useCmi5(Cmi5Adapter* cmi5) { cmi5_ = cmi5; }
  // Lays text out with the simulated host's metrics instead of the fonts,
  // as the headless pictures are, so that a page can be compared with them.
  // Painting still uses the fonts.
  void useSimulatedMetrics() { simulatedMetrics_ = true; }

  // Called back by the browser.
  void soundLoaded(int handle, bool ok);
  void soundEnded(int handle);
  void filmStatus(int stream, bool failed);
  std::uint64_t filmSerial(int stream) const;
  // Told when something outside the tree (a film picture) needs a repaint.
  std::function<void()> repaintWanted;
  void filmFrame(int stream);

  // Host.
  double nowMs() const override;
  void loadSound(const std::string& path, SoundLoaded done) override;
  void playSound(int handle, std::function<void()> ended) override;
  double soundPosition(int handle) const override;
  void stopSound(int handle) override;
  void releaseSound(int handle) override;
  int openFilm(const std::string& path, std::function<void(platform::MediaStatus)> status) override;
  void playFilm(int stream) override;
  void pauseFilm(int stream) override;
  void seekFilm(int stream, double ms) override;
  void setFilmVolume(int stream, double volume) override;
  double filmPosition(int stream) const override;
  bool filmPlaying(int stream) const override;
  double filmVolume(int stream) const override;
  void closeFilm(int stream) override;
  platform::FileRead readFile(const std::string& name, std::size_t maxBytes) override;
  platform::FileWrite writeFileAtomic(const std::string& name, const std::string& bytes) override;
  // Local storage replaces an item whole or not at all: nothing is left over.
  void removeStaleTemporaries(const std::vector<std::string>&) override {}
  int windowWidth() const override { return width_; }
  int windowHeight() const override { return height_; }
  double dpi() const override { return 96 * pixelRatio_; }
  std::uint64_t memoryBytes() const override;
  bool isIOS() const override { return false; }
  std::string launchName() const override { return launchName_; }
  bool touchScreen() const override { return true; }
  bool mediaOverNetwork() const override { return true; }
  platform::OfflineCopy offlineCopy() const override;
  void storeOffline() override;
  void removeOffline() override;
  bool openUrl(const std::string& url) override;
  platform::TextSize measureText(const platform::TextFormat& format, const std::string& text) const override;
  platform::Image renderRegion(const platform::DisplayObject& source, platform::Rect region) override;
  void requestPaint() override;

 private:
  int width_;
  int height_;
  double pixelRatio_;
  std::string launchName_;
  bool held_ = false;
  std::vector<std::pair<int, std::string>> heldLoads_;
  std::vector<int> heldPlays_;
  int nextSound_ = 1;
  int nextFilm_ = 1;
  std::map<int, SoundLoaded> loading_;
  std::map<int, std::function<void()>> playing_;
  std::map<int, std::function<void(platform::MediaStatus)>> films_;
  std::map<int, std::uint64_t> filmFrames_;
  LmsAdapter* lms_ = nullptr;
  Cmi5Adapter* cmi5_ = nullptr;
  bool simulatedMetrics_ = false;
  platform::PaintWalk snapshotWalk_;
  Canvas2D snapshotCanvas_;
};

}  // namespace wk::web
