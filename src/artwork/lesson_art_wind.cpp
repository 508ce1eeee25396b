// The pages on pressure and wind: the four winds between high and low, and
// the local winds of coast and mountains.
#include "artwork/art_helpers.h"
#include "artwork/artwork.h"
#include "artwork/lesson_art_kit.h"
#include "artwork/lesson_art_parts.h"
#include "artwork/page_parts.h"
#include "platform/library.h"

namespace artwork::lesson {

using namespace platform;

namespace {

// A slope rising to the right edge of a local-wind picture.
Art mountainArt() {
  return [] {
    auto s = std::make_shared<Shape>();
    // Drawn in the coordinates of the 440 x 220 picture, its foot on the ground strip at y 190. It
    // rises 140 over 240, and the mountain winds below use nearly the same slope to run parallel
    // to it; change them together.
    s->polygon({{200, 190}, {440, 50}, {440, 190}}, fill(kGround, 0.85));
    return s;
  };
}

// One arrow running along its way and starting over.
void windArrow(Library& library, const std::string& symbol, int frames, Point way, unsigned colour) {
  addClip(library, symbol, frames, [frames, way, colour](ClipData& c) {
    // Keeps only the direction of the way on each axis, with a fixed arrow length of 40: (0, 120)
    // gives (0, 40). The arrow is placed by its tail, so its tip runs 40 beyond the way.
    Point dir{way.x == 0 ? 0 : (way.x > 0 ? 40.0 : -40.0), way.y == 0 ? 0 : (way.y > 0 ? 40.0 : -40.0)};
    motion(c, "arrow", arrowArt(dir.x, dir.y, colour, 4), 1, frames, {0, 0}, way, 3);
  });
}

// A wind of three arrows side by side, with its name.
void wind(Library& library, const std::string& symbol, const std::string& arrows, const std::string& arrowSymbol,
          const std::string& caption, Point step, Point namePlace, int frames) {
  addClip(library, symbol, frames, [arrows, arrowSymbol, caption, step, namePlace, frames](ClipData& c) {
    for (int i = 1; i <= 3; ++i) {
      // All three arrows are placements of one symbol under numbered names, such as down1 to
      // down3, shifted by `step` each time. The movement lies in the arrow symbol's own frames;
      // this clip looks the same on all of its frames.
      c.place(arrows + std::to_string(i), arrowSymbol, 1, frames, step.x * (i - 1), step.y * (i - 1));
    }
    show(c, "name", labelArt(caption, 15, kInk, true), 1, frames, namePlace);
  });
}

void registerHighAndLow(Library& library) {
  windArrow(library, "Windpfeil_ab", 60, {0, 120}, kCold);
  // y grows downwards, so a negative way rises.
  windArrow(library, "Windpfeil_auf", 120, {0, -140}, kWarm);
  windArrow(library, "Windpfeil_links", 60, {-200, 0}, kGrey);
  windArrow(library, "Windpfeil_rechts", 60, {200, 0}, kAccent);
  wind(library, "5200_Abwind", "down", "Windpfeil_ab", "Abwind", {50, 0}, {20, 170}, 100);
  // The two branches of the circulation: back to the high aloft, to the low
  // at the ground (the symbols keep the names the pages look for).
  wind(library, "5200_Landwind", "left", "Windpfeil_links", "Wind in der H\u00f6he", {0, 30}, {40, -30}, 100);
  wind(library, "5200_Seewind", "right", "Windpfeil_rechts", "Wind am Boden", {0, 30}, {40, -30}, 100);
  wind(library, "5205_Aufwind", "up", "Windpfeil_auf", "Aufwind", {50, 0}, {20, 20}, 1);

  struct Page {
    const char* code;
    int frames;
    // Paired with captions by index and kept ascending: each caption stays until the frame before
    // the next entry, the last one to the end of the page.
    std::vector<int> at;
    std::vector<std::string> captions;
  };
  // Static, because the builders below hold references to the entries, which must stay valid even
  // if a builder runs after this function has returned.
  static const Page pages[] = {
      {"5200",
       75,
       {6, 11, 61, 66, 71},
       {"Der Luftdruck ist nicht \u00fcberall gleich: Hoch und Tief.", "Am Boden str\u00f6mt die Luft vom Hoch zum Tief.",
        "Im Hoch sinkt die Luft ab, im Tief steigt sie auf.", "Nun zum Wind am Boden und in der H\u00f6he.",
        "Zusammen ergeben sie einen Kreislauf."}},
      {"5205",
       45,
       {6, 11, 16, 21, 26, 31, 36, 41},
       {"\u00dcber dem Tief steigt warme Luft auf.", "Beim Steigen k\u00fchlt sie ab: Wolken bilden sich.",
        "Am Boden bleibt der Luftdruck tief: ein Tief.", "\u00dcber dem Hoch sinkt Luft ab und erw\u00e4rmt sich.",
        "Dort ist der Luftdruck hoch: ein Hoch.", "Aufwind und Abwind h\u00e4ngen zusammen.",
        "Dazwischen weht der Wind: unten zum Tief, oben zum Hoch.",
        "Aufwind, Abwind und Wind bilden einen Kreislauf."}},
  };
  for (const auto& p : pages) {
    addClip(library, p.code, p.frames, [&p](ClipData& c) {
      show(c, "ground", rectArt(900, 24, kGround), 1, p.frames, {60, 600});
      show(c, "high", labelArt("H", 40, kCold, true), 1, p.frames, {200, 540});
      show(c, "highName", labelArt("Hoch", 15, kCold, true), 1, p.frames, {194, 630});
      show(c, "low", labelArt("T", 40, kWarm, true), 1, p.frames, {780, 540});
      show(c, "lowName", labelArt("Tief", 15, kWarm, true), 1, p.frames, {776, 630});
      // The symbols form the circulation: sinking arrows at x 160 to 260 around the high, rising
      // ones at 740 to 840 around the low. The upper wind starts at 560 and runs left, the ground
      // wind starts at 300 and runs right.
      c.place("down", "5200_Abwind", 1, p.frames, 160, 300);
      c.place("up", "5205_Aufwind", 1, p.frames, 740, 320);
      c.place("left", "5200_Landwind", 1, p.frames, 560, 190);
      c.place("right", "5200_Seewind", 1, p.frames, 300, 500);
      steps(c, p.at, p.captions);
    });
    addPagePart(p.code, part("animation", p.code));
  }
}

void registerLocalWinds(Library& library) {
  // Night falls over a picture.
  addClip(library, "Nacht", 30, [](ClipData& night) {
    // Frame 1 is empty, so the clip rests as day until it is played on, and then comes to rest
    // again in full darkness.
    night.stopAt(1);
    night.stopAt(30);
    // Eight steps raise the alpha from 0.125 to 1 on top of the fill's own 0.55, so the picture
    // beneath still shows through at the end. The moon joins on frame 30 only.
    fadeIn(night, "dark", rectArt(440, 220, 0x0B1A33, 0.55), 2, 30, 30, {0, 0}, 4);
    show(night, "moon", group({{dotArt(16, 0xF4F1D0), {0, 0}}, {labelArt("Nacht", 14, 0xFFFFFF, true), {24, -8}}}), 30,
         30, {350, 26});
  });

  struct Local {
    const char* symbol;
    const char* name;
    const char* left;
    const char* right;
    Point from;
    Point to;
    bool night;
  };
  // Static for the same reason as the pages: the builders keep a reference to their entry.
  static const Local winds[] = {
      {"5235_Seewind", "Seewind am Tag", "Meer", "Land", {60, 150}, {320, 150}, false},
      {"5235_Landwind", "Landwind in der Nacht", "Meer", "Land", {320, 150}, {60, 150}, true},
      {"5235_Bergwind", "Bergwind in der Nacht", "Tal", "Berg", {410, 52}, {210, 168}, true},
  };
  for (const auto& w : winds) {
    addClip(library, w.symbol, 60, [&w](ClipData& c) {
      // Rests without an arrow on frame 1; playing on runs the wind through frames 2 to 59 and
      // rests on the finished picture at 60.
      c.stopAt(1);
      c.stopAt(60);
      show(c, "panel", panelArt(440, 220, 0xF3F7FB, ""), 1, 60, {0, 0});
      // Night darkens the sky only: ground, names and wind stay readable
      // above it.
      if (w.night) c.place("nacht", "Nacht", 1, 60, 0, 0);
      // The std::string makes this compare the text; two plain char pointers would compare
      // addresses.
      show(c, "leftGround", rectArt(220, 30, w.left == std::string("Meer") ? kSea : kGround), 1, 60, {0, 190});
      show(c, "rightGround", rectArt(220, 30, kGround), 1, 60, {220, 190});
      if (w.right == std::string("Berg")) show(c, "mountain", mountainArt(), 1, 60, {0, 0});
      show(c, "leftName", labelArt(w.left, 13, kInk, true), 1, 60, {90, 196});
      show(c, "rightName", labelArt(w.right, 13, kInk, true), 1, 60, {310, 196});
      // Pale on the darkened sky, since the accent colour is meant for the light panel.
      const unsigned windColour = w.night ? 0xE8F0FA : kAccent;
      double dx = w.to.x > w.from.x ? 50 : -50;
      // Gives the short arrow the slope of its whole way. For the mountain wind, dx is -50 and dy
      // is 116 / -200 * -50 = 29. The two ends must differ in x, or this divides by zero.
      double dy = (w.to.y - w.from.y) / (w.to.x - w.from.x) * dx;
      motion(c, "wind", arrowArt(dx, dy, windColour, 5), 2, 59, w.from, w.to, 4);
      // Replaces the moving arrow with one that spans the whole way. It reuses the name, which
      // works out because the motion ends on frame 59.
      show(c, "wind", arrowArt(w.to.x - w.from.x, w.to.y - w.from.y, windColour, 5), 60, 60, w.from);
      // The nearly opaque white plate keeps the dark name readable over the night sky.
      show(c, "name", group({{rectArt(210, 26, 0xFFFFFF, 0.9), {-6, -3}}, {labelArt(w.name, 15, kInk, true), {0, 0}}}), 1,
           60, {12, 8});
    });
  }

  // The valley wind of a day, stage by stage.
  addClip(library, "5235_Talwind", 30, [](ClipData& valley) {
    const char* stages[] = {"Morgens: die Hänge werden warm",   "Luft am Hang erwärmt sich",
                            "Sie steigt am Hang empor",         "Luft aus dem Tal strömt nach",
                            "Mittags weht der Talwind kräftig", "Talwind am Tag: vom Tal bergauf"};
    show(valley, "panel", panelArt(440, 220, 0xF3F7FB, ""), 1, 30, {0, 0});
    show(valley, "valley", rectArt(440, 30, kGround), 1, 30, {0, 190});
    show(valley, "mountain", mountainArt(), 1, 30, {0, 0});
    show(valley, "name", labelArt("Talwind", 15, kInk, true), 1, 30, {12, 8});
    for (int i = 0; i < 6; ++i) {
      // Stages start on frames 1, 6, 11, 16, 21 and 26 and last five frames each, which fills the
      // 30 frames exactly. A seventh stage would need a longer clip and a new end in the two
      // ranges below.
      int frame = 1 + 5 * i;
      valley.label("_" + std::to_string(i + 1), frame);
      // Stopping on each stage's first frame makes the clip wait there until it is sent on.
      valley.stopAt(frame);
      show(valley, "stage", labelArt(stages[i], 13, kInk), frame, i == 5 ? 30 : frame + 4, {12, 36});
      // Up along the slope, a little longer with every stage.
      if (i > 0)
        show(valley, "wind", arrowArt(36.0 * i, -21.0 * i, kWarm, 5), frame, i == 5 ? 30 : frame + 4, {220, 166});
    }
  });

  addClip(library, "5235", 25, [](ClipData& page) {
    // Four pictures of 440 x 220 in two rows and columns with 40 between them. The lowest ends at
    // y 620, clear of the caption band at 668.
    page.place("seewind", "5235_Seewind", 1, 25, 40, 140);
    page.place("landwind", "5235_Landwind", 1, 25, 520, 140);
    page.place("bergwind", "5235_Bergwind", 1, 25, 40, 400);
    page.place("talwind", "5235_Talwind", 1, 25, 520, 400);
    // Frames 1 to 5 carry no caption. These labels belong to the page's own clip and do not clash
    // with the valley wind's labels of the same names.
    steps(page, {6, 11, 16, 21},
          {"Am Tag weht der Wind vom k\u00fchlen Meer zum warmen Land.", "Nachts ist es umgekehrt: Landwind.",
           "Nachts flie\u00dft kalte Luft vom Berg ins Tal.", "Am Tag steigt die Luft aus dem Tal den Hang hinauf."});
  });
  addPagePart("5235", part("animation", "5235"));
}

}  // namespace

void registerWindArt(Library& library) {
  registerHighAndLow(library);
  registerLocalWinds(library);
}

}  // namespace artwork::lesson
