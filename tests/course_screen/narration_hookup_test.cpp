#include <gtest/gtest.h>

#include "support/cerr_capture.h"
#include "support/course_fixture.h"

namespace {

using wktest::CourseFixture;

// Also a platform::Lifetime, so that it can hand itself to addListener as the listener's owner.
class NarrationHookup : public CourseFixture, public platform::Lifetime {
 protected:
  void SetUp() override {
    CourseFixture::SetUp();
    start();
  }
  // Records what the screen sends to the page clip shown now.
  void watchPage() {
    // Listens on the clip shown at this moment, so it has to be called after the jump to the page
    // under test. The event name is captured by value, since the lambda outlives the loop
    // variable.
    for (const char* e : {"CUE_POINT", "AUDIO_STOP", "VIDEO_STOP"}) {
      movie()->addListener(e, *this, "watch", [this, e](platform::Event&) { sent.push_back(e); });
    }
  }
  std::string narration() { return screen().speaker->currentId(); }
  std::vector<std::string> sent;
};

TEST_F(NarrationHookup, ComingBackToASubMenuPlaysSilence) {
  struct Case {
    const char* before;
    const char* expect;
  };
  // 2300 stays silent only when entered from 2312. From another theme, another chapter or 2300
  // itself its own narration plays.
  const Case cases[] = {{"2312", "silence"}, {"2200", "2300"}, {"3300", "2300"}, {"2300", "2300"}};
  for (const auto& c : cases) {
    screen().jumpDirectTo("0500");
    screen().jumpDirectTo(c.before);
    screen().jumpDirectTo("2300");
    EXPECT_EQ(narration(), c.expect) << "coming from " << c.before;
  }
}

TEST_F(NarrationHookup, RedoOnTheFilmsPlaysTheirNarrationAgain) {
  // Two seconds in, the narration still runs, so HALT is there to be pressed.
  advance(2000);
  press("navHALT");  // run out, the films' narration leads on to the main menu
  press("navREDO");
  EXPECT_EQ(screen().clipPage, "1000");
  EXPECT_EQ(narration(), "1000");
}

TEST_F(NarrationHookup, AnimationStepsAlongTheCuesAndEndsOnItsEndLabelOrLastFrame) {
  screen().jumpDirectTo("4310");  // 4 cues, end label 4
  advance(100);
  platform::Clip* anim = pageChild("animation");
  ASSERT_TRUE(anim);
  EXPECT_EQ(anim->currentFrame(), 1);
  advance(3424 + 100);
  EXPECT_EQ(anim->currentLabel(), "_1");
  settle();
  // Settling takes the clip on from _1 to its end label, past the cues between.
  EXPECT_EQ(anim->currentLabel(), "_4");

  screen().jumpDirectTo("2200");  // no end label
  settle();
  // Fetched again, because the pointer above belongs to the page just left.
  anim = pageChild("animation");
  ASSERT_TRUE(anim);
  EXPECT_EQ(anim->currentFrame(), anim->totalFrames());
}

TEST_F(NarrationHookup, WithoutAnimationTheCueReachesThePageClip) {
  screen().jumpDirectTo("2400");
  watchPage();
  advance(5800);
  EXPECT_EQ(sent, std::vector<std::string>{"CUE_POINT"});
  // One cue has passed and the narration goes on, so no stop event has come yet.
  EXPECT_EQ(screen().speaker->getCuePoint(), 1u);
  settle();
  EXPECT_EQ(sent, (std::vector<std::string>{"CUE_POINT", "AUDIO_STOP"}));
}

TEST_F(NarrationHookup, HaltEndsTheNarrationAndFreesThePageAtItsEndState) {
  screen().jumpDirectTo("4310");
  advance(1000);
  watchPage();
  press("navHALT");
  EXPECT_EQ(sent, (std::vector<std::string>{"AUDIO_STOP", "VIDEO_STOP"}));
  // Only one second has played, so the clip jumped to its end label instead of reaching it by
  // cues.
  EXPECT_EQ(pageChild("animation")->currentLabel(), "_4");
  EXPECT_EQ(buttons(), (std::vector<std::string>{"navINFO", "navMENU", "navPREV", "navREDO", "navNEXT"}));
}

// What a page's animation shows: every part under it with its frame,
// place and visibility. A part still playing is told as playing: where a
// loop stands when the narration ends is a matter of the frame the end
// falls on.
std::string picture(const platform::DisplayObject& o, const std::string& path = "") {
  std::string out = path + " " + std::to_string(o.visible) + " " + std::to_string(o.x) + "," + std::to_string(o.y) +
                    " " + std::to_string(o.alpha) + " " + std::to_string(o.scaleX) + "," + std::to_string(o.scaleY);
  auto* clip = dynamic_cast<const platform::Clip*>(&o);
  if (clip && clip->isPlaying() && clip->totalFrames() > 1) return out + " playing\n";
  if (clip) out += " @" + std::to_string(clip->currentFrame());
  out += "\n";
  for (const auto& child : o.children()) out += picture(*child, path + "/" + child->name);
  return out;
}

// HALT or a key during the narration ends every animated page on the
// picture that the narration's own end leaves, whatever its cues started
// on the way (the add-ons leave by themselves at their end: their lesson
// pages stand for them).
TEST_F(NarrationHookup, CutShortTheAnimationEndsOnThePictureOfTheNarrationsEnd) {
  int pages = 0;
  for (const auto& row : *screen().indexList) {
    if (!row.audio || row.type != "normal") continue;
    screen().jumpDirectTo("0500");
    screen().jumpDirectTo(row.target);
    if (!pageChild("animation")) continue;
    settle();
    if (screen().clipPage != row.target) continue;  // the films' page leads on by itself
    const std::string whole = picture(*pageChild("animation"));
    for (double at : {100.0, 4000.0}) {
      screen().jumpDirectTo("0500");
      screen().jumpDirectTo(row.target);
      advance(at);
      if (!screen().speaker->isPlaying()) continue;
      if (at < 1000) {
        key(32);
      } else {
        press("navHALT");
      }
      ASSERT_TRUE(pageChild("animation")) << row.target;
      EXPECT_EQ(picture(*pageChild("animation")), whole) << row.target << " cut short after " << at << " ms";
    }
    ++pages;
  }
  EXPECT_GT(pages, 50);
}

TEST_F(NarrationHookup, AKeyStopsNarrationAndFilmsButNeverLeavesThePage) {
  screen().jumpDirectTo("2200");
  advance(1000);
  watchPage();
  // The right arrow would be NEXT on a settled page, so staying on 2200 shows that the key was
  // used up by the stop.
  key(39);
  EXPECT_EQ(screen().clipPage, "2200");
  EXPECT_EQ(sent, (std::vector<std::string>{"AUDIO_STOP", "VIDEO_STOP"}));
  EXPECT_FALSE(screen().speaker->isPlaying());
  EXPECT_EQ(buttons().back(), "navNEXT");
}

TEST_F(NarrationHookup, AKeyBeforeTheFirstNarrationHasLoadedStillFreesThePage) {
  // Page 1000's narration is still loading right after start-up.
  ASSERT_TRUE(screen().speaker->isLoading());
  key(32);
  EXPECT_FALSE(screen().speaker->isLoading());
  EXPECT_FALSE(buttons().empty());
  // Long enough for a narration that had only been put off to start after all: the key must cancel
  // the load, not just hide it.
  advance(70000);
  EXPECT_FALSE(screen().speaker->isPlaying());
}

// Has no SetUp of its own, because host.ios must be set before start() and the fixture above has
// started by then.
class NarrationOnIos : public CourseFixture {};

TEST_F(NarrationOnIos, KeysDoNothingWhereTheKeyHandlerIsOff) {
  host.ios = true;
  start();
  screen().jumpDirectTo("2200");
  advance(1000);
  key(32);
  EXPECT_TRUE(screen().speaker->isPlaying());
}

TEST_F(NarrationHookup, AMissingRecordingStillEndsItsPage) {
  host.markUnloadable("Audios/2110.mp3");
  // Catches the error output from before the jump, as the message naming the file comes while the
  // page runs.
  wktest::CerrCapture capture;
  screen().jumpDirectTo("2110");
  settle();
  std::string err = capture.take();
  EXPECT_EQ(buttons(), (std::vector<std::string>{"navINFO", "navMENU", "navPREV", "navREDO", "navNEXT"}));
  EXPECT_NE(err.find("2110.mp3"), std::string::npos);
}

}  // namespace
