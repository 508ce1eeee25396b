/*
 * Carries out the course's host calls in the browser by passing them to the wk_ functions, and
 * brings the browser's answers back to the caller. Sounds and films get integer handles counted up
 * from 1, and callbacks wait in maps under those handles until soundLoaded, soundEnded or
 * filmStatus looks them up. While media is held, sound loads and film starts queue here, and
 * releaseMedia sends them on. Files go to the cmi5 adapter if it keeps the name, then to the LMS
 * adapter, and otherwise to local storage.
 */
#include "host_web/web_host.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <vector>

#include "host_web/web_fonts.h"
#include "host_web/web_glue.h"
#include "platform/sim_host.h"

namespace wk::web {

namespace {

// The progress file is a few hundred bytes; more is not ours.
constexpr std::size_t kMaxStoredBytes = 1 << 20;

}  // namespace

WebHost::WebHost(int cssW, int cssH, double pixelRatio, std::string launchName)
    : width_(cssW), height_(cssH), pixelRatio_(pixelRatio > 0 ? pixelRatio : 1), launchName_(std::move(launchName)) {}

void WebHost::setWindowSize(int w, int h, double pixelRatio) {
  width_ = w;
  height_ = h;
  // A ratio of zero or less keeps the last good one, since dpi() multiplies by it.
  if (pixelRatio > 0) pixelRatio_ = pixelRatio;
}

void WebHost::holdMedia() {
  held_ = true;
  wk_films_hold(1);
}

void WebHost::releaseMedia() {
  if (!held_) return;
  // Cleared before the queues run, so that a load or play requested from here on goes straight to
  // the browser instead of into a queue that has already been emptied.
  held_ = false;
  wk_films_hold(0);
  auto loads = std::move(heldLoads_);
  heldLoads_.clear();
  for (const auto& [handle, url] : loads) wk_sound_load(handle, url.c_str());
  auto plays = std::move(heldPlays_);
  heldPlays_.clear();
  for (int stream : plays) {
    // The loop runs over a moved-out copy, which closeFilm can no longer prune, so a stream is
    // started only if it is still open.
    if (films_.count(stream)) wk_film_play(stream);
  }
}

double WebHost::nowMs() const { return wk_now(); }

platform::OfflineCopy WebHost::offlineCopy() const {
  double out[3] = {0, 0, 0};
  wk_offline_state(out);
  using State = platform::OfflineCopy::State;
  constexpr State kStates[] = {State::Unavailable, State::None, State::Partial, State::Storing, State::Complete,
                               State::Failed};
  int code = static_cast<int>(out[0]);
  // The code is an index into kStates, whose order must therefore match the numbers
  // wk_offline_state writes: 4 gives Complete, while -1 or 6 falls back to 0, Unavailable.
  if (code < 0 || code >= static_cast<int>(std::size(kStates))) code = 0;
  return {kStates[code], out[1], out[2]};
}

void WebHost::storeOffline() { wk_offline_store(); }
void WebHost::removeOffline() { wk_offline_remove(); }

void WebHost::loadSound(const std::string& path, SoundLoaded done) {
  int handle = nextSound_++;
  // Stored before the load starts, because soundLoaded ignores a handle it does not find here.
  loading_[handle] = std::move(done);
  if (held_) {
    heldLoads_.emplace_back(handle, path);
    return;
  }
  wk_sound_load(handle, path.c_str());
}

void WebHost::soundLoaded(int handle, bool ok) {
  auto it = loading_.find(handle);
  if (it == loading_.end()) return;
  SoundLoaded done = std::move(it->second);
  // Taken out of the map before it is called: the callback may itself load or release a sound and
  // so change loading_.
  loading_.erase(it);
  if (!ok) {
    // The narration player runs the page on a silent clock instead.
    std::cerr << "wetterkurs: a narration cannot be played; the page runs on without its sound\n";
    // The caller receives nullopt and never learns the handle, so a failed sound has to be
    // released here.
    wk_sound_release(handle);
  }
  if (done) done(ok ? std::optional<int>(handle) : std::nullopt);
}

void WebHost::playSound(int handle, std::function<void()> ended) {
  playing_[handle] = std::move(ended);
  wk_sound_play(handle);
}

void WebHost::soundEnded(int handle) {
  auto it = playing_.find(handle);
  if (it == playing_.end()) return;
  auto ended = std::move(it->second);
  playing_.erase(it);
  if (ended) ended();
}

double WebHost::soundPosition(int handle) const { return wk_sound_position(handle); }

void WebHost::stopSound(int handle) {
  // Forgetting the callback first means that an end reported for a stopped sound finds nothing, so
  // `ended` runs only when the sound ends by itself.
  playing_.erase(handle);
  wk_sound_stop(handle);
}

void WebHost::releaseSound(int handle) {
  playing_.erase(handle);
  loading_.erase(handle);
  // A load still waiting for the first touch is dropped too; otherwise releaseMedia would load a
  // sound nobody holds any more.
  std::erase_if(heldLoads_, [handle](const auto& load) { return load.first == handle; });
  wk_sound_release(handle);
}

int WebHost::openFilm(const std::string& path, std::function<void(platform::MediaStatus)> status) {
  int stream = nextFilm_++;
  // In place before the film opens, so that a status reported from inside wk_film_open already
  // finds its callback.
  films_[stream] = std::move(status);
  filmFrames_[stream] = 0;
  wk_film_open(stream, path.c_str());
  return stream;
}

void WebHost::filmStatus(int stream, bool failed) {
  auto it = films_.find(stream);
  if (it == films_.end() || !it->second) return;
  // Reported once.
  auto status = std::move(it->second);
  // The entry stays, only emptied: its key still marks the film as open for releaseMedia, and a
  // second report stops at the check above. Calling the local copy lets the callback close the
  // film.
  it->second = nullptr;
  status(failed ? platform::MediaStatus::Failed : platform::MediaStatus::Ended);
}

void WebHost::filmFrame(int stream) {
  ++filmFrames_[stream];
  if (repaintWanted) repaintWanted();
}

std::uint64_t WebHost::filmSerial(int stream) const {
  auto it = filmFrames_.find(stream);
  return it == filmFrames_.end() ? 0 : it->second;
}

void WebHost::playFilm(int stream) {
  if (held_) {
    // Only the start is queued; seeking and volume go to the browser even while media is held.
    heldPlays_.push_back(stream);
    return;
  }
  wk_film_play(stream);
}
void WebHost::pauseFilm(int stream) {
  // Takes back a start that is still queued. A film played and paused at once during the hold, as
  // the gallery does to show its first picture, thus stays paused after releaseMedia.
  std::erase(heldPlays_, stream);
  wk_film_pause(stream);
}
void WebHost::seekFilm(int stream, double ms) { wk_film_seek(stream, ms); }
void WebHost::setFilmVolume(int stream, double volume) { wk_film_set_volume(stream, volume); }
double WebHost::filmPosition(int stream) const { return wk_film_position(stream); }
bool WebHost::filmPlaying(int stream) const { return wk_film_playing(stream) != 0; }
double WebHost::filmVolume(int stream) const { return wk_film_volume(stream); }

void WebHost::closeFilm(int stream) {
  films_.erase(stream);
  filmFrames_.erase(stream);
  std::erase(heldPlays_, stream);
  wk_film_close(stream);
}

// Every file lies in the same place with the same fault, so the course
// tells of a blocked or full storage in one line, however many files fail.
constexpr const char* kStoragePlace = "in the browser's local storage";

platform::FileRead WebHost::readFile(const std::string& name, std::size_t maxBytes) {
  platform::FileRead r;
  r.path = kStoragePlace;
  if (cmi5_ && Cmi5Adapter::keeps(name)) {
    if (auto data = cmi5_->read(name)) {
      r.status = platform::FileRead::Status::Read;
      r.bytes = data->substr(0, maxBytes);
    }
    // An adapter that keeps the name has the last word: when it holds no data, the result goes
    // back with its default status and local storage is not consulted.
    return r;
  }
  if (lms_ && LmsAdapter::keeps(name)) {
    if (auto data = lms_->read(name)) {
      r.status = platform::FileRead::Status::Read;
      r.bytes = data->substr(0, maxBytes);
    }
    return r;
  }
  int length = 0;
  // The cap of 1,048,576 bytes also keeps the size within int, however large maxBytes is.
  char* bytes = wk_storage_read(name.c_str(), static_cast<int>(std::min(maxBytes, kMaxStoredBytes)), &length);
  // Three answers are possible: the pointer value -1 for blocked storage, null for nothing stored,
  // and otherwise a buffer that this method must free. The -1 has to be ruled out before the
  // pointer is read or freed.
  if (bytes == reinterpret_cast<char*>(-1)) {
    r.status = platform::FileRead::Status::Failed;
    r.reason = "it is blocked (a private window or the browser's settings); the course runs without saving";
    return r;
  }
  if (!bytes) return r;
  r.status = platform::FileRead::Status::Read;
  r.bytes.assign(bytes, static_cast<std::size_t>(length));
  std::free(bytes);
  return r;
}

platform::FileWrite WebHost::writeFileAtomic(const std::string& name, const std::string& bytes) {
  platform::FileWrite w;
  w.path = kStoragePlace;
  if (cmi5_ && Cmi5Adapter::keeps(name)) {
    // The state document's, and in local storage until the store has it.
    cmi5_->write(name, bytes);
    // Reported as written once the adapter has taken the bytes, without waiting for the remote
    // store.
    w.ok = true;
    return w;
  }
  if (lms_ && LmsAdapter::keeps(name)) {
    // Kept for the LMS, and in local storage until it takes it.
    lms_->write(name, bytes);
    w.ok = true;
    return w;
  }
  // localStorage replaces an item whole or not at all.
  w.ok = wk_storage_write(name.c_str(), bytes.data(), static_cast<int>(bytes.size())) != 0;
  if (!w.ok) w.reason = "it is full or blocked; the course runs on without saving";
  return w;
}

std::uint64_t WebHost::memoryBytes() const { return static_cast<std::uint64_t>(wk_heap_bytes()); }

bool WebHost::openUrl(const std::string& url) { return wk_open_url(url.c_str()) != 0; }

platform::TextSize WebHost::measureText(const platform::TextFormat& format, const std::string& text) const {
  if (simulatedMetrics_) return platform::simulatedTextSize(format, text);
  return WebFonts::instance().measure(format, text);
}

platform::Image WebHost::renderRegion(const platform::DisplayObject& source, platform::Rect region) {
  // Rounded up so that a partly covered pixel at the edge is kept: a width of 100.2 gives 101.
  // Negative sizes become 0 and return an empty image without starting a render.
  int w = std::max(0, static_cast<int>(std::ceil(region.width)));
  int h = std::max(0, static_cast<int>(std::ceil(region.height)));
  platform::Image out(w, h);
  if (w == 0 || h == 0) return out;
  wk_render_begin(w, h);
  // Shifting by the negative origin puts the region's top left corner at 0,0 of the picture. The
  // painting must lie between wk_render_begin and wk_render_end, which fills the image's pixels.
  snapshotWalk_.paint(snapshotCanvas_, source, platform::Affine::placement(-region.x, -region.y, 1, 1));
  snapshotCanvas_.endPaint();
  wk_render_end(w, h, out.rgba.data());
  return out;
}

void WebHost::requestPaint() {
  if (repaintWanted) repaintWanted();
}

}  // namespace wk::web
