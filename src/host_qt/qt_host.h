#pragma once

#include <QElapsedTimer>
#include <functional>
#include <string>
#include <vector>

#include "host_qt/film_player.h"
#include "host_qt/sound_player.h"
#include "host_qt/tree_painter.h"
#include "platform/host.h"

namespace wk::qt {

// The host for the real app, on Qt 6: sound and films with Qt Multimedia,
// files in the app's storage directory, device figures, the system browser,
// text measured and the tree painted with the fonts of the painter.
class QtHost : public platform::Host {
 public:
  struct Options {
    // Empty: the app's data location (~/.local/share/wetterkurs).
    std::string storageDir;
    // Where the course's relative media paths (Audios/, Videos/) start.
    std::string contentDir;
    std::string launchName = "wetterkurs";
    int windowW = 1024;
    int windowH = 768;
    SoundPlayer::Output audio = SoundPlayer::Output::Device;
    // Opens no media until releaseMedia(): the window lets its first
    // picture go out before the media backend starts.
    bool holdMedia = false;
  };

  explicit QtHost(Options options);
  ~QtHost() override;

  // The directory used when none is chosen.
  static std::string defaultStorageDir();

  void setWindowSize(int w, int h);
  void releaseMedia();
  const std::string& storageDir() const { return storageDir_; }
  std::string resolveMedia(const std::string& path) const;

  TreePainter& painter() { return painter_; }
  SoundPlayer& sounds() { return sounds_; }
  FilmPlayer& films() { return films_; }
  // Told when something outside the tree (a film picture) needs a repaint.
  std::function<void()> repaintWanted;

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
  void removeStaleTemporaries(const std::vector<std::string>& names) override;
  platform::FileRead readOwnFile(const std::string& name, std::size_t maxBytes,
                                 const platform::OwnForm& form) override;
  platform::FileWrite updateOwnFile(const std::string& name, std::size_t maxBytes, const platform::OwnForm& form,
                                    const platform::FileUpdate& update) override;
  int windowWidth() const override { return windowW_; }
  int windowHeight() const override { return windowH_; }
  double dpi() const override;
  std::uint64_t memoryBytes() const override;
  bool isIOS() const override { return false; }
  std::string launchName() const override { return launchName_; }
  bool touchScreen() const override;
  bool openUrl(const std::string& url) override;
  platform::TextSize measureText(const platform::TextFormat& format, const std::string& text) const override;
  platform::Image renderRegion(const platform::DisplayObject& source, platform::Rect region) override;
  void requestPaint() override;

 private:
  std::string pathOf(const std::string& name) const;

  QElapsedTimer clock_;
  std::string storageDir_;
  std::string contentDir_;
  std::string launchName_;
  int windowW_;
  int windowH_;
  SoundPlayer sounds_;
  FilmPlayer films_;
  TreePainter painter_;
  bool mediaHeld_;
  std::vector<std::pair<std::string, SoundLoaded>> heldLoads_;
};

// Resident memory of this process, from /proc/self/statm; 0 where unknown.
std::uint64_t residentBytes();

}  // namespace wk::qt
