#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/event_target.h"
#include "platform/lifetime.h"
#include "platform/timer.h"

namespace velkaro {

// Plays one narration at a time and turns its play position into numbered
// cue points. Every state change is made before an event goes out, since
// listeners call straight back into the player.
class AudioManager : public platform::EventTarget, public platform::Lifetime {
 public:
  static constexpr const char* kAudioStart = "AUDIO_START";
  static constexpr const char* kCuePoint = "CUE_POINT";
  static constexpr const char* kAudioStop = "AUDIO_STOP";

  AudioManager();
  ~AudioManager() override;

  void playAudio(const std::string& path, const std::string& id, const std::string& extension = "mp3");
  void stopAudio();
  unsigned getCuePoint() const { return cueNumb_; }
  unsigned endLabel(const std::string& id) const;
  void showAudioPosition() const;

  // For the console and the checks of the random learner.
  const std::string& currentId() const { return currentId_; }
  bool isPlaying() const { return state_ == State::Playing; }
  bool isLoading() const { return state_ == State::Loading; }
  bool isSilent() const { return silent_; }
  double position() const;
  // The times (ms) of the cues the narration playing has not reached yet,
  // and the nominal length of its recording.
  std::vector<double> cuesAhead() const;
  double length() const { return length_; }

 private:
  enum class State { Idle, Loading, Playing, Ended, Stopped };
  void loaded(unsigned long long request, std::optional<int> handle, const std::string& file, double nominalMs);
  void startSilent(const std::string& file, double nominalMs);
  void pollCues();
  void playbackEnded(unsigned long long request);
  void stopPolling();

  std::vector<std::string> cueList_;
  unsigned cueNumb_ = 0;
  std::optional<int> sound_;
  bool everStarted_ = false;
  State state_ = State::Idle;
  std::string currentId_;
  unsigned long long request_ = 0;
  bool silent_ = false;
  double silentStart_ = 0;
  double silentLength_ = 0;
  double length_ = 0;
  std::unique_ptr<platform::Timer> silentEnd_;
  std::set<std::string> reported_;
};

}  // namespace velkaro
