// The narration half of the course screen: starts each page's narration,
// passes the player's events on to the page, steps the page's animation
// along the cue points and frees the page when the narration ends.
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
  speaker->addListener(AudioManager::kAudioStart, *this, "audioPlaying", [this](Event&) { audioPlaying(); });
  speaker->addListener(AudioManager::kCuePoint, *this, "doAnimation", [this](Event&) { doAnimation(); });
  speaker->addListener(AudioManager::kAudioStop, *this, "audioFinished", [this](Event&) { audioFinished(); });
  speaker->playAudio(audioPath, id, "mp3");
}

void CourseScreen::audioPlaying() {
  captions->follow(speaker->currentId(), 0);
  if (Clip* animation = pageChild("animation")) animation->gotoAndStop(1);
  setNavigation("navHALT", true);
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
  if (hasAudio()) speaker->stopAudio();
  if (jump != jumps_) return;
  sendToPage(kVideoStop);
}

}  // namespace wk
