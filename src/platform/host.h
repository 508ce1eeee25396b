#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/image.h"
#include "platform/outside_files.h"

namespace platform {

using outside::FileUpdate;
using outside::OwnForm;

class DisplayObject;

struct TextFormat {
  std::string font = "Roboto";
  double size = 12;
  Rgb color = 0x000000;
  bool bold = false;
};

struct TextSize {
  double width = 0;
  double height = 0;
};

enum class MediaStatus { Ended, Failed };

// The copy of the whole course that a browser can keep for use without a
// network: whether the host has one at all, and how much of it is kept.
struct OfflineCopy {
  enum class State { Unavailable, None, Partial, Storing, Complete, Failed };
  State state = State::Unavailable;
  double totalBytes = 0;
  double storedBytes = 0;
};

// Everything the core needs from the machine it runs on. The simulated host
// (tests, headless runs) and the Qt host implement it side by side; time and
// input come in through the Runtime's entry points, never from here.
class Host {
 public:
  virtual ~Host() = default;

  // Wall clock, milliseconds, steady (never runs backwards).
  virtual double nowMs() const = 0;

  // Sound: load asynchronously; the callback gets a handle, or nothing when
  // the file cannot be played. A started sound reports its end once, unless
  // it was stopped first.
  using SoundLoaded = std::function<void(std::optional<int> handle)>;
  virtual void loadSound(const std::string& path, SoundLoaded done) = 0;
  virtual void playSound(int handle, std::function<void()> ended) = 0;
  virtual double soundPosition(int handle) const = 0;
  virtual void stopSound(int handle) = 0;
  virtual void releaseSound(int handle) = 0;

  // Films: open a local file; status reports its end or a failure, once.
  virtual int openFilm(const std::string& path, std::function<void(MediaStatus)> status) = 0;
  virtual void playFilm(int stream) = 0;
  virtual void pauseFilm(int stream) = 0;
  virtual void seekFilm(int stream, double ms) = 0;
  virtual void setFilmVolume(int stream, double volume) = 0;
  virtual double filmPosition(int stream) const = 0;
  virtual bool filmPlaying(int stream) const = 0;
  virtual double filmVolume(int stream) const = 0;
  virtual void closeFilm(int stream) = 0;

  // Files in the app's private storage directory; names are fixed by the
  // course, never taken from input. Both follow the rules of
  // outside_files.h: only regular files are read, never blocking, and a
  // write replaces the file whole or leaves the old one.
  virtual FileRead readFile(const std::string& name, std::size_t maxBytes) = 0;
  virtual FileWrite writeFileAtomic(const std::string& name, const std::string& bytes) = 0;
  // Removes what interrupted writes of these files left in the directory.
  virtual void removeStaleTemporaries(const std::vector<std::string>& names) = 0;
  // The course's own files (the progress, the last page): a link stands
  // for one only when it and its file are the learner's own and that file
  // is empty or holds `form`; a write makes the new bytes from the file as
  // it stands, while other copies of the course on the same storage wait
  // their turn. Where one copy runs alone, these are readFile and
  // writeFileAtomic.
  virtual FileRead readOwnFile(const std::string& name, std::size_t maxBytes, const OwnForm& form) {
    (void)form;
    return readFile(name, maxBytes);
  }
  virtual FileWrite updateOwnFile(const std::string& name, std::size_t maxBytes, const OwnForm& form,
                                  const FileUpdate& update) {
    FileRead current = readOwnFile(name, maxBytes, form);
    if (current.failed()) {
      FileWrite w;
      w.path = current.path;
      w.reason = current.reason;
      return w;
    }
    return writeFileAtomic(name, update(current.bytes));
  }

  // Device.
  virtual int windowWidth() const = 0;
  virtual int windowHeight() const = 0;
  virtual double dpi() const = 0;
  virtual std::uint64_t memoryBytes() const = 0;
  virtual bool isIOS() const = 0;
  virtual std::string launchName() const = 0;
  virtual bool touchScreen() const { return true; }
  // Narrations and films come over a network that may be gone (a browser),
  // not from files beside the program: one that cannot be fetched was not
  // heard or seen.
  virtual bool mediaOverNetwork() const { return false; }
  // The offline copy (Unavailable where media lie beside the program), and
  // the requests to fetch it whole or to let it go.
  virtual OfflineCopy offlineCopy() const { return {}; }
  virtual void storeOffline() {}
  virtual void removeOffline() {}

  virtual bool openUrl(const std::string& url) = 0;
  virtual TextSize measureText(const TextFormat& format, const std::string& text) const = 0;

  // Draws a part of the display tree (in the coordinates of `source`) into a
  // transparent picture. Hosts without a renderer return an empty image of
  // the right size.
  virtual Image renderRegion(const DisplayObject& source, Rect region) = 0;

  // Asks for a repaint; the simulated host ignores it.
  virtual void requestPaint() {}
};

}  // namespace platform
