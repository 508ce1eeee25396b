// Captions on demand: off at first, switched by C or their button without
// stopping the narration, showing what the recording says at each step,
// read by screen readers, and kept over a restart where progress is kept.
#include "course_screen/caption_strip.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "narration/narration_script.h"
#include "narration/narration_table.h"
#include "platform/clip.h"
#include "shell/accessibility_tree.h"
#include "support/course_fixture.h"

namespace {

using wktest::CourseFixture;

// Runs course pages against simulated time. The strip belongs to the screen, so start() has to
// come before captions() or open().
class CaptionStripTest : public CourseFixture {
 protected:
  wk::CaptionStrip& captions() { return *screen().captions; }
  // Goes to the page and lets its narration start.
  void open(const std::string& code) {
    // Passing through the main menu enters the page afresh, whichever page the test stood on
    // before.
    screen().jumpDirectTo("0500");
    screen().jumpDirectTo(code);
    // The wait is 50 ms longer than the host's load time, so a later advance by a cue's time lands
    // just past that cue.
    advance(platform::SimHost::kLoadMs + 50);
  }
  // Time in milliseconds at which step k begins, with k counted from 1. The cues are stored as
  // text, and the row is used unchecked: the page must have a narration with at least k cues.
  unsigned cue(const std::string& code, std::size_t k) {
    return static_cast<unsigned>(std::stoul(velkaro::findNarration(code)->cues[k - 1]));
  }
};

TEST_F(CaptionStripTest, ShowsWhatTheNarrationSaysOnlyWhileSwitchedOn) {
  start();
  open("2100");
  EXPECT_FALSE(captions().on());
  advance(cue("2100", 1));
  ASSERT_TRUE(screen().speaker->isPlaying());
  EXPECT_EQ(captions().shownText(), "") << "off at first";
  key(wk::CaptionStrip::kToggleKey);
  EXPECT_TRUE(captions().on());
  EXPECT_TRUE(screen().speaker->isPlaying()) << "C lets the narration go on";
  EXPECT_EQ(captions().shownText(), velkaro::spokenText("2100", 1));
  // The button's clip stands on frame 2 while captions are on and on frame 1 while they are off.
  EXPECT_EQ(std::dynamic_pointer_cast<platform::Clip>(captions().toggleButton())->currentFrame(), 2);
  // Step by step, as the recording says it.
  for (std::size_t k = 2; k <= 3; ++k) {
    // The clock already stands at the previous cue, so it moves on by the gap between the two, not
    // by the full cue time.
    advance(cue("2100", k) - cue("2100", k - 1));
    EXPECT_EQ(captions().shownText(), velkaro::spokenText("2100", static_cast<unsigned>(k))) << k;
  }
  settle();
  EXPECT_EQ(captions().shownText(), "") << "nothing is said once the narration is over";
  // A page without cues says its whole text at once; a ditto row the words
  // of the recording it plays.
  for (const char* code : {"4550", "2316"}) {
    open(code);
    EXPECT_EQ(captions().shownText(), velkaro::spokenText(code, 0)) << code;
    // cue() needs a narration row, so a page without one must skip this part.
    if (velkaro::findNarration(code)) {
      advance(cue(code, 1));
      EXPECT_EQ(captions().shownText(), velkaro::spokenText("2115", 1)) << code;
      // Two empty texts would satisfy the comparison above as well.
      EXPECT_FALSE(captions().shownText().empty());
    }
  }
  // The button switches them off again, mid-sentence.
  click(*captions().toggleButton());
  EXPECT_FALSE(captions().on());
  EXPECT_EQ(captions().shownText(), "");
  EXPECT_TRUE(screen().speaker->isPlaying());
  EXPECT_EQ(std::dynamic_pointer_cast<platform::Clip>(captions().toggleButton())->currentFrame(), 1);
}

TEST_F(CaptionStripTest, AnExercisesFeedbackIsCaptionedWithItsWords) {
  start();
  // Switched on before the page is opened, so the choice also has to survive the page change.
  key(wk::CaptionStrip::kToggleKey);
  open("2400");
  screen().playAudio("retry");
  // Feedback is loaded like any narration, so its words are due after the load time and not at the
  // call.
  advance(platform::SimHost::kLoadMs + 50);
  EXPECT_EQ(captions().shownText(), "Leider falsch. Versuch es noch einmal.");
  screen().playAudio("correct");
  advance(platform::SimHost::kLoadMs + 50);
  EXPECT_EQ(captions().shownText(), "Richtig!");
}

TEST_F(CaptionStripTest, ScreenReadersReadTheCaptionAndTheSwitch) {
  start();
  open("2100");
  auto& tree = *screen().accessibility;
  // The result points into the tree's own node list, so the test looks its button up again after a
  // refresh instead of keeping the old pointer.
  auto find = [&](platform::AccessibleRole role, const std::string& name) -> const platform::AccessibleNode* {
    for (const auto& n : tree.nodes()) {
      if (n.role == role && n.name == name) return &n;
    }
    return nullptr;
  };
  tree.refresh();
  const auto* button = find(platform::AccessibleRole::Button, "Untertitel");
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->states & platform::kChecked);
  EXPECT_TRUE(button->actions & platform::kActivate);
  ASSERT_TRUE(tree.perform(button->id, platform::kActivate)) << "pressed as the keyboard presses it";
  EXPECT_TRUE(captions().on());
  // Drops what was announced so far, so that the count at the end covers the second step alone.
  tree.takeAnnouncements();
  advance(cue("2100", 2));
  const std::string said = velkaro::spokenText("2100", 2);
  tree.refresh();
  EXPECT_NE(find(platform::AccessibleRole::Text, said), nullptr);
  button = find(platform::AccessibleRole::Button, "Untertitel");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->states & platform::kChecked);
  auto heard = tree.takeAnnouncements();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), said), 1) << "told once, though page and strip both show it";
}

TEST_F(CaptionStripTest, TheChoiceIsKeptOverARestartWhereProgressIsKept) {
  struct Case {
    const char* what;
    bool ios;
    // Together with switchOn this covers both directions: a stored "on" that is switched off must
    // come back off, and an empty store that is switched on must come back on.
    const char* stored;  // what the settings file holds before the start, or null
    bool switchOn;
    bool onAfterRestart;
  };
  const Case cases[] = {
      {"switched on", false, nullptr, true, true},
      {"switched on and off again", false, "captions on\n", false, false},
      {"kept from before", false, "captions on\n", true, true},
      {"a garbled file", false, "captions maybe\n", false, false},
      {"no progress saving on iOS", true, nullptr, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    host.memoryFiles.clear();
    if (c.stored) host.memoryFiles[wk::CaptionStrip::kSettingsFile] = c.stored;
    // Set before start(), so the course comes up on the platform under test. On iOS the strip can
    // still be switched on, but a restart forgets it.
    host.ios = c.ios;
    start();
    // Clicks just when the state after the start differs from the wanted one; "kept from before"
    // therefore passes without a click.
    if (captions().on() != c.switchOn) click(*captions().toggleButton());
    ASSERT_EQ(captions().on(), c.switchOn);
    restart();
    EXPECT_EQ(captions().on(), c.onAfterRestart);
    // The next round calls start() again on the same host, so this round's runtime is taken down
    // first.
    host.detach();
    runtime.reset();
  }
}

}  // namespace
