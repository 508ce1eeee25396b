/*
 * Plays the host without a window, sound device or real clock: time moves only inside advance(),
 * which steps from one due moment to the next. Loads, sound ends and film ends are queued with
 * at() and run from there, so their callbacks come at exact simulated times. Sounds and films
 * carry a serial that tells a queued end event whether it still belongs to the current playback.
 * Files live in memoryFiles or, when a storage folder is set, on disk through the shared outside
 * functions.
 */
#include "platform/sim_host.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/event_scope.h"
#include "platform/runtime.h"

namespace platform {

namespace fs = std::filesystem;

SimHost::SimHost() = default;

// Only stores the size; the runtime is not told, so resize listeners do not run from here.
void SimHost::setWindowSize(int w, int h) {
  width_ = w;
  height_ = h;
}

// The serial in the key makes events for the same time run in the order they were added.
void SimHost::at(double time, std::function<void()> fn) { events_.emplace(std::make_pair(time, ++serial_), std::move(fn)); }

// Each pass jumps to the earliest of next tick, next timer and next event, then runs events,
// timers and the tick in that order. From time 0 with tick 1 pending, advance(100) ticks at about
// 33.3, 66.7 and 100 ms. A zero or negative `ms` still runs what is due now.
void SimHost::advance(double ms) {
  double target = now_ + std::max(0.0, ms);
  for (;;) {
    // Multiplying the index, rather than adding kFrameMs each time, keeps rounding errors from
    // piling up; the 1e-9 margins below absorb what remains.
    double nextTick = static_cast<double>(tickIndex_) * kFrameMs;
    double next = nextTick;
    if (runtime_) {
      // An overdue timer counts as due now, so the clock never runs backwards.
      if (auto due = runtime_->scheduler().nextDue()) next = std::min(next, std::max(*due, now_));
    }
    if (!events_.empty()) next = std::min(next, std::max(events_.begin()->first.first, now_));
    if (next > target + 1e-9) break;
    now_ = std::max(now_, next);
    while (!events_.empty() && events_.begin()->first.first <= now_ + 1e-9) {
      // The event leaves the queue before it is called, so its callback may add others; one added
      // for the current time still runs in this loop.
      auto node = events_.extract(events_.begin());
      EventScope scope;
      node.mapped()();
    }
    if (runtime_) runtime_->runTimers();
    if (nextTick <= now_ + 1e-9) {
      ++tickIndex_;
      if (runtime_) runtime_->tick();
    }
  }
  now_ = target;
}

// Tests `done` before each step and once more at the end: with maxMs 100 and stepMs 40 the steps
// are 40, 40 and 20. stepMs must be positive, or time would stand still and the loop would not
// end.
bool SimHost::advanceUntil(const std::function<bool()>& done, double maxMs, double stepMs) {
  double end = now_ + maxMs;
  while (!done()) {
    if (now_ >= end) return false;
    advance(std::min(stepMs, end - now_));
  }
  return true;
}

std::string SimHost::resolve(const std::string& path) const {
  if (contentDir_.empty() || fs::path(path).is_absolute()) return path;
  return (fs::path(contentDir_) / path).string();
}

// unloadable_ is matched against the path as asked for, before resolve(). The extension test is
// case-sensitive, and extensions other than .mp3 and .flv need only three readable bytes.
bool SimHost::loadable(const std::string& path) const {
  if (unloadable_.count(path)) return false;
  if (!checkMediaFiles) return true;
  // A FIFO or a device in a media file's place is unloadable at once.
  FileRead file = outside::readRegularFile(resolve(path), 4);
  if (!file.read() || file.bytes.size() < 3) return false;
  const std::string& head = file.bytes;
  std::string ext = fs::path(path).extension().string();
  if (ext == ".mp3") {
    bool id3 = head[0] == 'I' && head[1] == 'D' && head[2] == '3';
    // A frame header starts with eleven set bits: FF FB passes, as FB & E0 is E0, while FF 1B does
    // not.
    bool sync = static_cast<unsigned char>(head[0]) == 0xFF && (static_cast<unsigned char>(head[1]) & 0xE0) == 0xE0;
    return id3 || sync;
  }
  if (ext == ".flv") return head[0] == 'F' && head[1] == 'L' && head[2] == 'V';
  return true;
}

// Whether the sound loads, and its length, are settled at the time of asking; the handle is only
// given out when the load event runs kLoadMs later.
void SimHost::loadSound(const std::string& path, SoundLoaded done) {
  record(pathsAsked, path);
  bool ok = loadable(path);
  double length = soundLength ? soundLength(path) : kDefaultSoundMs;
  at(now_ + kLoadMs, [this, path, ok, length, done = std::move(done)] {
    if (!ok) {
      done(std::nullopt);
      return;
    }
    int h = nextSound_++;
    sounds_[h] = SoundState{path, length};
    done(h);
  });
}

// Playing again restarts from the beginning. A 1000 ms sound started at 0 and replayed at 400
// ignores the end event at 1000, whose serial is out of date, and ends at 1400.
void SimHost::playSound(int handle, std::function<void()> ended) {
  auto it = sounds_.find(handle);
  if (it == sounds_.end()) return;
  SoundState& s = it->second;
  s.startedAt = now_;
  s.stoppedAt = -1;
  s.playing = true;
  unsigned serial = ++s.serial;
  soundsDropped_ += record(soundsStarted, s.path);
  at(now_ + s.length, [this, handle, serial, ended = std::move(ended)] {
    auto f = sounds_.find(handle);
    if (f == sounds_.end() || !f->second.playing || f->second.serial != serial) return;
    f->second.playing = false;
    f->second.stoppedAt = f->second.startedAt + f->second.length;
    if (ended) ended();
  });
}

// Gives 0 for an unknown handle or a sound never started. A stopped sound keeps its place: started
// at 200 and stopped at 500, it stays at 300.
double SimHost::soundPosition(int handle) const {
  auto it = sounds_.find(handle);
  if (it == sounds_.end() || it->second.startedAt < 0) return 0;
  const SoundState& s = it->second;
  double until = s.playing ? now_ : s.stoppedAt;
  return std::clamp(until - s.startedAt, 0.0, s.length);
}

// The queued end event remains, but finds the sound not playing and does not call `ended`.
void SimHost::stopSound(int handle) {
  auto it = sounds_.find(handle);
  if (it == sounds_.end() || !it->second.playing) return;
  it->second.playing = false;
  it->second.stoppedAt = now_;
}

void SimHost::releaseSound(int handle) { sounds_.erase(handle); }

// Trims only when the list reaches twice kKeptRecords, back to the newest kKeptRecords, so the
// cost of shifting entries is spread over many calls. Returns how many were dropped.
std::size_t SimHost::record(std::vector<std::string>& records, std::string entry) {
  std::size_t dropped = 0;
  if (records.size() >= 2 * kKeptRecords) {
    dropped = records.size() - kKeptRecords;
    records.erase(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(dropped));
  }
  records.push_back(std::move(entry));
  return dropped;
}

int SimHost::playingSounds() const {
  return static_cast<int>(std::count_if(sounds_.begin(), sounds_.end(), [](const auto& kv) { return kv.second.playing; }));
}

// Brings the position up to now_. It must run before `playing` or `position` changes, or the time
// since the last change would be lost or paused time counted as played.
void SimHost::settleFilm(FilmState& f) const {
  if (f.playing) {
    f.position = std::min(kFilmMs, f.position + (now_ - f.since));
  }
  f.since = now_;
}

// The stream number is returned at once even for a film that cannot load; the failure arrives
// through `status` kLoadMs later, unless the film was closed first.
int SimHost::openFilm(const std::string& path, std::function<void(MediaStatus)> status) {
  record(pathsAsked, path);
  int id = nextFilm_++;
  FilmState f;
  f.path = path;
  f.status = std::move(status);
  f.since = now_;
  f.failed = !loadable(path);
  films_[id] = std::move(f);
  if (films_[id].failed) {
    at(now_ + kLoadMs, [this, id] {
      auto it = films_.find(id);
      if (it == films_.end() || !it->second.open) return;
      it->second.playing = false;
      if (it->second.status) {
        auto cb = it->second.status;
        cb(MediaStatus::Failed);
      }
    });
  }
  return id;
}

void SimHost::playFilm(int stream) {
  auto it = films_.find(stream);
  if (it == films_.end() || !it->second.open || it->second.failed) return;
  FilmState& f = it->second;
  settleFilm(f);
  if (f.playing) return;
  // A film that ran to its end starts over, so an Ended callback can loop it by calling playFilm.
  if (f.position >= kFilmMs) f.position = 0;
  f.playing = true;
  unsigned serial = ++f.serial;
  at(now_ + (kFilmMs - f.position), [this, stream, serial] {
    auto g = films_.find(stream);
    if (g == films_.end() || !g->second.open || !g->second.playing || g->second.serial != serial) return;
    settleFilm(g->second);
    g->second.playing = false;
    g->second.position = kFilmMs;
    if (g->second.status) {
      // Calls a copy, because the callback may close the film and so destroy the stored function.
      auto cb = g->second.status;
      cb(MediaStatus::Ended);
    }
  });
}

void SimHost::pauseFilm(int stream) {
  auto it = films_.find(stream);
  if (it == films_.end()) return;
  settleFilm(it->second);
  it->second.playing = false;
  // Makes the pending end event stale, so that it cannot end a later playback early.
  ++it->second.serial;
}

void SimHost::seekFilm(int stream, double ms) {
  auto it = films_.find(stream);
  if (it == films_.end()) return;
  FilmState& f = it->second;
  bool wasPlaying = f.playing;
  settleFilm(f);
  // Cleared so that playFilm does not return early but queues a new end event for the new
  // position.
  f.playing = false;
  ++f.serial;
  f.position = std::clamp(ms, 0.0, kFilmMs);
  if (wasPlaying) playFilm(stream);
}

void SimHost::setFilmVolume(int stream, double volume) {
  auto it = films_.find(stream);
  if (it != films_.end()) it->second.volume = volume;
}

double SimHost::filmPosition(int stream) const {
  auto it = films_.find(stream);
  if (it == films_.end()) return 0;
  // Settles a copy, which leaves the stored film unchanged by a mere query.
  FilmState f = it->second;
  settleFilm(f);
  return f.position;
}

bool SimHost::filmPlaying(int stream) const {
  auto it = films_.find(stream);
  return it != films_.end() && it->second.open && it->second.playing;
}

double SimHost::filmVolume(int stream) const {
  auto it = films_.find(stream);
  return it == films_.end() ? 0 : it->second.volume;
}

void SimHost::closeFilm(int stream) { films_.erase(stream); }

int SimHost::playingFilms() const {
  return static_cast<int>(std::count_if(films_.begin(), films_.end(), [](const auto& kv) { return kv.second.playing; }));
}

// With no storage folder, a name not in memoryFiles comes back as Missing, the default status, and
// longer contents are cut to maxBytes.
FileRead SimHost::readFile(const std::string& name, std::size_t maxBytes) {
  record(pathsAsked, name);
  FileRead r;
  r.path = storageDir_.empty() ? name : (fs::path(storageDir_) / name).string();
  if (failReads) {
    r.status = FileRead::Status::Failed;
    r.reason = kSimulatedFault;
    return r;
  }
  if (!storageDir_.empty()) return outside::readRegularFile(r.path, maxBytes);
  auto it = memoryFiles.find(name);
  if (it == memoryFiles.end()) return r;
  r.status = FileRead::Status::Read;
  r.bytes = it->second.substr(0, maxBytes);
  return r;
}

FileWrite SimHost::writeFileAtomic(const std::string& name, const std::string& bytes) {
  record(pathsAsked, name);
  if (failWrites) {
    FileWrite w;
    w.path = storageDir_.empty() ? name : (fs::path(storageDir_) / name).string();
    w.reason = kSimulatedFault;
    return w;
  }
  // No form is passed, so the contents of a linked file are not checked here.
  if (!storageDir_.empty()) return outside::replaceFile(storageDir_, name, bytes);
  memoryFiles[name] = bytes;
  FileWrite w;
  w.ok = true;
  w.path = name;
  return w;
}

FileRead SimHost::readOwnFile(const std::string& name, std::size_t maxBytes, const OwnForm& form) {
  // readFile records the name itself, so recording comes after this branch to avoid a double
  // entry. In memory, `form` is not consulted.
  if (storageDir_.empty() || failReads) return readFile(name, maxBytes);
  record(pathsAsked, name);
  return outside::readOwnFile((fs::path(storageDir_) / name).string(), maxBytes, form);
}

FileWrite SimHost::updateOwnFile(const std::string& name, std::size_t maxBytes, const OwnForm& form,
                                 const FileUpdate& update) {
  if (storageDir_.empty() || failWrites) return Host::updateOwnFile(name, maxBytes, form, update);
  record(pathsAsked, name);
  return outside::updateFile(storageDir_, name, maxBytes, form, update);
}

void SimHost::removeStaleTemporaries(const std::vector<std::string>& names) {
  if (!storageDir_.empty()) outside::removeStaleTemporaries(storageDir_, names);
}

bool SimHost::openUrl(const std::string& url) {
  if (browserFails) return false;
  record(opened, url);
  return true;
}

TextSize SimHost::measureText(const TextFormat& format, const std::string& text) const {
  return simulatedTextSize(format, text);
}

// Five characters at size 15, not bold, give 5 * 8.25 = 41.25, rounded up to 42 wide, and 18 high.
// Text is measured as a single line.
TextSize simulatedTextSize(const TextFormat& format, const std::string& text) {
  // Deterministic metrics: every character (not byte) counts the same.
  std::size_t chars = 0;
  for (unsigned char c : text) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted.
    if ((c & 0xC0) != 0x80) ++chars;
  }
  double perChar = format.size * (format.bold ? 0.6 : 0.55);
  return {std::ceil(static_cast<double>(chars) * perChar), std::ceil(format.size * 1.2)};
}

// Without a renderer the result is an image of the region's size, with fractions cut off.
Image SimHost::renderRegion(const DisplayObject& source, Rect region) {
  if (renderer) return renderer(source, region);
  return Image(static_cast<int>(region.width), static_cast<int>(region.height));
}

}  // namespace platform
