#pragma once

#include <string>
#include <vector>

namespace velkaro {

// What a recording says and when: the one table both the speech synthesis
// of the placeholder recordings and the player's captions read, so that a
// caption always shows what is being said.
//
// Step 0 is the time before the first cue, step k the time from cue k on.
// A text that no listener could follow in its step's time (cues a fraction
// of a second apart) is spoken over that step and the ones after it, up to
// the first that gives it room, and stands as their caption too.
struct SpokenStep {
  unsigned firstStep = 0;
  unsigned lastStep = 0;
  unsigned fromMs = 0;   // where the speech starts
  unsigned untilMs = 0;  // by when it has ended: before the next step's cue
  std::string text;      // as written, for the caption
};

// Speaking rates of the synthesizer in words a minute: every text is read
// at the normal rate unless its time is shorter, then faster, but never
// beyond the fastest rate a learner can still follow.
inline constexpr unsigned kSpeechRateNormal = 160;
inline constexpr unsigned kSpeechRateFastest = 200;
// The silence kept after a cue before its text, and after a text before
// the next cue.
inline constexpr unsigned kSpeechLeadMs = 200;
inline constexpr unsigned kSpeechBreathMs = 250;
// A recording with nothing to say before its first cue, or after its last
// text, is that long at least (the player needs a moment at either end).
inline constexpr unsigned kSpeechEndMs = 1200;

// The written text of each step of that recording, given its number of
// cues: [0] before the first cue, [k] from cue k on; "" for a silent step.
std::vector<std::string> stepTexts(const std::string& fileId, std::size_t cueCount);

// The spoken steps of the recording with this file id, in time order;
// empty for "silence".
const std::vector<SpokenStep>& speechPlan(const std::string& fileId);
// The length of that recording: past its last cue and long enough for its
// last text at the normal rate.
unsigned speechEndMs(const std::string& fileId);

// The text spoken at cue step `step` of the narration id (a ditto row
// speaks the recording it plays); "" where nothing is said.
std::string spokenText(const std::string& narrationId, unsigned step);

// The text as the synthesizer is to read it: units and signs written out
// as words ("5 km" → "5 Kilometer", "−3 °C" → "minus 3 Grad").
std::string speakable(const std::string& text);

// What reading `text` takes at `wordsPerMinute`, estimated generously from
// its speakable form.
unsigned speakingMs(const std::string& text, unsigned wordsPerMinute);

}  // namespace velkaro
