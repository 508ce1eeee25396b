/*
 * Plays sounds by handle, either through a media stream or on a silent clock that only counts
 * time. When there is no stream or it fails, goSilent() has the file's length read on a worker
 * thread, and lengthProbed() moves the sound to the clock. Late callbacks look the handle up again
 * and give up if it was released. A serial, raised at each play and stop, tells a current end from
 * a stale one.
 */
#include "host_qt/sound_player.h"

#include <QFileInfo>
#include <QTimer>

#include "host_qt/media_length.h"

namespace wk::qt {

SoundPlayer::SoundPlayer(Output output) : output_(output) { probes_.setMaxThreadCount(1); }

// A probe still reading posts its answer before this returns; Qt drops it
// with the object.
SoundPlayer::~SoundPlayer() { probes_.waitForDone(); }

void SoundPlayer::load(const std::string& file, platform::Host::SoundLoaded done) {
  // Handles count up from 1 and are not reused after a release, so a late callback cannot reach
  // another sound.
  int handle = next_++;
  Sound& s = sounds_[handle];
  s.file = file;
  s.done = std::move(done);
  if (!QFileInfo(QString::fromStdString(file)).isFile()) {
    QTimer::singleShot(0, this, [this, handle] { finishLoad(handle, false); });
    return;
  }
  if (output_ == Output::Silent) {
    QTimer::singleShot(0, this, [this, handle] { goSilent(handle); });
    return;
  }
  createPlayer(handle);
}

void SoundPlayer::createPlayer(int handle) {
  Sound& s = sounds_[handle];
  if (MediaBackend* backend = mediaBackend()) s.player = backend->newSound();
  if (!s.player) {
    QTimer::singleShot(0, this, [this, handle] { goSilent(handle); });
    return;
  }
  s.player->notice = [this, handle](MediaStream::Notice notice) {
    auto it = sounds_.find(handle);
    if (it == sounds_.end()) return;
    if (notice == MediaStream::Notice::Loaded && !it->second.loaded) {
      finishLoad(handle, true);
    } else if (notice == MediaStream::Notice::Ended) {
      ended(handle, it->second.serial);
    } else if (notice == MediaStream::Notice::Failed) {
      goSilent(handle);
    }
  };
  // Opened last, so that a notice raised by the opening already finds its handler.
  s.player->open(s.file);
}

void SoundPlayer::finishLoad(int handle, bool ok) {
  auto it = sounds_.find(handle);
  if (it == sounds_.end() || it->second.loaded) return;
  // The callback may play or release the sound at once, so the entry is settled before the call
  // and not touched after it.
  auto done = std::move(it->second.done);
  if (!ok) {
    sounds_.erase(it);
    if (done) done(std::nullopt);
    return;
  }
  it->second.loaded = true;
  if (done) done(handle);
}

void SoundPlayer::goSilent(int handle) {
  auto it = sounds_.find(handle);
  if (it == sounds_.end() || it->second.silent || it->second.probing) return;
  Sound& s = it->second;
  // Read before probing is set, since position() can answer probeFrom from then on.
  s.probeFrom = s.playing ? position(handle) : 0;
  s.probing = true;
  // The worker has its own copy of the path and never touches sounds_; the length comes back
  // through the event queue.
  probes_.start([this, handle, file = s.file] {
    std::optional<double> length = recordingLengthMs(file);
    QMetaObject::invokeMethod(this, [this, handle, length] { lengthProbed(handle, length); }, Qt::QueuedConnection);
  });
}

void SoundPlayer::lengthProbed(int handle, std::optional<double> length) {
  auto it = sounds_.find(handle);
  if (it == sounds_.end() || !it->second.probing) return;
  Sound& s = it->second;
  s.probing = false;
  // A file whose length cannot be read is no recording at all.
  if (!length) {
    if (!s.loaded) {
      finishLoad(handle, false);
    } else if (s.playing) {
      s.playing = false;
      ++s.serial;
    }
    return;
  }
  // A sound that failed at 3200 ms of 10000 goes on from 3200 with 6800 ms left; time spent
  // reading the length is not counted. A play() during the reading has set probeFrom to 0.
  double at = s.playing ? s.probeFrom : 0;
  s.player.reset();
  s.silent = true;
  s.lengthMs = *length;
  if (output_ == Output::Device) tellNoSoundOnce();
  if (!s.loaded) {
    finishLoad(handle, true);
    return;
  }
  if (s.playing) startSilentClock(handle, at);
}

void SoundPlayer::startSilentClock(int handle, double fromMs) {
  Sound& s = sounds_[handle];
  s.clock.start();
  s.clockFrom = fromMs;
  unsigned serial = s.serial;
  int remaining = static_cast<int>(std::max(0.0, s.lengthMs - fromMs) + 0.5);
  QTimer::singleShot(remaining, Qt::PreciseTimer, this, [this, handle, serial] { ended(handle, serial); });
}

void SoundPlayer::play(int handle, std::function<void()> endedFn) {
  auto it = sounds_.find(handle);
  if (it == sounds_.end() || !it->second.loaded) return;
  Sound& s = it->second;
  s.ended = std::move(endedFn);
  s.playing = true;
  // Makes the timer of an earlier play stale, so a restarted silent sound is not ended early.
  ++s.serial;
  if (s.silent) {
    startSilentClock(handle, 0);
    return;
  }
  // The silent clock starts once the length is known.
  if (s.probing) {
    s.probeFrom = 0;
    return;
  }
  s.player->setPosition(0);
  s.player->play();
}

void SoundPlayer::ended(int handle, unsigned serial) {
  auto it = sounds_.find(handle);
  // An end that arrives after a stop, or from an earlier play, is stale.
  if (it == sounds_.end() || !it->second.playing || it->second.serial != serial) return;
  Sound& s = it->second;
  s.stoppedAt = s.silent ? s.lengthMs : s.player->position();
  s.playing = false;
  // Copied, since the callback may release the sound or play it again, which replaces s.ended. As
  // playing is already false, a play started inside is not undone.
  auto fn = s.ended;
  if (fn) fn();
}

double SoundPlayer::position(int handle) const {
  auto it = sounds_.find(handle);
  if (it == sounds_.end()) return 0;
  const Sound& s = it->second;
  if (!s.playing) return s.stoppedAt;
  // Capped because the end timer can fire late: from 3200 with 1500 ms elapsed it answers 4700,
  // but never more than the length.
  if (s.silent) return std::min(s.lengthMs, s.clockFrom + static_cast<double>(s.clock.nsecsElapsed()) / 1e6);
  if (s.probing) return s.probeFrom;
  return s.player ? s.player->position() : 0;
}

void SoundPlayer::stop(int handle) {
  auto it = sounds_.find(handle);
  if (it == sounds_.end() || !it->second.playing) return;
  Sound& s = it->second;
  // Must come before playing is cleared, or position() would return the old stoppedAt.
  s.stoppedAt = position(handle);
  s.playing = false;
  ++s.serial;
  if (s.player) s.player->stop();
}

void SoundPlayer::release(int handle) {
  auto it = sounds_.find(handle);
  if (it == sounds_.end()) return;
  // Drops the stream as well; a load still unanswered gets no answer after this.
  sounds_.erase(it);
}

bool SoundPlayer::isSilent(int handle) const {
  auto it = sounds_.find(handle);
  return it != sounds_.end() && it->second.silent;
}

bool SoundPlayer::isPlaying(int handle) const {
  auto it = sounds_.find(handle);
  return it != sounds_.end() && it->second.playing;
}

}  // namespace wk::qt
