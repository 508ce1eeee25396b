#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/host.h"

namespace platform {

class Runtime;

// A deterministic host for tests and headless runs. Nothing waits for real:
// advance() runs ticks, timers, sound and film events in time order on a
// simulated clock. A narration lasts its nominal length (the resolver below),
// a film kFilmMs; a file can be marked unloadable to test failure paths.
class SimHost : public Host {
 public:
  static constexpr double kLoadMs = 20;
  static constexpr double kFilmMs = 10000;
  static constexpr double kDefaultSoundMs = 3000;

  SimHost();

  void attach(Runtime& runtime) { runtime_ = &runtime; }
  void detach() { runtime_ = nullptr; }
  void advance(double ms);
  // Advances until `done` holds, at most `maxMs`; answers whether it held.
  bool advanceUntil(const std::function<bool()>& done, double maxMs, double stepMs = 10);

  // Configuration.
  std::function<double(const std::string& path)> soundLength;
  void setContentDir(const std::string& dir) { contentDir_ = dir; }
  const std::string& contentDir() const { return contentDir_; }
  // When on, a media file must exist in the content folder and look like
  // its format, else it is unloadable.
  bool checkMediaFiles = false;
  void markUnloadable(const std::string& path) { unloadable_.insert(path); }
  void setStorageDir(const std::string& dir) { storageDir_ = dir; }
  const std::string& storageDir() const { return storageDir_; }
  void setWindowSize(int w, int h);
  double dpiValue = 160;
  std::uint64_t memoryValue = 50855936;
  bool ios = false;
  bool network = false;  // mediaOverNetwork()
  OfflineCopy offline;
  std::vector<std::string> offlineRequests;
  std::string launch = "wetterkurs";
  bool browserFails = false;
  // Every storage write or read fails, with this reason.
  bool failWrites = false;
  bool failReads = false;
  static constexpr const char* kSimulatedFault = "simulated fault";
  std::function<Image(const DisplayObject&, Rect)> renderer;

  // Observation: the most recent records, in order. A long run keeps at
  // least the last kKeptRecords of each and never many more, so that memory
  // stays flat however long it runs; the totals count every record made.
  static constexpr std::size_t kKeptRecords = 4096;
  std::vector<std::string> opened;
  // The media paths and storage file names the host was asked for.
  std::vector<std::string> pathsAsked;
  std::vector<std::string> soundsStarted;
  std::uint64_t soundsStartedTotal() const { return soundsDropped_ + soundsStarted.size(); }
  struct FilmState {
    std::string path;
    bool open = true;
    bool playing = false;
    bool failed = false;
    double volume = 1;
    double position = 0;
    double since = 0;
    unsigned serial = 0;
    std::function<void(MediaStatus)> status;
  };
  const std::map<int, FilmState>& films() const { return films_; }
  int playingSounds() const;
  int playingFilms() const;
  std::map<std::string, std::string> memoryFiles;

  // Host.
  double nowMs() const override { return now_; }
  void loadSound(const std::string& path, SoundLoaded done) override;
  void playSound(int handle, std::function<void()> ended) override;
  double soundPosition(int handle) const override;
  void stopSound(int handle) override;
  void releaseSound(int handle) override;
  int openFilm(const std::string& path, std::function<void(MediaStatus)> status) override;
  void playFilm(int stream) override;
  void pauseFilm(int stream) override;
  void seekFilm(int stream, double ms) override;
  void setFilmVolume(int stream, double volume) override;
  double filmPosition(int stream) const override;
  bool filmPlaying(int stream) const override;
  double filmVolume(int stream) const override;
  void closeFilm(int stream) override;
  FileRead readFile(const std::string& name, std::size_t maxBytes) override;
  FileWrite writeFileAtomic(const std::string& name, const std::string& bytes) override;
  void removeStaleTemporaries(const std::vector<std::string>& names) override;
  FileRead readOwnFile(const std::string& name, std::size_t maxBytes, const OwnForm& form) override;
  FileWrite updateOwnFile(const std::string& name, std::size_t maxBytes, const OwnForm& form,
                          const FileUpdate& update) override;
  int windowWidth() const override { return width_; }
  int windowHeight() const override { return height_; }
  double dpi() const override { return dpiValue; }
  std::uint64_t memoryBytes() const override { return memoryValue; }
  bool isIOS() const override { return ios; }
  bool mediaOverNetwork() const override { return network; }
  OfflineCopy offlineCopy() const override { return offline; }
  void storeOffline() override { offlineRequests.push_back("store"); }
  void removeOffline() override { offlineRequests.push_back("remove"); }
  std::string launchName() const override { return launch; }
  bool openUrl(const std::string& url) override;
  TextSize measureText(const TextFormat& format, const std::string& text) const override;
  Image renderRegion(const DisplayObject& source, Rect region) override;

 private:
  void at(double time, std::function<void()> fn);
  bool loadable(const std::string& path) const;
  std::string resolve(const std::string& path) const;
  void settleFilm(FilmState& f) const;
  // Appends to one of the records, dropping the oldest half once it holds
  // twice kKeptRecords; answers how many it dropped.
  static std::size_t record(std::vector<std::string>& records, std::string entry);

  Runtime* runtime_ = nullptr;
  std::uint64_t soundsDropped_ = 0;
  double now_ = 0;
  unsigned long long tickIndex_ = 1;
  std::multimap<std::pair<double, unsigned long long>, std::function<void()>> events_;
  unsigned long long serial_ = 0;

  struct SoundState {
    std::string path;
    double length = 0;
    double startedAt = -1;
    double stoppedAt = -1;
    bool playing = false;
    unsigned serial = 0;
  };
  std::map<int, SoundState> sounds_;
  int nextSound_ = 1;
  std::map<int, FilmState> films_;
  int nextFilm_ = 1;
  std::set<std::string> unloadable_;
  std::string contentDir_;
  std::string storageDir_;
  int width_ = 1024;
  int height_ = 768;
};

// The simulated host's text metrics, the same on every machine: headless
// pictures (and pages compared with them) are laid out with these.
TextSize simulatedTextSize(const TextFormat& format, const std::string& text);

}  // namespace platform
