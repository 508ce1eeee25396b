#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QThreadPool>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "host_qt/media_backend.h"
#include "platform/host.h"

namespace wk::qt {

// Narration playback through the media module. A sound reports its play position
// in milliseconds and its end once per play, never after it was stopped.
// Where no audio output works (no media module or backend, or playback
// fails), a
// sound plays on a silent clock of the recording's own length instead, so
// that cue points and ends still come; that is said once on standard error.
// That length is read off the event thread, so that a huge or slow file
// never holds the window up.
class SoundPlayer : public QObject {
  Q_OBJECT

 public:
  enum class Output { Device, Silent };

  explicit SoundPlayer(Output output = Output::Device);
  ~SoundPlayer() override;

  // `file` is a full path. The answer always comes later, never inside
  // the call.
  void load(const std::string& file, platform::Host::SoundLoaded done);
  void play(int handle, std::function<void()> ended);
  double position(int handle) const;
  void stop(int handle);
  void release(int handle);

  bool isSilent(int handle) const;
  bool isPlaying(int handle) const;

 private:
  struct Sound {
    std::string file;
    std::unique_ptr<MediaStream> player;
    platform::Host::SoundLoaded done;
    bool loaded = false;
    bool silent = false;
    double lengthMs = 0;
    bool playing = false;
    unsigned serial = 0;
    std::function<void()> ended;
    QElapsedTimer clock;
    double clockFrom = 0;
    double stoppedAt = 0;
    // The length is being read; where a playing sound was when it went silent.
    bool probing = false;
    double probeFrom = 0;
  };

  void createPlayer(int handle);
  void finishLoad(int handle, bool ok);
  void goSilent(int handle);
  void lengthProbed(int handle, std::optional<double> length);
  void startSilentClock(int handle, double fromMs);
  void ended(int handle, unsigned serial);

  Output output_;
  std::map<int, Sound> sounds_;
  int next_ = 1;
  QThreadPool probes_;
};

}  // namespace wk::qt
