#include "host_qt/film_player.h"

#include <QTimer>
#include <iostream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "host_qt/film_file.h"

namespace wk::qt {

using platform::MediaStatus;

namespace {

// A film that has not loaded by then counts as one that cannot play: the
// course's films load in a tenth of that, and a page must not wait longer
// for a film that will never come.
constexpr int kOpenBudgetMs = 1000;
// Long enough for a closed film's pipeline and decoder threads to be gone.
constexpr int kReturnMemoryAfterMs = 500;

}  // namespace

FilmPlayer::FilmPlayer() = default;

FilmPlayer::~FilmPlayer() = default;

int FilmPlayer::open(const std::string& file, std::function<void(MediaStatus)> status) {
  int id = next_++;
  Stream& s = streams_[id];
  s.file = file;
  s.status = std::move(status);
  if (!looksLikeFilm(file)) {
    QTimer::singleShot(0, this, [this, id] { fail(id); });
    return id;
  }
  // Decoded, a picture of thousands of pixels a side takes gigabytes.
  if (auto size = declaredFilmSize(file); size && (size->width > kMaxFilmSide || size->height > kMaxFilmSide)) {
    std::cerr << "wetterkurs: the film " << file << " is " << size->width << " x " << size->height
              << " pixels, more than " << kMaxFilmSide << " on a side; it is not played\n";
    QTimer::singleShot(0, this, [this, id] { fail(id); });
    return id;
  }
  if (!held_) start(id);
  return id;
}

void FilmPlayer::start(int id) {
  Stream& s = streams_[id];
  if (s.player || s.failed) return;
  if (MediaBackend* backend = mediaBackend()) s.player = backend->newFilm();
  if (!s.player) {
    QTimer::singleShot(0, this, [this, id] { fail(id); });
    return;
  }
  MediaStream* player = s.player.get();
  player->setVolume(s.volume);
  player->pictureArrived = [this, id] {
    auto it = streams_.find(id);
    if (it == streams_.end()) return;
    it->second.opened = true;
    it->second.imageStale = true;
    ++it->second.serial;
    if (frameArrived) frameArrived();
  };
  player->notice = [this, id](MediaStream::Notice notice) {
    if (notice == MediaStream::Notice::Loaded) {
      auto it = streams_.find(id);
      if (it != streams_.end()) it->second.opened = true;
    }
    if (notice == MediaStream::Notice::Ended) reachedEnd(id);
    if (notice == MediaStream::Notice::Failed) fail(id);
  };
  player->open(s.file);
  QTimer::singleShot(kOpenBudgetMs, this, [this, id] {
    auto it = streams_.find(id);
    if (it != streams_.end() && it->second.player && !it->second.opened) fail(id);
  });
  if (s.position > 0) player->setPosition(s.position);
  if (s.playing) {
    player->play();
  } else {
    // Paused rather than stopped: the stream stands ready at its position.
    player->pause();
  }
}

void FilmPlayer::fail(int id) {
  auto it = streams_.find(id);
  if (it == streams_.end() || it->second.failed) return;
  Stream& s = it->second;
  s.failed = true;
  s.playing = false;
  // Whatever the backend still does with the file (reading gigabytes of
  // nothing) ends here.
  s.player.reset();
  auto status = s.status;
  if (status) status(MediaStatus::Failed);
}

void FilmPlayer::reachedEnd(int id) {
  auto it = streams_.find(id);
  // A film paused or stopped before its end notice came has not ended.
  if (it == streams_.end() || !it->second.playing) return;
  it->second.playing = false;
  it->second.atEnd = true;
  auto status = it->second.status;
  if (status) status(MediaStatus::Ended);
}

void FilmPlayer::play(int id) {
  auto it = streams_.find(id);
  if (it == streams_.end() || it->second.failed) return;
  it->second.playing = true;
  it->second.atEnd = false;
  if (it->second.player) it->second.player->play();
}

void FilmPlayer::pause(int id) {
  auto it = streams_.find(id);
  if (it == streams_.end()) return;
  Stream& s = it->second;
  s.playing = false;
  if (!s.player) return;
  s.position = s.player->position();
  // A film at its end stands still on its last picture already. Paused
  // there, the backend would rewind to the first picture, by a seek past
  // the end that GStreamer complains about.
  if (!s.atEnd) s.player->pause();
}

void FilmPlayer::seek(int id, double ms) {
  auto it = streams_.find(id);
  if (it == streams_.end()) return;
  it->second.position = std::max(0.0, ms);
  it->second.atEnd = false;
  if (it->second.player) it->second.player->setPosition(it->second.position);
}

void FilmPlayer::setVolume(int id, double volume) {
  auto it = streams_.find(id);
  if (it == streams_.end()) return;
  it->second.volume = std::clamp(volume, 0.0, 1.0);
  if (it->second.player) it->second.player->setVolume(it->second.volume);
}

double FilmPlayer::position(int id) const {
  auto it = streams_.find(id);
  if (it == streams_.end()) return 0;
  return it->second.player ? it->second.player->position() : it->second.position;
}

bool FilmPlayer::playing(int id) const {
  auto it = streams_.find(id);
  return it != streams_.end() && it->second.playing;
}

double FilmPlayer::volume(int id) const {
  auto it = streams_.find(id);
  return it == streams_.end() ? 0 : it->second.volume;
}

void FilmPlayer::close(int id) {
  auto it = streams_.find(id);
  if (it == streams_.end()) return;
  bool hadPlayer = it->second.player != nullptr;
  streams_.erase(it);
  if (hadPlayer) returnMemoryLater();
}

void FilmPlayer::returnMemoryLater() {
  if (returning_) return;
  returning_ = true;
  QTimer::singleShot(kReturnMemoryAfterMs, this, [this] {
    returning_ = false;
    // The decoders' threads leave their heap arenas behind, free but
    // still held by the process; glibc gives them back only when asked.
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
  });
}

FilmPlayer::Frame FilmPlayer::frame(int id) {
  auto it = streams_.find(id);
  if (it == streams_.end()) return {};
  Stream& s = it->second;
  if (s.imageStale) {
    s.image = s.player ? s.player->picture() : QImage();
    s.imageStale = false;
  }
  if (s.image.isNull()) return {nullptr, s.serial};
  return {&s.image, s.serial};
}

void FilmPlayer::hold() { held_ = true; }

void FilmPlayer::release() {
  if (!held_) return;
  held_ = false;
  for (auto& [id, s] : streams_) {
    if (!s.player && !s.failed) start(id);
  }
}

}  // namespace wk::qt
