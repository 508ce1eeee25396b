#pragma once

#include <QImage>
#include <functional>
#include <memory>
#include <string>

#include "console/content_check.h"

namespace wk::qt {

// One recording or film of the media module. Set its listeners, then open
// a file; the notices come from the event loop. Destroying a stream stops
// it, and no notice comes after; that may happen inside its own notice.
class MediaStream {
 public:
  enum class Notice { Loaded, Ended, Failed };

  virtual ~MediaStream() = default;

  virtual void open(const std::string& file) = 0;
  virtual void play() = 0;
  virtual void pause() = 0;
  virtual void stop() = 0;
  virtual void setPosition(double ms) = 0;
  virtual double position() const = 0;
  virtual void setVolume(double volume) = 0;
  // Films: the latest picture; null before the first one.
  virtual QImage picture() = 0;

  std::function<void(Notice)> notice;
  // Films: told when a new picture arrived.
  std::function<void()> pictureArrived;
};

// What the media module offers: Qt Multimedia lives there alone, so that
// the window can open and paint before that library and its many
// dependencies are loaded.
class MediaBackend {
 public:
  virtual ~MediaBackend() = default;

  // Null where nothing can play (no media backend).
  virtual std::unique_ptr<MediaStream> newSound() = 0;
  // Pictures, and sound where an audio output works; null where nothing
  // can play.
  virtual std::unique_ptr<MediaStream> newFilm() = 0;
  // Whether any audio output works here; found out once, on the first call.
  // Without one, newSound() is null.
  virtual bool audioOutputWorks() = 0;

  // The content check: whether anything can be decoded at all, and one
  // file decoded in this process (see decodeMediaHere).
  virtual bool canDecode() = 0;
  virtual DecodedMedia decode(const MediaToDecode& file) = 0;
};

// The media module, loaded on the first call; null where it cannot be
// loaded, and then mediaBackendError() says why.
MediaBackend* mediaBackend();
const std::string& mediaBackendError();
// One line on standard error, the first time only: no sound can be heard
// here, and why.
void tellNoSoundOnce();
// Where to look after the program's own folder; before the first call of
// mediaBackend() only (the tests, whose programs live elsewhere).
void addMediaModuleFolder(const std::string& folder);

}  // namespace wk::qt

// The module's one entry point. The number changes with the interface, so
// that a module from another build is refused rather than misread.
#define WK_MEDIA_ENTRY wk_media_backend_v2
