// The narration half of the course screen: starts each page's narration,
// passes the player's events on to the page, steps the page's animation
// along the cue points and frees the page when the narration ends.
#include <algorithm>
#include <cmath>

#include "course_index/index_menu.h"
#include "course_screen/caption_strip.h"
#include "course_screen/course_screen.h"
#include "narration/audio_manager.h"
#include "platform/runtime.h"
#include "shell/navigation.h"

namespace wk {

using namespace platform;
using velkaro::AudioManager;

void CourseScreen::playAudio(const std::string& id) {
  speaker->stopAudio();
  // The names given here are the keys by which audioFinished() takes the three listeners off
  // again.
  speaker->addListener(AudioManager::kAudioStart, *this, "audioPlaying", [this](Event&) { audioPlaying(); });
  speaker->addListener(AudioManager::kCuePoint, *this, "doAnimation", [this](Event&) { doAnimation(); });
  speaker->addListener(AudioManager::kAudioStop, *this, "audioFinished", [this](Event&) { audioFinished(); });
  speaker->playAudio(audioPath, id, "mp3");
}

void CourseScreen::audioPlaying() {
  captions->follow(speaker->currentId(), 0);
  if (Clip* animation = pageChild("animation")) animation->gotoAndStop(1);
  setNavigation("navHALT", true);
  // The page's own narration on its silent clock was never heard.
  if (speaker->isSilent() && speaker->currentId() == clipPage) mediaMissed();
}

void CourseScreen::mediaMissed() {
  if (!Runtime::instance().host().mediaOverNetwork()) return;
  const std::string* before = indexMenu->stateBeforeArrival();
  if (!before) return;
  // Set first: taking the mark back saves at once, merged with the file.
  takenBack_ = indexMenu->currentIndex;
  takenBackState_ = *before;
  if (indexMenu->forgetArrival()) putSuspendData();
  takenBack_ = -1;
}

void CourseScreen::doAnimation() {
  captions->follow(speaker->currentId(), speaker->getCuePoint());
  if (Clip* animation = pageChild("animation")) {
    auto keep = animation->shared_from_this();
    animation->gotoAndStop("_" + std::to_string(speaker->getCuePoint()));
  } else {
    sendToPage(kCuePoint);
  }
}

void CourseScreen::audioFinished() {
  speaker->removeListener(AudioManager::kAudioStart, *this, "audioPlaying");
  speaker->removeListener(AudioManager::kCuePoint, *this, "doAnimation");
  speaker->removeListener(AudioManager::kAudioStop, *this, "audioFinished");
  captions->follow("", 0);
  unsigned long long jump = jumps_;
  sendToPage(kAudioStop);
  if (jump != jumps_) return;
  if (Clip* animation = pageChild("animation")) {
    auto keep = animation->shared_from_this();
    unsigned end = speaker->endLabel(clipPage);
    if (end > 0 && animation->hasLabel("_" + std::to_string(end))) {
      animation->gotoAndStop("_" + std::to_string(end));
    } else {
      animation->gotoLastAndStop();
    }
  }
  if (jump != jumps_) return;
  pageFree();
}

void CourseScreen::stopMedias() {
  unsigned long long jump = jumps_;
  if (hasAudio()) cutNarrationShort();
  if (jump != jumps_) return;
  sendToPage(kVideoStop);
}

void CourseScreen::cutNarrationShort() {
  // The page's animation first lives through the rest of its narration in
  // one go: each cue it has not reached, after the frames that would have
  // played before it, then the frames up to the recording's end. What its
  // cues start on their way (a cloud that grows, a front that moves) then
  // stands as the narration would have left it. The films' page is left
  // out: its cues start films, which a stop must not start.
  Clip* animation = pageChild("animation");
  if (animation && speaker->isPlaying() && speaker->currentId() == clipPage &&
      clipPage.compare(0, 2, "10") != 0) {
    auto keep = animation->shared_from_this();
    auto& runtime = Runtime::instance();
    // The frames pass tick by tick: a cue shows at the first tick that
    // reaches its time.
    double at = speaker->position();
    auto runUntil = [&](double time) {
      int frames = static_cast<int>(std::ceil(std::max(0.0, time - at) / kFrameMs));
      runtime.runFrames(*animation, frames);
      at += frames * kFrameMs;
    };
    unsigned cue = speaker->getCuePoint();
    for (double time : speaker->cuesAhead()) {
      runUntil(time);
      animation->gotoAndStop("_" + std::to_string(++cue));
    }
    runUntil(speaker->length());
  }
  speaker->stopAudio();
}

}  // namespace wk
