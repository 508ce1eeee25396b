// The frame actions of the lesson animations, clip by clip. The artwork
// decides what the frames look like and where the cue labels lie; these
// scripts only move, start and stop the named children.
#include "lesson_pages/lesson_catalogue.h"

#include <algorithm>
#include <climits>

#include "lesson_pages/air_mass.h"
#include "lesson_pages/cyclone.h"
#include "lesson_pages/cyclone_page.h"
#include "lesson_pages/lesson_clip.h"
#include "lesson_pages/wind_clip.h"
#include "platform/library.h"

namespace wk {

using namespace platform;
using Script = ScriptedClip::Script;

namespace {

// The script runs while the clip is being constructed, so it only attaches actions; the work in
// them waits until their frames are reached. The actions refer to the very clip they are attached
// to, which is why they can capture it by reference.
void script(Library& library, const std::string& symbol, Script s) {
  library.addBehaviour(symbol, [s = std::move(s)](ClipDataPtr d) { return std::make_shared<ScriptedClip>(d, s); });
}

// WindClip needs the name of its arrows when it is made, so it cannot go through ScriptedClip; the
// script is applied to the finished clip instead.
void wind(Library& library, const std::string& symbol, const std::string& arrows, Script s) {
  library.addBehaviour(symbol, [arrows, s = std::move(s)](ClipDataPtr d) {
    auto clip = std::make_shared<WindClip>(d, arrows);
    s(*clip);
    return clip;
  });
}

// The frame of a child's earliest label, if it has labels.
int firstLabelFrame(const Clip& c) {
  // Without labels the result stays INT_MAX, so a test for standing before the first label then
  // holds on every frame.
  int first = INT_MAX;
  for (const auto& [label, frame] : c.data().labels) first = std::min(first, frame);
  return first;
}

void temperatureDiagram(Library& library) {
  // The five pages of the temperature profile build one diagram; each page
  // starts it where the previous one left it ("_7", "_13", "_15", "_17").
  script(library, "2100_2125", [](LessonClip& c) {
    // The page halts here, so the later actions wait until something other than this script moves
    // the timeline to their frames.
    c.at(1, [&c] { c.stop(); });
    c.at(6, [&c] { c.playsOn("erde"); });
    c.at(11, [&c] { c.playsOn("erde"); });
    c.at(21, [&c] { c.playsOn("temperatur"); });
    // From this cue the diagram is put on a fixed label instead of being left to run, so its state
    // no longer depends on how far it had got.
    c.at(36, [&c] { c.shows("temperatur", "_7"); });
    c.at(66, [&c] { c.shows("temperatur", "_13"); });
    c.at(76, [&c] { c.shows("temperatur", "_15"); });
    c.at(81, [&c] { c.playsOn("temperatur"); });
  });
  script(library, "2110", [](LessonClip& c) {
    c.at(1, [&c] {
      c.shows("temperatur", "_7");
      c.stop();
    });
    c.at(6, [&c] { c.playsOn("temperatur"); });
    // Ends on the label that 2115 starts from, so the diagram does not jump when the page changes.
    // The same holds from 2115 to 2120 with "_15" and from 2120 to 2125 with "_17".
    c.at(36, [&c] { c.shows("temperatur", "_13"); });
  });
  script(library, "2115", [](LessonClip& c) {
    c.at(1, [&c] {
      c.shows("temperatur", "_13");
      c.stop();
    });
    c.at(11, [&c] { c.playsOn("temperatur"); });
    c.at(21, [&c] { c.shows("temperatur", "_15"); });
  });
  script(library, "2120", [](LessonClip& c) {
    c.at(1, [&c] {
      c.shows("temperatur", "_15");
      c.stop();
    });
    c.at(6, [&c] { c.playsOn("temperatur"); });
    c.at(11, [&c] { c.shows("temperatur", "_17"); });
  });
  script(library, "2125", [](LessonClip& c) {
    c.at(1, [&c] {
      c.shows("temperatur", "_17");
      c.stop();
    });
  });
}

void radiationAndLifting(Library& library) {
  // No stop on frame 1: the rays run as soon as the page shows, each a
  // little later along its way than the one before.
  script(library, "3100_Move", [](LessonClip& c) {
    c.at(1, [&c] {
      // shine2 starts on frame 10, shine3 on 20 and shine10 on 90.
      for (int k = 2; k <= 10; ++k) c.playsFrom("shine" + std::to_string(k), 10 * (k - 1));
    });
    c.at(151, [&c] { c.stop(); });
  });
  script(library, "Steigwind", [](LessonClip& c) {
    c.at(1, [&c] { c.shows("arrow", 1); });
    c.at(75, [&c] { c.playsFrom("arrow", "blue"); });
    c.at(145, [&c] { c.playsFrom("arrow", "red"); });
  });
  script(library, "4300", [](LessonClip& c) {
    c.at(1, [&c] { c.stop(); });
    c.at(26, [&c] {
      c.playsFrom("air/arrow", "redo");
      c.playsFrom("air", "_15");
    });
    c.at(36, [&c] { c.playsFrom("air", "_3"); });
    c.at(41, [&c] { c.playsFrom("air", "_23"); });
  });
  script(library, "4300_Luft", [](LessonClip& c) {
    // The same four actions are attached twice, at frames 1, 110, 350 and 600 and again at 601,
    // 710, 950 and 1200. The clip halts on 600, and when it is started beyond that it goes through
    // the same run once more.
    for (int base : {0, 600}) {
      c.at(base + 1, [&c] { c.shows("arrow", 1); });
      c.at(base + 110, [&c] { c.playsFrom("arrow", "blue"); });
      c.at(base + 350, [&c] { c.playsFrom("arrow", "red"); });
      c.at(base + 600, [&c] { c.stop(); });
    }
  });
  script(library, "4300_Lufttransport", [](LessonClip& c) {
    c.at(1, [&c] {
      // shine1 starts on frame 50, shine2 on 150 and shine6 on 550. They keep running although
      // this clip itself stops.
      for (int k = 1; k <= 6; ++k) c.playsFrom("shine" + std::to_string(k), 100 * k - 50);
      c.stop();
    });
  });
  script(library, "4305", [](LessonClip& c) {
    c.at(1, [&c] {
      c.shows("air/arrow", "end");
      c.shows("air", 100);
      c.stop();
    });
    c.at(6, [&c] {
      c.playsFrom("air/arrow", "redo");
      c.playsFrom("air", "_15");
    });
    c.at(16, [&c] { c.playsFrom("air", "_3"); });
    c.at(21, [&c] { c.playsFrom("air", "_23"); });
    c.at(26, [&c] {
      // The target depends on the child's own length, for example frame 1190 of 1200, so the child
      // is fetched and checked here instead of through a helper.
      if (Clip* air = c.kid("air")) air->gotoAndStop(air->totalFrames() - 10);
      c.shows("air/arrow", "end");
      // Clouds on frame 149 are sent to their last frame, those on 150 are left as they are, and a
      // missing child counts as not below.
      if (c.onFrameBelow("clouds", 150)) c.playsFromEnd("clouds");
    });
  });
  script(library, "4315", [](LessonClip& c) {
    c.at(1, [&c] { c.stop(); });
    c.at(36, [&c] {
      // Clouds already far in their growth keep growing.
      if (c.onFrameBelow("clouds", 150)) c.playsFromEnd("clouds");
      c.stop();
    });
  });
  script(library, "4325", [](LessonClip& c) {
    c.at(1, [&c] {
      // Unlike toEnd, this leaves the child playing from its last frame.
      c.playsFromEnd("clouds");
      c.stop();
    });
  });
}

void cloudsAndPrecipitation(Library& library) {
  script(library, "4400", [](LessonClip& c) {
    c.at(1, [&c] { c.stop(); });
    // Brings the child to its last frame wherever it stands, so the picture is complete even if
    // the cue comes before the child has run through.
    c.at(26, [&c] { c.toEnd("drop"); });
  });
  script(library, "4410", [](LessonClip& c) {
    c.at(1, [&c] { c.stop(); });
    c.at(36, [&c] {
      for (const char* cloud : {"Cc", "Cu", "Ac", "Cb"}) c.toEnd(cloud);
    });
  });
  script(library, "4415", [](LessonClip& c) {
    c.at(1, [&c] {
      c.playsFrom("warm", 1);
      c.stop();
    });
    c.at(21, [&c] { c.shows("warm/front", 2); });
    c.at(61, [&c] {
      for (const char* cloud : {"Cs", "As", "St", "Ns"}) c.toEnd(cloud);
    });
  });
  script(library, "4415_Wetterlage", [](LessonClip& c) {
    c.at(1, [&c] { c.shows("front", 1); });
    c.at(450, [&c] { c.stop(); });
  });
  script(library, "4440", [](LessonClip& c) {
    c.at(1, [&c] { c.stop(); });
    c.at(11, [&c] { c.toEnd("Cb"); });
  });
  script(library, "4441_Cumulonimbus", [](LessonClip& c) {
    c.at(40, [&c] { c.shows("rain", 2); });
    c.at(60, [&c] {
      c.toEnd("cloud");
      // Repeats the setting of frame 40, so that a jump straight to this frame leaves the rain in
      // the same state as running through.
      c.shows("rain", 2);
      c.stop();
    });
  });
  script(library, "4445", [](LessonClip& c) {
    c.at(1, [&c] { c.stop(); });
    c.at(16, [&c] { c.shows("storm/rain", 4); });
    c.at(26, [&c] { c.toEnd("storm"); });
  });
  script(library, "4445_Cumulonimbus", [](LessonClip& c) {
    c.at(40, [&c] { c.shows("rain", 2); });
    c.at(80, [&c] { c.shows("rain", 3); });
    c.at(100, [&c] {
      c.toEnd("cloud");
      c.toEnd("rain");
      c.stop();
    });
  });
  script(library, "4446_Starkniederschlag", [](LessonClip& c) { c.at(80, [&c] { c.stop(); }); });
  script(library, "4450", [](LessonClip& c) {
    c.at(1, [&c] { c.stop(); });
    c.at(16, [&c] { c.toEnd("clouds"); });
  });
  script(library, "4455", [](LessonClip& c) {
    c.at(1, [&c] {
      c.shows("warm/front", 1);
      c.playsFrom("warm", 1);
      c.stop();
    });
    c.at(6, [&c] {
      c.playsFrom("warm/front", "redLine");
      c.playsFrom("warm", "move");
    });
    // From here on the cues move only the front inside "warm"; "warm" itself runs on from "move"
    // along its own timeline.
    c.at(11, [&c] { c.playsFrom("warm/front", "Ci"); });
    c.at(16, [&c] { c.playsFrom("warm/front", "Cs"); });
    c.at(21, [&c] { c.playsFrom("warm/front", "As"); });
    c.at(26, [&c] { c.playsFrom("warm/front", "Ns"); });
    // The front is held on this label, whereas the cues before it let the front play on from
    // theirs.
    c.at(31, [&c] { c.shows("warm/front", "rain"); });
    c.at(41, [&c] {
      c.toEnd("warm");
      // Set again as on frame 31, so that a page sent directly to this cue shows the same front.
      c.shows("warm/front", "rain");
    });
  });
  script(library, "4460", [](LessonClip& c) {
    c.at(1, [&c] {
      c.playsFrom("kalt", 1);
      c.playsFrom("kalt/front", 1);
      c.stop();
    });
    c.at(6, [&c] { c.playsFrom("kalt/front", "wolken"); });
    c.at(11, [&c] { c.playsFrom("kalt/front", "rain"); });
    c.at(21, [&c] {
      // Only a front still in the first half of its way is sent to the end.
      Clip* kalt = c.kid("kalt");
      // Dividing by 2.0 keeps the half of an odd length: of 9 frames, frame 4 is still below 4.5
      // and is sent to the end, which whole-number division would not do.
      if (kalt && kalt->currentFrame() < kalt->totalFrames() / 2.0) kalt->gotoLastAndStop();
    });
  });
  script(library, "4460_Kaltfront", [](LessonClip& c) {
    // The halts on 4, 13 and 20 cut the timeline into sections: each start runs only as far as the
    // next of them.
    c.at(4, [&c] { c.stop(); });
    c.at(13, [&c] { c.stop(); });
    c.at(20, [&c] {
      Clip* wolke = c.kid("wolke");
      // A cloud that has reached its earliest label is left to go on; one before it is sent to its
      // last frame, and so is a cloud without labels.
      if (wolke && wolke->currentFrame() < firstLabelFrame(*wolke)) wolke->gotoLastAndStop();
      c.stop();
    });
  });
  script(library, "4460_Wetterlage", [](LessonClip& c) {
    c.at(500, [&c] {
      Clip* front = c.kid("front");
      // A front already on its last frame is not touched.
      if (front && front->currentFrame() != front->totalFrames()) front->gotoLastAndStop();
      c.stop();
    });
  });
}

void winds(Library& library) {
  // Two pages talk about the four winds in turn: the pair not talked about
  // is dimmed and halted, then both pairs come back.
  auto pairs = [](LessonClip& c, int first) {
    c.at(1, [&c] { c.stop(); });
    // With first at 61, left and right are dimmed on frame 61, the pairs change over on 66 and
    // down and up return on 71; with 31 the frames are 31, 36 and 41.
    c.at(first, [&c] {
      c.dimAndHalt("left");
      c.dimAndHalt("right");
    });
    c.at(first + 5, [&c] {
      c.restoreAndContinue("left");
      c.restoreAndContinue("right");
      c.dimAndHalt("down");
      c.dimAndHalt("up");
    });
    c.at(first + 10, [&c] {
      c.restoreAndContinue("down");
      c.restoreAndContinue("up");
    });
  };
  // The script holds its own copy of pairs, because it runs whenever such a clip is made, long
  // after this function has returned.
  script(library, "5200", [pairs](LessonClip& c) { pairs(c, 61); });
  script(library, "5205", [pairs](LessonClip& c) { pairs(c, 31); });
  auto runsThenStops = [](LessonClip& c) { c.at(100, [&c] { c.stop(); }); };
  wind(library, "5200_Abwind", "down", runsThenStops);
  wind(library, "5200_Landwind", "left", runsThenStops);
  wind(library, "5200_Seewind", "right", runsThenStops);
  wind(library, "5205_Aufwind", "up", [](LessonClip& c) {
    // The three arrows start at different points of their timelines, so they run spread out while
    // this clip stands still.
    c.at(1, [&c] {
      c.playsFrom("up1", 1);
      c.playsFrom("up2", 50);
      c.playsFrom("up3", 100);
      c.stop();
    });
  });
  script(library, "5235", [](LessonClip& c) {
    c.at(1, [&c] { c.stop(); });
    c.at(6, [&c] { c.toEnd("seewind"); });
    c.at(11, [&c] {
      c.toEnd("landwind");
      // The night clip is addressed separately, because toEnd moves only the clip that its path
      // names.
      c.toEnd("landwind/nacht");
    });
    c.at(16, [&c] {
      c.toEnd("bergwind");
      c.toEnd("bergwind/nacht");
    });
    c.at(21, [&c] { c.shows("talwind", "_6"); });
  });
}

void centralEurope(Library& library) {
  // One class serves this page and 6105; the kind passed here tells them apart.
  library.addBehaviour("6100", [](ClipDataPtr d) {
    return std::make_shared<CyclonePage>(d, CyclonePage::Kind::AirMasses);
  });
  library.addBehaviour("6105", [](ClipDataPtr d) { return std::make_shared<CyclonePage>(d, CyclonePage::Kind::Year); });
  library.attach<Cyclone>("6100_Zyklone");
  library.addBehaviour("6100_Kaltluft", [](ClipDataPtr d) { return std::make_shared<AirMass>(d, AirMass::Kind::Cold); });
  library.addBehaviour("6100_Warmluft", [](ClipDataPtr d) { return std::make_shared<AirMass>(d, AirMass::Kind::Warm); });
  script(library, "6125", [](LessonClip& c) {
    c.at(1, [&c] { c.stop(); });
    // Each cue only lets the child run on. Nothing here stops it, so any halt between the cues has
    // to come from the child's own timeline.
    for (int f : {11, 16, 21, 31, 41}) c.at(f, [&c] { c.playsOn("island"); });
  });
  script(library, "6210", [](LessonClip& c) {
    c.at(1, [&c] { c.stop(); });
    c.at(11, [&c] { c.playsOn("zyklone"); });
    // Covers frames 16, 21 and so on up to 91. The label is read when the action runs, not when it
    // is attached, so one action serves all cues, provided that "aufbau" carries labels of the
    // same names as the page.
    for (int f = 16; f <= 91; f += 5) c.at(f, [&c] { c.shows("zyklone/aufbau", c.currentLabel()); });
  });
}

}  // namespace

// No symbol occurs in two of these groups, so their order does not matter.
void registerLessonAnimations(Library& library) {
  temperatureDiagram(library);
  radiationAndLifting(library);
  cloudsAndPrecipitation(library);
  winds(library);
  centralEurope(library);
}

}  // namespace wk
