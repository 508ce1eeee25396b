/*
 * Checks what the frames of lesson clips do to their children: which frame a child is sent to,
 * whether it runs there, and how opaque it is. A table covers the plain cases; for each row a new
 * clip is shown, sent to a frame and compared. The later tests take what a table row can't
 * express: jumps over other frames, conditions on the child's own position, clips too short for
 * the wanted frame, dimmed winds and seasonal patches. Clips come from show(), which runs frame 1,
 * and children are found with kid() by a slash-separated path.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "lesson_clip_fixture.h"
#include "lesson_pages/air_mass.h"

namespace {

using platform::Clip;
using wktest::LessonClipFixture;

class FrameActions : public LessonClipFixture {};

// Where a child should stand: a frame number, a label, "last" or "last-10".
int expectedFrame(const Clip& child, const std::string& where) {
  // Both words are tested before the label lookup, so a label of the same name could not be
  // reached.
  if (where == "last") return child.totalFrames();
  if (where == "last-10") return child.totalFrames() - 10;
  // Only the first character decides: "150" is a frame number, while "_15" starts with an
  // underscore and is looked up as a label. The cast is needed because isdigit is undefined for
  // negative char values.
  if (!where.empty() && std::isdigit(static_cast<unsigned char>(where[0]))) return std::atoi(where.c_str());
  // A label the child lacks gives -1, which the table test reports as "no frame" instead of
  // comparing it.
  return child.frameOf(where).value_or(-1);
}

// One expectation: with the clip on the given frame, the child named here stands at a place, runs
// or rests, and has this alpha.
struct Row {
  const char* clip;
  int frame;          // the frame the clip is sent to (1: as it is shown)
  // A slash leads into nested clips, as in "air/arrow".
  const char* child;  // "" for the clip itself
  const char* where;  // frame, label, "last" or "last-10"; "" when not checked
  // Compared only if a place is given or the child is a wind's arrow; for {"5200", 61, "left", ""}
  // it is ignored.
  bool playing;
  // For a wind's arrow this is the alpha of the wind that holds it, not of the arrow.
  double alpha;
};

TEST_F(FrameActions, EachClipMovesItsChildrenOnItsFrames) {
  const Row rows[] = {
      {"Steigwind", 1, "arrow", "1", false, 1},
      {"Steigwind", 75, "arrow", "blue", true, 1},
      {"Steigwind", 145, "arrow", "red", true, 1},
      {"2100_2125", 1, "temperatur", "1", false, 1},
      {"2100_2125", 6, "erde", "1", true, 1},
      {"2100_2125", 21, "temperatur", "1", true, 1},
      {"2100_2125", 36, "temperatur", "_7", false, 1},
      {"2100_2125", 66, "temperatur", "_13", false, 1},
      {"2100_2125", 76, "temperatur", "_15", false, 1},
      {"2100_2125", 81, "temperatur", "1", true, 1},
      {"2110", 1, "temperatur", "_7", false, 1},
      {"2110", 6, "temperatur", "_7", true, 1},
      {"2110", 36, "temperatur", "_13", false, 1},
      {"2115", 1, "temperatur", "_13", false, 1},
      {"2115", 11, "temperatur", "_13", true, 1},
      {"2115", 21, "temperatur", "_15", false, 1},
      {"2120", 1, "temperatur", "_15", false, 1},
      {"2120", 6, "temperatur", "_15", true, 1},
      {"2120", 11, "temperatur", "_17", false, 1},
      {"2125", 1, "temperatur", "_17", false, 1},
      {"3100_Move", 1, "shine1", "1", true, 1},
      {"3100_Move", 1, "shine2", "10", true, 1},
      {"3100_Move", 1, "shine10", "90", true, 1},
      {"3100_Move", 151, "", "151", false, 1},
      {"4300", 26, "air", "_15", true, 1},
      {"4300", 26, "air/arrow", "redo", true, 1},
      {"4300", 36, "air", "_3", true, 1},
      {"4300", 41, "air", "_23", true, 1},
      {"4300_Luft", 1, "arrow", "1", false, 1},
      {"4300_Luft", 110, "arrow", "blue", true, 1},
      {"4300_Luft", 350, "arrow", "red", true, 1},
      {"4300_Luft", 600, "", "600", false, 1},
      {"4300_Luft", 601, "arrow", "1", false, 1},
      {"4300_Luft", 710, "arrow", "blue", true, 1},
      {"4300_Luft", 950, "arrow", "red", true, 1},
      {"4300_Luft", 1200, "", "1200", false, 1},
      {"4300_Lufttransport", 1, "shine1", "50", true, 1},
      {"4300_Lufttransport", 1, "shine6", "550", true, 1},
      {"4305", 1, "air", "100", false, 1},
      {"4305", 1, "air/arrow", "end", false, 1},
      {"4305", 6, "air/arrow", "redo", true, 1},
      {"4305", 6, "air", "_15", true, 1},
      {"4305", 16, "air", "_3", true, 1},
      {"4305", 21, "air", "_23", true, 1},
      {"4305", 26, "air", "last-10", false, 1},
      {"4305", 26, "air/arrow", "end", false, 1},
      {"4305", 26, "clouds", "last", true, 1},
      {"4315", 36, "clouds", "last", true, 1},
      {"4325", 1, "clouds", "last", true, 1},
      {"4400", 26, "drop", "last", false, 1},
      {"4410", 36, "Cc", "last", false, 1},
      {"4410", 36, "Cb", "last", false, 1},
      {"4415", 1, "warm", "1", true, 1},
      {"4415", 21, "warm/front", "2", false, 1},
      {"4415", 61, "Ns", "last", false, 1},
      {"4415_Wetterlage", 1, "front", "1", false, 1},
      {"4415_Wetterlage", 450, "", "450", false, 1},
      {"4440", 11, "Cb", "last", false, 1},
      {"4440", 11, "Cb/rain", "2", false, 1},
      {"4441_Cumulonimbus", 40, "rain", "2", false, 1},
      {"4441_Cumulonimbus", 60, "cloud", "last", false, 1},
      {"4445", 16, "storm/rain", "4", false, 1},
      {"4445", 26, "storm", "last", false, 1},
      {"4445", 26, "storm/rain", "last", false, 1},
      {"4445_Cumulonimbus", 80, "rain", "3", false, 1},
      {"4445_Cumulonimbus", 100, "cloud", "last", false, 1},
      {"4446_Starkniederschlag", 80, "", "80", false, 1},
      {"4450", 16, "clouds", "last", false, 1},
      {"4455", 1, "warm/front", "1", false, 1},
      {"4455", 1, "warm", "1", true, 1},
      {"4455", 6, "warm/front", "redLine", true, 1},
      {"4455", 6, "warm", "move", true, 1},
      {"4455", 11, "warm/front", "Ci", true, 1},
      {"4455", 26, "warm/front", "Ns", true, 1},
      {"4455", 31, "warm/front", "rain", false, 1},
      {"4455", 41, "warm", "last", false, 1},
      {"4455", 41, "warm/front", "rain", false, 1},
      {"4460", 1, "kalt", "1", true, 1},
      {"4460", 1, "kalt/front", "1", true, 1},
      {"4460", 6, "kalt/front", "wolken", true, 1},
      {"4460", 11, "kalt/front", "rain", true, 1},
      {"4460", 21, "kalt", "last", false, 1},
      {"4460_Kaltfront", 4, "", "4", false, 1},
      {"4460_Kaltfront", 20, "wolke", "last", false, 1},
      {"4460_Wetterlage", 500, "front", "last", false, 1},
      {"5200", 61, "left", "", false, 0.25},
      {"5200", 61, "left/left1", "", false, 0.25},
      {"5200", 66, "down", "", false, 0.25},
      {"5200", 66, "right", "", false, 1},
      {"5205", 31, "right", "", false, 0.25},
      {"5205", 36, "up/up2", "", false, 0.25},
      {"5205", 41, "up", "", false, 1},
      {"5200_Abwind", 100, "", "100", false, 1},
      {"5205_Aufwind", 1, "up2", "50", true, 1},
      {"5205_Aufwind", 1, "up3", "100", true, 1},
      {"5235", 6, "seewind", "last", false, 1},
      {"5235", 11, "landwind/nacht", "last", false, 1},
      {"5235", 16, "bergwind", "last", false, 1},
      {"5235", 21, "talwind", "_6", false, 1},
      {"6125", 11, "island", "1", true, 1},
      {"6210", 11, "zyklone", "1", true, 1},
      {"6210", 16, "zyklone/aufbau", "_3", false, 1},
      {"6210", 91, "zyklone/aufbau", "_18", false, 1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.clip) + " frame " + std::to_string(r.frame) + " child '" + r.child + "'");
    // A new instance for each row, so that children moved by an earlier row can't influence this
    // one.
    auto clip = show(r.clip);
    ASSERT_TRUE(clip);
    // Showing the clip has already run frame 1, so rows for that frame are checked without a jump.
    if (r.frame != 1) {
      ASSERT_TRUE(clip->gotoAndStop(r.frame));
    }
    // Fetched after the jump, because the child has to be the one present on the target frame.
    Clip* child = kid(*clip, r.child);
    ASSERT_NE(child, nullptr);
    if (*r.where) {
      int want = expectedFrame(*child, r.where);
      // Stops on a missing label (-1) and also on "last-10" for a child of ten frames or fewer,
      // where the difference is no valid frame.
      ASSERT_GT(want, 0) << "no frame " << r.where;
      EXPECT_EQ(child->currentFrame(), want);
    }
    // A wind's arrows are checked for running, the wind itself for its look.
    std::string path = r.child;
    // True for a nested path ending in a digit: "left/left1" qualifies, "warm/front" lacks the
    // digit and "shine10" the slash. An empty path fails the first test, so back() is not called
    // on it.
    bool arrow = path.find('/') != std::string::npos && std::isdigit(static_cast<unsigned char>(path.back()));
    if (*r.where || arrow) {
      EXPECT_EQ(child->isPlaying(), r.playing);
    }
    // The row for "left/left1" on frame 61 of 5200 therefore compares 0.25 with the alpha of
    // "left".
    double alpha = arrow ? child->parent()->alpha : child->alpha;
    EXPECT_DOUBLE_EQ(alpha, r.alpha);
    clip->discard();
  }
}

TEST_F(FrameActions, AJumpToACueLabelRunsOnlyThatFrame) {
  auto clip = show("2100_2125");
  ASSERT_TRUE(clip->gotoAndStop("_7"));
  // Two timelines use the same label name: the page's "_7" is the jump's target, the child's own
  // "_7" is where that frame sends it.
  EXPECT_EQ(kid(*clip, "temperatur")->currentFrame(), *kid(*clip, "temperatur")->frameOf("_7"));
  // The earth's steps on frames 6 and 11 were jumped over.
  EXPECT_EQ(kid(*clip, "erde")->currentFrame(), 1);
  EXPECT_FALSE(kid(*clip, "erde")->isPlaying());

  auto front = show("4455");
  ASSERT_TRUE(front->gotoAndStop("_5"));
  EXPECT_EQ(kid(*front, "warm/front")->currentFrame(), *kid(*front, "warm/front")->frameOf("Ns"));
  // Frame 6 would have sent "warm" to "move"; still standing before that label, it shows that the
  // frame was passed without running.
  EXPECT_LT(kid(*front, "warm")->currentFrame(), *kid(*front, "warm")->frameOf("move"));
}

// Some frames send a child to its last frame only if it hasn't come far enough yet. Each pair of
// rows straddles the limit: "clouds" on 149 is moved to the end, on 150 it stays.
TEST_F(FrameActions, GuardsMoveAChildOnlyShortOfTheirFrame) {
  struct Guard {
    const char* clip;
    int frame;
    const char* child;
    // Where the child is put by hand before the guarded frame is entered.
    int childAt;
    bool moved;
  };
  const Guard guards[] = {
      {"4315", 36, "clouds", 149, true},   {"4315", 36, "clouds", 150, false},
      {"4305", 26, "clouds", 149, true},   {"4305", 26, "clouds", 150, false},
      {"4460", 21, "kalt", 249, true},     {"4460", 21, "kalt", 250, false},
      {"4460_Kaltfront", 20, "wolke", 29, true}, {"4460_Kaltfront", 20, "wolke", 30, false},
  };
  for (const auto& g : guards) {
    SCOPED_TRACE(std::string(g.clip) + " with " + g.child + " on " + std::to_string(g.childAt));
    auto clip = show(g.clip);
    // The guard's own frame is entered with the child already there.
    ASSERT_TRUE(clip->gotoAndStop(g.frame - 1) || g.frame == 1);
    Clip* child = kid(*clip, g.child);
    ASSERT_NE(child, nullptr);
    ASSERT_TRUE(child->gotoAndStop(g.childAt));
    ASSERT_TRUE(clip->gotoAndStop(g.frame));
    // Looked up again by its path, so the check reads the instance that the guarded frame holds.
    child = kid(*clip, g.child);
    if (g.moved) {
      EXPECT_EQ(child->currentFrame(), child->totalFrames());
    } else {
      EXPECT_EQ(child->currentFrame(), g.childAt);
    }
    clip->discard();
  }
}

TEST_F(FrameActions, FramesOutOfRangeLeaveTheChildAsItIs) {
  // A ray clip too short for the later starting frames, an air clip too
  // short for "its last frame minus 10".
  platform::ClipData shortRay("Sonnenstrahl", 40);
  // Registered under the name the page's artwork refers to, so clips shown from here on are built
  // from the short version; this has to precede show().
  platform::Library::instance().add(shortRay);
  platform::ClipData shortAir("4300_Luft", 8);
  // The short clip still needs an "arrow" on all of its eight frames, as the page addresses
  // "air/arrow" too.
  shortAir.place("arrow", "Luftpfeil", 1, 8);
  platform::Library::instance().add(shortAir);

  auto move = show("3100_Move");
  // The rays start ten frames apart, ray k on (k - 1) * 10 and the first on 1. Ray 5 wants 40,
  // just the last frame there is; ray 6 wants 50, so it and the later ones stay on frame 1.
  EXPECT_EQ(kid(*move, "shine5")->currentFrame(), 40);
  for (int k = 6; k <= 10; ++k) EXPECT_EQ(kid(*move, "shine" + std::to_string(k))->currentFrame(), 1) << k;

  auto page = show("4305");
  Clip* air = kid(*page, "air");
  ASSERT_TRUE(air->gotoAndStop(5));
  ASSERT_TRUE(page->gotoAndStop(26));
  // Ten before the last frame would be 8 - 10 = -2, so no jump takes place and the child keeps the
  // 5 it was given.
  EXPECT_EQ(kid(*page, "air")->currentFrame(), 5);
}

// Frame 61 leaves the vertical winds bright, frame 66 the horizontal ones, and frame 71 restores
// all four.
TEST_F(FrameActions, TheWindNotTalkedAboutIsDimmedHaltedAndComesBack) {
  auto page = show("5200");
  ASSERT_TRUE(page->gotoAndStop(61));
  for (const char* w : {"left", "right"}) {
    EXPECT_DOUBLE_EQ(kid(*page, w)->alpha, 0.25) << w;
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(kid(*page, std::string(w) + "/" + w + std::to_string(i))->isPlaying());
  }
  // Remembered so that halting is proved by a frame that doesn't change over 500 ms, and the
  // return by one that does.
  int halted = kid(*page, "left/left1")->currentFrame();
  advance(500);
  EXPECT_EQ(kid(*page, "left/left1")->currentFrame(), halted);
  EXPECT_TRUE(kid(*page, "down/down1")->isPlaying());

  ASSERT_TRUE(page->gotoAndStop(66));
  EXPECT_DOUBLE_EQ(kid(*page, "left")->alpha, 1);
  // Restoring a wind has to restart its arrows as well as its alpha, since dimming had halted
  // them.
  EXPECT_TRUE(kid(*page, "left/left1")->isPlaying());
  EXPECT_DOUBLE_EQ(kid(*page, "down")->alpha, 0.25);
  EXPECT_FALSE(kid(*page, "up/up3")->isPlaying());
  advance(500);
  EXPECT_NE(kid(*page, "left/left1")->currentFrame(), halted);

  ASSERT_TRUE(page->gotoAndStop(71));
  for (const char* w : {"left", "right", "down", "up"}) EXPECT_DOUBLE_EQ(kid(*page, w)->alpha, 1) << w;
  EXPECT_TRUE(kid(*page, "up/up1")->isPlaying());
}

TEST_F(FrameActions, AirMassesShowTheirThirdPatchInTheirSeason) {
  auto cold = show<wk::AirMass>("6100_Kaltluft");
  auto warm = show<wk::AirMass>("6100_Warmluft");
  ASSERT_TRUE(cold && warm);
  // Writes the visibility of three numbered patches as digits, so "110" means that the third is
  // hidden. Each patch is used without a null check and must exist in the clip.
  auto shown = [](const wk::AirMass& m, const char* prefix) {
    std::string s;
    for (int i = 1; i <= 3; ++i) s += m.childByName(prefix + std::to_string(i))->visible ? '1' : '0';
    return s;
  };
  EXPECT_EQ(shown(*cold, "kalt"), "110");
  EXPECT_EQ(shown(*warm, "warm"), "110");
  cold->sommer();
  warm->sommer();
  EXPECT_EQ(shown(*cold, "kalt"), "110");
  // Summer adds the third patch to the warm air only, winter to the cold air only; normal() takes
  // it away again.
  EXPECT_EQ(shown(*warm, "warm"), "111");
  cold->winter();
  warm->winter();
  EXPECT_EQ(shown(*cold, "kalt"), "111");
  EXPECT_EQ(shown(*warm, "warm"), "110");
  cold->normal();
  EXPECT_EQ(shown(*cold, "kalt"), "110");
}

}  // namespace
