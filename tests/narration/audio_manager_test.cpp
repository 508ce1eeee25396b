/*
 * Tests the narration player against a simulated host, from loading through cue points to the end.
 * The fixture listens to the player's three events and writes them down in order with their times;
 * tests call playAudio() or stopAudio(), advance the clock and compare that log. Nothing happens
 * between advances, so events logged without one were sent by the call itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "narration/audio_manager.h"
#include "narration/narration_files.h"
#include "platform/runtime.h"
#include "platform/sim_host.h"
#include "support/cerr_capture.h"

namespace {

using velkaro::AudioManager;

// Records the player's events with the cue number they carried.
class Player : public ::testing::Test, public platform::Lifetime {
 protected:
  void SetUp() override {
    // Gives each simulated sound its nominal length by file stem: "Audios/2115.mp3" is cut to
    // "2115.mp3", then to "2115". A path without a slash is kept whole, because npos + 1 wraps to
    // 0.
    host.soundLength = [](const std::string& path) {
      std::string file = path.substr(path.rfind('/') + 1);
      return static_cast<double>(velkaro::nominalNarrationMs(file.substr(0, file.rfind('.'))));
    };
    runtime = std::make_unique<platform::Runtime>(host);
    host.attach(*runtime);
    player = std::make_unique<AudioManager>();
    for (const char* e : {AudioManager::kAudioStart, AudioManager::kCuePoint, AudioManager::kAudioStop}) {
      player->addListener(e, *this, "record", [this, e](platform::Event&) {
        // The cue number is read while the event is being handled, so the entry "CUE_POINT:2"
        // holds the number listeners see at that moment.
        log.push_back(std::string(e) + (std::string(e) == AudioManager::kCuePoint
                                            ? ":" + std::to_string(player->getCuePoint())
                                            : ""));
        times.push_back(host.nowMs());
      });
    }
  }
  void TearDown() override {
    // The player goes before the runtime it was created on, the reverse of SetUp.
    player.reset();
    runtime.reset();
  }
  // Compares whole entries, so a cue has to be counted with its number, as "CUE_POINT:1".
  int count(const std::string& e) const { return static_cast<int>(std::count(log.begin(), log.end(), e)); }

  platform::SimHost host;
  std::unique_ptr<platform::Runtime> runtime;
  std::unique_ptr<AudioManager> player;
  std::vector<std::string> log;
  // Runs parallel to log: the same index gives the time of that event.
  std::vector<double> times;
};

TEST_F(Player, StopBeforeAnyNarrationSendsNothingAfterwardsEveryStopSendsOne) {
  player->stopAudio();
  EXPECT_TRUE(log.empty());
  player->playAudio("Audios/", "correct");
  host.advance(5000);
  EXPECT_EQ(log, (std::vector<std::string>{"AUDIO_START", "AUDIO_STOP"}));
  player->stopAudio();
  player->stopAudio();
  // One stop came from the natural end and two from the calls, though nothing was playing any
  // more.
  EXPECT_EQ(count("AUDIO_STOP"), 3);
}

TEST_F(Player, CuesAreAnnouncedOnePerFrameInOrderNoneSkipped) {
  player->playAudio("Audios/", "5235");  // 116, 696, 2414, 2867 ms
  host.advance(10000);
  std::vector<std::string> cues;
  std::vector<double> at;
  for (std::size_t i = 0; i < log.size(); ++i) {
    // True only for a match at position 0, which makes it a prefix test.
    if (log[i].rfind("CUE_POINT", 0) == 0) {
      cues.push_back(log[i]);
      at.push_back(times[i]);
    }
  }
  ASSERT_EQ(cues, (std::vector<std::string>{"CUE_POINT:1", "CUE_POINT:2", "CUE_POINT:3", "CUE_POINT:4"}));
  // The first cue on the first frame at which the position reached 116 ms.
  double started = times[0];
  EXPECT_GE(at[0] - started, 116);
  // Cues are polled once per frame, so one may come up to a frame late but not early; the small
  // addend absorbs rounding.
  EXPECT_LT(at[0] - started, 116 + platform::kFrameMs + 1e-6);
  // Polling ends on the frame after the last cue.
  EXPECT_FALSE(runtime->hasTick(*player, "pollCues"));
}

TEST_F(Player, TwoCuesBetweenTwoFramesComeOnSuccessiveFrames) {
  // Jump the clock over both of 2115's first cues (1683 and 3006 ms) in one step.
  player->playAudio("Audios/", "2115");
  host.advance(100);
  host.advance(3100);  // frames run inside this step, one cue each
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[1], "CUE_POINT:1");
  EXPECT_EQ(log[2], "CUE_POINT:2");
  EXPECT_GE(times[2] - times[1], platform::kFrameMs - 1e-6);
}

TEST_F(Player, DittoRowsPlayTheNamedFileWithTheirOwnCuesAndNoEndLabel) {
  player->playAudio("Audios/", "6423");
  host.advance(30);
  ASSERT_FALSE(host.soundsStarted.empty());
  EXPECT_EQ(host.soundsStarted.back(), "Audios/6235.mp3");
  host.advance(20000);
  EXPECT_EQ(count("CUE_POINT:1"), 1);
  // 0 stands for no end label, and is also the answer for a code like "nothing".
  EXPECT_EQ(player->endLabel("6423"), 0u);
  EXPECT_EQ(player->endLabel("4540"), 0u);
  EXPECT_EQ(player->endLabel("4400"), 5u);
  EXPECT_EQ(player->endLabel("7105"), 13u);
  EXPECT_EQ(player->endLabel("1000"), 0u);
  EXPECT_EQ(player->endLabel("nothing"), 0u);
}

TEST_F(Player, CueNumberResetsAtOnceOnPlay) {
  player->playAudio("Audios/", "2410");
  host.advance(20000);
  EXPECT_EQ(player->getCuePoint(), 2u);
  player->playAudio("Audios/", "2400");
  // Read without advancing the clock, so the reset can't depend on the new file having loaded.
  EXPECT_EQ(player->getCuePoint(), 0u);
}

TEST_F(Player, AStopWhileLoadingDropsThePendingStartAndAnnouncesIt) {
  player->playAudio("Audios/", "1000");
  player->stopAudio();  // before the file has loaded
  // The stop is announced although no AUDIO_START came before it.
  EXPECT_EQ(log, std::vector<std::string>{"AUDIO_STOP"});
  host.advance(70000);
  EXPECT_EQ(log, std::vector<std::string>{"AUDIO_STOP"});
  EXPECT_EQ(host.playingSounds(), 0);
}

TEST_F(Player, ALaterPlayWhileLoadingWins) {
  player->playAudio("Audios/", "correct");
  player->playAudio("Audios/", "2400");
  host.advance(100);
  EXPECT_EQ(host.soundsStarted, std::vector<std::string>{"Audios/2400.mp3"});
  // The replaced request must not start later either, hence exactly one start.
  EXPECT_EQ(count("AUDIO_START"), 1);
}

TEST_F(Player, AnEndNoticeOfAStoppedNarrationNeverEndsTheNext) {
  player->playAudio("Audios/", "retry");
  host.advance(100);
  player->stopAudio();
  player->playAudio("Audios/", "2200");
  host.advance(3000);  // retry would have ended here
  EXPECT_TRUE(player->isPlaying());
  // The single stop is the explicit one; a late notice from "retry" would make it two.
  EXPECT_EQ(count("AUDIO_STOP"), 1);
}

TEST_F(Player, AnUnplayableFileRunsSilentlyThroughTheSameEvents) {
  host.markUnloadable("Audios/2410.mp3");
  wktest::CerrCapture capture;
  player->playAudio("Audios/", "2410");
  host.advance(20000);
  player->playAudio("Audios/", "2410");
  host.advance(20000);
  std::string err = capture.take();
  EXPECT_EQ(log, (std::vector<std::string>{"AUDIO_START", "CUE_POINT:1", "CUE_POINT:2", "AUDIO_STOP",
                                           "AUDIO_START", "CUE_POINT:1", "CUE_POINT:2", "AUDIO_STOP"}));
  // Needed for the next check as well: with no message at all, find and rfind would both return
  // npos and count as equal.
  EXPECT_NE(err.find("Audios/2410.mp3"), std::string::npos);
  EXPECT_EQ(err.find("Audios/2410.mp3"), err.rfind("Audios/2410.mp3"));  // once per file
}

}  // namespace
