/*
 * Loads a narration, follows its position once per tick and reports start, cues and end as events.
 * A load leads either to a real sound or, when the host has no recording, to a timer that sends
 * the same events. Each start or stop raises a request number, and callbacks carry the number they
 * were made under, so late answers for an earlier narration are recognised and dropped.
 */
#include "narration/audio_manager.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "narration/narration_files.h"
#include "narration/narration_table.h"
#include "platform/runtime.h"

namespace velkaro {

using platform::Runtime;

AudioManager::AudioManager() = default;

AudioManager::~AudioManager() {
  // The runtime may already be gone at shutdown, and the host with it.
  if (sound_ && Runtime::exists()) Runtime::instance().host().releaseSound(*sound_);
}

void AudioManager::playAudio(const std::string& path, const std::string& id, const std::string& extension) {
  cueNumb_ = 0;
  cueList_.clear();
  std::string fileId = id;
  // The cues come from the row of the id asked for, while a ditto id only replaces the recording.
  // Two pages can so share one file and still have their own cue times.
  if (const AudioEntry* row = findNarration(id)) {
    cueList_ = row->cues;
    if (!row->ditto.empty()) fileId = row->ditto;
  }
  // A start still pending belongs to a narration nobody wants any more.
  stopPolling();
  if (silentEnd_) silentEnd_->stop();
  // State, id and length must be set before the load is requested, since loaded() accepts an
  // answer only in state Loading and with this number.
  unsigned long long request = ++request_;
  state_ = State::Loading;
  currentId_ = id;
  std::string file = path + fileId + "." + extension;
  double nominal = nominalNarrationMs(fileId);
  length_ = nominal;
  Runtime::instance().host().loadSound(file, [this, life = lifeToken(), request, file, nominal](std::optional<int> h) {
    if (!platform::tokenAlive(life)) return;
    loaded(request, h, file, nominal);
  });
}

void AudioManager::loaded(unsigned long long request, std::optional<int> handle, const std::string& file,
                          double nominalMs) {
  auto& host = Runtime::instance().host();
  // An outdated answer may still bring a handle, which nobody else would release.
  if (request != request_ || state_ != State::Loading) {
    if (handle) host.releaseSound(*handle);
    return;
  }
  if (!handle) {
    startSilent(file, nominalMs);
    return;
  }
  // The previous sound is held until its replacement has arrived, then released, so at most one
  // handle is owned.
  if (sound_) host.releaseSound(*sound_);
  sound_ = handle;
  silent_ = false;
  everStarted_ = true;
  state_ = State::Playing;
  host.playSound(*handle, [this, life = lifeToken(), request] {
    if (platform::tokenAlive(life)) playbackEnded(request);
  });
  if (!cueList_.empty()) Runtime::instance().onTick(*this, "pollCues", [this] { pollCues(); });
  dispatch(kAudioStart);
}

void AudioManager::startSilent(const std::string& file, double nominalMs) {
  // A recording that cannot be played still runs its page: the same events
  // on a silent clock of the nominal length, so the buttons come back.
  if (reported_.insert(file).second) std::cerr << "wetterkurs: cannot play narration " << file << "\n";
  auto& rt = Runtime::instance();
  if (sound_) rt.host().releaseSound(*sound_);
  sound_.reset();
  silent_ = true;
  silentStart_ = rt.now();
  silentLength_ = nominalMs;
  everStarted_ = true;
  state_ = State::Playing;
  unsigned long long request = request_;
  silentEnd_ = std::make_unique<platform::Timer>(*this, nominalMs, platform::Timer::Repeat::Once,
                                                 [this, request] { playbackEnded(request); });
  silentEnd_->start();
  if (!cueList_.empty()) rt.onTick(*this, "pollCues", [this] { pollCues(); });
  dispatch(kAudioStart);
}

// On the silent clock the position runs with the time while playing and afterwards stays at
// silentLength_. The clamp keeps it between 0 and that length.
double AudioManager::position() const {
  if (state_ == State::Idle || state_ == State::Loading) return 0;
  if (silent_) {
    double end = state_ == State::Playing ? Runtime::instance().now() : silentStart_ + silentLength_;
    return std::clamp(end - silentStart_, 0.0, silentLength_);
  }
  return sound_ ? Runtime::instance().host().soundPosition(*sound_) : 0;
}

std::vector<double> AudioManager::cuesAhead() const {
  std::vector<double> ahead;
  for (std::size_t k = cueNumb_; k < cueList_.size(); ++k) ahead.push_back(std::stod(cueList_[k]));
  return ahead;
}

// Sends at most one cue per tick, so that a listener reading getCuePoint() sees each number in
// turn: 1 for the first cue, as the count is raised before the event. If two cues are due
// together, the second follows on the next tick. After the last cue, one more tick ends the
// polling.
void AudioManager::pollCues() {
  if (cueNumb_ < cueList_.size()) {
    double cue = std::stod(cueList_[cueNumb_]);
    if (position() >= cue) {
      ++cueNumb_;
#ifdef WK_DIAGNOSTIC
      std::cerr << cueNumb_ << ": " << position() << "\n";
#endif
      dispatch(kCuePoint);
    }
    return;
  }
  stopPolling();
}

void AudioManager::stopPolling() { Runtime::instance().offTick(*this, "pollCues"); }

void AudioManager::playbackEnded(unsigned long long request) {
  // Only the current, unstopped narration may end.
  if (request != request_ || state_ != State::Playing) return;
  state_ = State::Ended;
  if (silent_) silentStart_ = Runtime::instance().now() - silentLength_;
  dispatch(kAudioStop);
}

// Stopping while still loading sends AUDIO_STOP although no AUDIO_START went out. Once a narration
// has started, every later call sends the event again, even after it has ended; only a player that
// has never started and is not loading stays quiet.
void AudioManager::stopAudio() {
  bool pending = state_ == State::Loading;
  if (!everStarted_ && !pending) return;
  ++request_;  // drops a pending start and any end notice still on its way
  if (!cueList_.empty()) stopPolling();
  if (state_ == State::Playing) {
    if (silent_) {
      if (silentEnd_) silentEnd_->stop();
      // Shortening the length freezes the position: stopped 1200 ms into a 5000 ms clock,
      // position() goes on returning 1200.
      silentLength_ = std::clamp(Runtime::instance().now() - silentStart_, 0.0, silentLength_);
    } else if (sound_) {
      Runtime::instance().host().stopSound(*sound_);
    }
  }
  state_ = State::Stopped;
  dispatch(kAudioStop);
}

// An id without a row in the table gives 0.
unsigned AudioManager::endLabel(const std::string& id) const {
  const AudioEntry* row = findNarration(id);
  return row ? row->end : 0;
}

void AudioManager::showAudioPosition() const {
#ifdef WK_DIAGNOSTIC
  std::cerr << position() << "\n";
#endif
}

}  // namespace velkaro
