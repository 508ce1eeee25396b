#include "host_qt/film_player.h"

#include <QFileInfo>
#include <QTimer>

namespace wk::qt {

using platform::MediaStatus;

FilmPlayer::FilmPlayer() = default;

FilmPlayer::~FilmPlayer() = default;

int FilmPlayer::open(const std::string& file, std::function<void(MediaStatus)> status) {
  int id = next_++;
  Stream& s = streams_[id];
  s.file = file;
  s.status = std::move(status);
  if (!QFileInfo(QString::fromStdString(file)).isFile()) {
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
    it->second.imageStale = true;
    ++it->second.serial;
    if (frameArrived) frameArrived();
  };
  player->notice = [this, id](MediaStream::Notice notice) {
    if (notice == MediaStream::Notice::Ended) reachedEnd(id);
    if (notice == MediaStream::Notice::Failed) fail(id);
  };
  player->open(s.file);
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
  auto status = s.status;
  if (status) status(MediaStatus::Failed);
}

void FilmPlayer::reachedEnd(int id) {
  auto it = streams_.find(id);
  // A film paused or stopped before its end notice came has not ended.
  if (it == streams_.end() || !it->second.playing) return;
  it->second.playing = false;
  auto status = it->second.status;
  if (status) status(MediaStatus::Ended);
}

void FilmPlayer::play(int id) {
  auto it = streams_.find(id);
  if (it == streams_.end() || it->second.failed) return;
  it->second.playing = true;
  if (it->second.player) it->second.player->play();
}

void FilmPlayer::pause(int id) {
  auto it = streams_.find(id);
  if (it == streams_.end()) return;
  Stream& s = it->second;
  s.playing = false;
  if (s.player) {
    s.player->pause();
    s.position = s.player->position();
  }
}

void FilmPlayer::seek(int id, double ms) {
  auto it = streams_.find(id);
  if (it == streams_.end()) return;
  it->second.position = std::max(0.0, ms);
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
  streams_.erase(it);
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
