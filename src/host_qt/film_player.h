#pragma once

#include <QImage>
#include <QObject>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "host_qt/media_backend.h"
#include "platform/host.h"

namespace wk::qt {

// Film streams through the media module: local files, play, pause, resume, seek,
// volume, and an end notice once per playing to the end (none after a
// pause). Each stream keeps its latest picture for the film views; at the
// end that is the last picture. A file that is no film, or that the backend
// has not loaded within a second, fails. Memory that closed films leave
// behind is given back to the system.
//
// A stream may be held back: it then records what it is asked to do and
// only opens its file when released, so the first picture of the window
// does not wait for the media backend.
class FilmPlayer : public QObject {
  Q_OBJECT

 public:
  FilmPlayer();
  ~FilmPlayer() override;

  int open(const std::string& file, std::function<void(platform::MediaStatus)> status);
  void play(int stream);
  void pause(int stream);
  void seek(int stream, double ms);
  void setVolume(int stream, double volume);
  double position(int stream) const;
  bool playing(int stream) const;
  double volume(int stream) const;
  void close(int stream);

  struct Frame {
    const QImage* image = nullptr;
    std::uint64_t serial = 0;
  };
  Frame frame(int stream);

  void hold();
  void release();
  bool held() const { return held_; }

  // Told when any stream has a new picture.
  std::function<void()> frameArrived;

 private:
  struct Stream {
    std::string file;
    std::function<void(platform::MediaStatus)> status;
    std::unique_ptr<MediaStream> player;
    bool playing = false;
    bool failed = false;
    // The backend reported the file loaded, or a first picture.
    bool opened = false;
    bool atEnd = false;
    double volume = 1;
    double position = 0;
    QImage image;
    bool imageStale = false;
    std::uint64_t serial = 0;
  };

  void start(int stream);
  void fail(int stream);
  void reachedEnd(int stream);
  void returnMemoryLater();

  std::map<int, Stream> streams_;
  int next_ = 1;
  bool held_ = false;
  bool returning_ = false;
};

}  // namespace wk::qt
