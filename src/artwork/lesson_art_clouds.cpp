// The pages on rising air, clouds and precipitation.
#include <algorithm>
#include <cmath>
#include <vector>

#include "artwork/art_helpers.h"
#include "artwork/artwork.h"
#include "artwork/lesson_art_kit.h"
#include "artwork/lesson_art_parts.h"
#include "artwork/page_parts.h"
#include "artwork/page_texts.h"
#include "platform/library.h"

namespace artwork::lesson {

using namespace platform;

namespace {

// A front drawn upright on a map with its signs on the side it moves
// towards, the east (right): half discs for warm air, triangles for cold.
Art frontLine(unsigned colour, double h) {
  // The art is a recipe that builds a new Shape whenever it is called. Colour and height are
  // captured by value because the recipe outlives this call.
  return [colour, h] {
    auto s = std::make_shared<Shape>();
    s->line(0, 0, 0, h, stroke(colour, 4));
    constexpr double kPi = 3.14159265358979323846;
    // Signs stand 48 apart, and the test on y + 12 keeps the last one from running over the lower
    // end. For h = 296 they sit at 30, 78, 126, 174, 222 and 270; the next, at 318, would lie
    // beyond the line.
    for (double y = 30; y + 12 < h; y += 48) {
      // The colour alone picks the sign: kWarm gives half discs, and whatever else is passed gives
      // triangles. A front in a third colour would therefore look like a cold front.
      if (colour == kWarm) {
        std::vector<Point> half;
        // Eleven points trace the arc from (0, y + 9) over (9, y) at k = 5 to (0, y - 9). The sine
        // is not negative over this half turn, so the disc bulges to the right, and its straight
        // side falls on the front line.
        for (int k = 0; k <= 10; ++k) {
          double a = kPi * k / 10;
          half.push_back({9 * std::sin(a), y + 9 * std::cos(a)});
        }
        s->polygon(std::move(half), fill(colour));
      } else {
        s->polygon({{0, y - 9}, {14, y}, {0, y + 9}}, fill(colour));
      }
    }
    return std::static_pointer_cast<DisplayObject>(s);
  };
}

// An air mass that spreads to the right over a map, its front at its edge.
void advancingAir(ClipData& c, unsigned colour, int first, int last, Point at, double fromW, double toW) {
  // The width is held for ten frames at a time and then jumps. With frames 1 to 450 and widths 90
  // to 290, the last block starts at 441 with a width of about 286, so toW is approached but not
  // quite reached.
  for (int f = first; f <= last; f += 10) {
    // The lower limit of 1 on the divisor covers a span of one frame, where last - first is 0. The
    // widths are doubles, so the division keeps its fraction.
    double w = fromW + (toW - fromW) * (f - first) / std::max(1, last - first);
    // Area and front are one group, with the front at x = w, so the line cannot drift from the
    // edge of the air. Both are 296 high; change the two numbers together. The std::min after it
    // cuts the last block at the end of the span.
    show(c, "air", group({{rectArt(w, 296, colour, 0.25), {0, 0}}, {frontLine(colour, 296), {w, 0}}}), f,
         std::min(last, f + 9), at);
  }
}

// The arrow beside rising air: grey when it starts, blue as the air cools,
// with a note in its last phase why the air still rises, and its full
// length at the end.
void registerAirArrow(Library& library) {
  addClip(library, "Luftpfeil", 100, [](ClipData& c) {
    for (int f : {1, 19, 59, 99, 100}) c.stopAt(f);
    c.label("redo", 2).label("blue", 20).label("red", 60).label("end", 100);
    show(c, "arrow", arrowArt(0, -40, kGrey, 5), 1, 1, {0, 170});
    for (int f = 2; f <= 19; f += 3) show(c, "arrow", arrowArt(0, -40.0 - 4 * (f - 2), kGrey, 5), f, f + 2, {0, 170});
    for (int f = 20; f <= 59; f += 4) show(c, "arrow", arrowArt(0, -40.0 - 3 * (f - 20), kCold, 5), f, f + 3, {0, 170});
    show(c, "word", labelArt("k\u00fchlt ab", 14, kCold, true), 20, 59, {12, 150});
    // Rising air goes on cooling; it rises on because it is still warmer
    // than the air around it.
    for (int f = 60; f <= 99; f += 4) show(c, "arrow", arrowArt(0, -40.0 - 3 * (f - 60), kCold, 5), f, f + 3, {0, 170});
    show(c, "word", boxArt("k\u00fchlt ab, bleibt aber\nw\u00e4rmer als ringsum", 13, kWarm, 200, 44, true), 60, 99,
         {12, 136});
    show(c, "arrow", arrowArt(0, -160, kCold, 5), 100, 100, {0, 170});
    show(c, "word", labelArt("k\u00fchlt ab", 14, kCold, true), 100, 100, {12, 150});
  });
}

// The rising parcel cools on its way up: its colour goes from warm to cool.
void risingParcel(ClipData& c, int first, int last, Point from, Point to) {
  const unsigned colours[] = {kWarm, 0xA8607E, 0x7A72B0};
  const int span = (last - first + 1) / 3;
  for (int k = 0; k < 3; ++k) {
    double a = static_cast<double>(k) / 3;
    double b = static_cast<double>(k + 1) / 3;
    Art parcel = group({{dotArt(26, colours[k], 0.85), {0, 0}}, {labelArt("Luftpaket", 13, kInk), {-30, 30}}});
    motion(c, "parcel", parcel, first + span * k, k == 2 ? last : first + span * (k + 1) - 1,
           {from.x + (to.x - from.x) * a, from.y + (to.y - from.y) * a},
           {from.x + (to.x - from.x) * b, from.y + (to.y - from.y) * b}, 10);
  }
}

void registerRisingAir(Library& library) {
  // A parcel of air rising from the ground, twice.
  addClip(library, "4300_Luft", 1200, [](ClipData& luft) {
    // The step on cooling lands where the arrow turns blue.
    luft.label("_15", 20).label("_3", 110).label("_23", 640);
    show(luft, "ground", rectArt(360, 30, kGround), 1, 1200, {0, 440});
    show(luft, "groundName", labelArt("Boden", 14, 0xFFFFFF, true), 1, 1200, {150, 446});
    for (int km = 1; km <= 3; ++km) {
      show(luft, "height", labelArt(std::to_string(km) + "\u00a0km", 12, kGrey), 1, 1200, {0, 440.0 - 110 * km});
    }
    for (int base : {0, 600}) risingParcel(luft, base + 1, base + 600, {180, 410}, {180, 110});
    luft.place("arrow", "Luftpfeil", 1, 1200, 300, 160);
  });

  // A wind bringing air along: six parcels on one way, a little apart.
  addClip(library, "Luftpaket", 600, [](ClipData& paket) {
    motion(paket, "parcel", dotArt(10, kWarm, 0.8), 1, 600, {0, 0}, {420, 0}, 10);
  });
  addClip(library, "4300_Lufttransport", 1, [](ClipData& transport) {
    show(transport, "band", panelArt(440, 60, 0xF3E4DE, ""), 1, 1, {-10, -30});
    show(transport, "name", labelArt("Wind tr\u00e4gt Luft heran", 14, kInk, true), 1, 1, {0, -26});
    for (int k = 1; k <= 6; ++k) transport.place("shine" + std::to_string(k), "Luftpaket", 1, 1, 0, 10);
  });

  addClip(library, "4300", 45, [](ClipData& page) {
    page.place("air", "4300_Luft", 1, 45, 60, 140);
    page.place("transport", "4300_Lufttransport", 1, 45, 520, 420);
    show(page, "sun", dotArt(40, kSun), 1, 45, {760, 200});
    // Step 3: air lifted by a mountain and at a front.
    show(page, "mountain",
         [] {
           auto s = std::make_shared<Shape>();
           s->polygon({{0, 130}, {90, 0}, {180, 130}}, fill(0x8C8F6B));
           s->polygon({{70, 28}, {90, 0}, {110, 28}}, fill(0xFFFFFF));
           return std::static_pointer_cast<DisplayObject>(s);
         },
         41, 45, {530, 500});
    show(page, "upslope", arrowArt(70, -100, kWarm, 4), 41, 45, {500, 615});
    show(page, "mountainName", labelArt("am Gebirge", 14, kInk, true), 41, 45, {560, 636});
    show(page, "coldWedge",
         [] {
           auto s = std::make_shared<Shape>();
           s->polygon({{0, 130}, {200, 130}, {200, 30}}, fill(kCold, 0.3));
           s->line(0, 130, 200, 30, stroke(kWarm, 3));
           return std::static_pointer_cast<DisplayObject>(s);
         },
         41, 45, {760, 500});
    show(page, "coldName", labelArt("Kaltluft", 13, kCold, true), 41, 45, {900, 600});
    show(page, "upfront", arrowArt(150, -76, kWarm, 4), 41, 45, {760, 600});
    show(page, "frontName", labelArt("an einer Front", 14, kInk, true), 41, 45, {780, 636});
    steps(page, {26, 36, 41},
          {"Der Boden erw\u00e4rmt die Luft \u00fcber ihm. Das Luftpaket steigt auf.",
           "Beim Aufsteigen dehnt es sich aus und k\u00fchlt ab.",
           "Auch am Gebirge oder an einer Front wird Luft gehoben."});
  });
  addPagePart("4300", part("animation", "4300"));

  // A thermal: warm air rising in a bubble, again and again.
  addClip(library, "Steigwind", 200, [](ClipData& thermal) {
    motion(thermal, "bubble",
           group({{dotArt(34, kWarm, 0.35), {0, 0}}, {labelArt("warme Luft", 13, kWarm), {-34, 38}}}), 1, 200, {0, 300},
           {0, 20}, 10);
    show(thermal, "name", labelArt("Steigwind", 16, kInk, true), 1, 200, {-150, 160});
    thermal.place("arrow", "Luftpfeil", 1, 200, 70, 60);
  });
}

void registerCumulus(Library& library) {
  // A heap cloud that grows from a wisp to a tower once and stays. Its
  // pages send the outer clip round its loop; the growth inside it is not
  // started over by that.
  addClip(library, "Quellwolke_Wachstum", 150, [](ClipData& c) {
    c.stopAt(150);
    for (int f = 1; f < 150; f += 10) {
      double w = 60 + 1.6 * f;
      show(c, "cloud", cloudArt(w, w * 0.6), f, f + 9, {150 - w / 2, 200 - w * 0.6});
    }
    show(c, "cloud", cloudArt(300, 200), 150, 150, {0, 0});
  });
  addClip(library, "Quellwolke", 240, [](ClipData& c) {
    c.place("growth", "Quellwolke_Wachstum", 1, 240, 0, 0);
    show(c, "name", labelArt("Quellwolke (Cumulus)", 16, kInk, true), 1, 240, {300, 140});
  });

  // A layer cloud that spreads sideways: a flat sheet with a gently waved top.
  auto sheet = [](double w, double h) -> Art {
    return [w, h] {
      auto s = std::make_shared<Shape>();
      for (double x = 30; x + 30 <= w; x += 50) {
        s->ellipse(x, h * 0.4, 34, h * 0.3, fill(0xD3DAE2), stroke(kCloudEdge, 1));
      }
      s->rect(0, h * 0.4, w, h * 0.5, fill(0xD3DAE2), stroke(kCloudEdge, 1));
      return std::static_pointer_cast<DisplayObject>(s);
    };
  };
  // It grows once and then stays: the page starts it from its last frame,
  // from where it plays on into its first.
  addClip(library, "Schichtwolke", 240, [sheet](ClipData& layer) {
    layer.stopAt(239);
    for (int f = 1; f < 150; f += 10) {
      double w = 80 + 4 * f;
      show(layer, "cloud", sheet(w, 70), f, f + 9, {350 - w / 2, 0});
    }
    show(layer, "cloud", sheet(700, 70), 150, 240, {0, 0});
    // Named by its form only: the page goes on from Stratus to the thick
    // layer clouds that bring long rain.
    show(layer, "name", labelArt("Schichtwolke", 16, kInk, true), 1, 240, {300, 72});
  });

  addClip(library, "4305", 30, [](ClipData& thermik) {
    thermik.place("air", "4300_Luft", 1, 30, 40, 160);
    // The thermal rises over a field that the sun heats more than the
    // meadow around it; its cloud forms at its top once it condenses.
    show(thermik, "ground", rectArt(590, 30, kGround), 1, 30, {400, 600});
    show(thermik, "field", rectArt(140, 30, 0x8E5F2F), 1, 30, {590, 600});
    show(thermik, "fieldName", labelArt("Acker", 14, 0xFFFFFF, true), 1, 30, {636, 606});
    thermik.place("thermik", "Steigwind", 1, 30, 660, 250);
    thermik.place("clouds", "Quellwolke", 21, 30, 510, 80);
    steps(thermik, {6, 11, 16, 21, 26},
          {"Die Sonne erw\u00e4rmt den Boden ungleich.", "\u00dcber warmem Boden steigt Luft auf: Thermik.",
           "Die Luft k\u00fchlt sich beim Steigen ab.", "Am Taupunkt wird der Wasserdampf zu Tr\u00f6pfchen.",
           "Eine Quellwolke entsteht."});
  });
  addPagePart("4305", part("animation", "4305"));

  addClip(library, "4315", 40, [](ClipData& heaps) {
    show(heaps, "ground", rectArt(900, 30, kGround), 1, 40, {60, 600});
    heaps.place("clouds", "Quellwolke", 1, 40, 330, 200);
    // Step 7: the big heap cloud brings a shower.
    show(heaps, "shower",
         [] {
           auto s = std::make_shared<Shape>();
           for (int i = 0; i < 12; ++i) s->line(20.0 * i, 0, 20.0 * i - 14, 180, stroke(kRain, 3));
           return std::static_pointer_cast<DisplayObject>(s);
         },
         36, 40, {378, 410});
    show(heaps, "showerName", labelArt("Schauer", 15, kRain, true), 36, 40, {640, 500});
    steps(heaps, {6, 11, 16, 21, 26, 31, 36},
          {"Quellwolken entstehen in kr\u00e4ftig aufsteigender Luft.", "Ihr Fachname ist Cumulus: Haufen.",
           "Ihre Unterseite ist flach: Dort beginnt die Kondensation.", "Ihre Oberseite ist wie Blumenkohl geformt.",
           "Sch\u00f6nwetterwolken bilden sich am Vormittag und vergehen am Abend.",
           "In feuchter, labiler Luft wachsen sie hoch hinauf.", "Gro\u00dfe Quellwolken bringen Schauer."});
  });
  addPagePart("4315", part("animation", "4315"));

  addClip(library, "4325", 55, [](ClipData& layers) {
    show(layers, "ground", rectArt(900, 30, kGround), 1, 55, {60, 600});
    layers.place("clouds", "Schichtwolke", 1, 55, 160, 290);
    // The layer clouds of the three storeys as the narration names them.
    const struct {
      const char* abbr;
      const char* name;
      int from;
      Point at;
    } named[] = {{"Cs", "Cirrostratus (hoch, aus Eis)", 26, {440, 140}},
                 {"As", "Altostratus (mittelhoch)", 31, {380, 205}},
                 {"Ns", "Nimbostratus mit Regen", 36, {120, 420}},
                 {"St", "Stratus (tief, wie Hochnebel)", 41, {520, 470}}};
    for (const auto& n : named) {
      const double w = 280;
      const double h = std::string(n.abbr) == "Ns" ? 100 : 50;
      show(layers, std::string("drawn") + n.abbr, genusArt(n.abbr, w, h), n.from, 55, n.at);
      show(layers, std::string("name") + n.abbr, labelArt(n.name, 13, kInk), n.from, 55,
           {n.at.x + w + 8, n.at.y + (std::string(n.abbr) == "Ns" ? 20 : h / 2 - 9)});
    }
    show(layers, "drizzle",
         [] {
           auto s = std::make_shared<Shape>();
           for (int i = 0; i < 14; ++i) s->ellipse(14 + 19.0 * i, 18.0 * (i % 3), 2, 2, fill(kRain));
           return std::static_pointer_cast<DisplayObject>(s);
         },
         46, 55, {520, 535});
    steps(layers, {6, 11, 16, 21, 26, 31, 36, 41, 46, 51}, lessonParagraphs("4325", 10));
  });
  addPagePart("4325", part("animation", "4325"));
}

// One row describes one cloud clip. The abbreviation is both the label in the cloud and the end of
// the clip's name, and the width and height size the drawing and place its labels, so they need no
// positions of their own.
struct CloudLook {
  const char* abbr;
  const char* name;
  double w;
  double h;
};
// The pages place these clips by names such as "Wolke_Cc", so an abbreviation changed here must be
// changed there too. The sizes are tuned to the pages as well: Cb is 430 high so that, placed at y
// = 160 on page 4410, its base comes to 590, level with that of Cu at 490 + 100.
const CloudLook kLooks[] = {
    {"Ci", "Federwolke (Cirrus)", 160, 50},           {"Cc", "Cirrocumulus", 150, 60},
    {"Cs", "Cirrostratus", 260, 45},                  {"Ac", "Altocumulus", 170, 80},
    {"As", "Altostratus", 260, 60},                   {"Ns", "Nimbostratus", 280, 100},
    {"Sc", "Stratocumulus", 200, 80},                 {"St", "Stratus", 280, 55},
    {"Cu", "Quellwolke (Cumulus)", 150, 100},         {"Cb", "Gewitterwolke (Cumulonimbus)", 170, 430},
};

const CloudLook& lookOf(const std::string& abbr) {
  return *std::find_if(std::begin(kLooks), std::end(kLooks), [&abbr](const CloudLook& l) { return l.abbr == abbr; });
}

void registerCloudTypes(Library& library) {
  // A cloud type that waits as a faint outline and, at its end, stands
  // fully drawn with its name.
  for (const auto& look : kLooks) {
    addClip(library, std::string("Wolke_") + look.abbr, 30, [&look](ClipData& c) {
      c.stopAt(1);
      c.stopAt(30);
      show(c, "hint", genusArt(look.abbr, look.w, look.h, 0.1), 1, 1, {0, 0});
      fadeIn(c, "cloud", genusArt(look.abbr, look.w, look.h), 2, 29, 29, {0, 0}, 4);
      show(c, "cloud", genusArt(look.abbr, look.w, look.h), 30, 30, {0, 0});
      // White on the dark rain cloud, ink on the others.
      unsigned ink = std::string(look.abbr) == "Ns" ? 0xFFFFFF : kInk;
      double abbrY = std::string(look.abbr) == "Ns" ? look.h * 0.31 - 10 : look.h / 2 - 10;
      show(c, "abbr", labelArt(look.abbr, 16, ink, true), 2, 30, {look.w / 2 - 10, abbrY});
      show(c, "name", labelArt(look.name, 13, kInk), 30, 30, {0, look.h + 4});
    });
  }

  addClip(library, "4410", 40, [](ClipData& storeys) {
    // The storeys of the cloud bases in the mid-latitudes.
    const char* levels[] = {"hohe Wolken (etwa 5 bis 13\u00a0km)", "mittelhohe Wolken (etwa 2 bis 7\u00a0km)",
                            "tiefe Wolken (unter 2\u00a0km)"};
    for (int i = 0; i < 3; ++i) {
      show(storeys, "storey", panelArt(900, 150, i % 2 ? 0xEEF3F8 : 0xE4ECF4, ""), 1, 40, {60, 130.0 + 160 * i});
      show(storeys, "storeyName", labelArt(levels[i], 14, kGrey, true), 1, 40, {70, 136.0 + 160 * i});
    }
    // Each cloud stands drawn from the step that tells of it; at the end its
    // clip adds the name.
    const struct {
      const char* abbr;
      int from;
      Point at;
    } clouds[] = {{"Cc", 11, {200, 170}}, {"Ac", 21, {220, 330}}, {"Cu", 26, {240, 490}}, {"Cb", 31, {640, 160}}};
    for (const auto& c : clouds) {
      const auto& look = lookOf(c.abbr);
      show(storeys, std::string("drawn") + c.abbr, genusArt(c.abbr, look.w, look.h), c.from, 40, c.at);
    }
    storeys.place("Cc", "Wolke_Cc", 1, 40, 200, 170);
    storeys.place("Ac", "Wolke_Ac", 1, 40, 220, 330);
    storeys.place("Cu", "Wolke_Cu", 1, 40, 240, 490);
    // Its base in the low storey, its top at the tropopause.
    storeys.place("Cb", "Wolke_Cb", 1, 40, 640, 160);
    steps(storeys, {6, 11, 16, 21, 26, 31, 36},
          {"Wolken werden nach der H\u00f6he ihrer Untergrenze geordnet.", "Hohe Wolken bestehen aus Eiskristallen.",
           "Hohe Wolken: Cirrus, Cirrocumulus und Cirrostratus.", "Mittelhohe Wolken: Altocumulus und Altostratus.",
           "Tiefe Wolken liegen unter 2\u00a0km: Stratocumulus und Stratus.",
           "Cumulus und Cumulonimbus wachsen durch mehrere Stockwerke.",
           "Cirro- steht f\u00fcr das hohe, Alto- f\u00fcr das mittlere Stockwerk."});
  });
  addPagePart("4410", part("animation", "4410"));
}

void registerWarmFrontClouds(Library& library) {
  // The map's legend: first what the map shows happen, then, once the
  // narration names it, the sign of the warm front.
  addClip(library, "4415_Front", 2, [](ClipData& front) {
    front.stopAt(1);
    front.stopAt(2);
    show(front, "legend", panelArt(220, 44, 0xFFFFFF, ""), 1, 2, {0, 0});
    show(front, "line", arrowArt(40, 0, kWarm, 4), 1, 1, {10, 22});
    show(front, "name", labelArt("Warmluft r\u00fcckt vor", 14, kInk), 1, 1, {60, 12});
    show(front, "line", lineArt(40, 0, kWarm, 4), 2, 2, {10, 22});
    // Half discs on one side of the line, as on the weather map.
    show(front, "bumps",
         [] {
           auto s = std::make_shared<Shape>();
           constexpr double kPi = 3.14159265358979323846;
           for (double cx : {6.0, 24.0}) {
             std::vector<Point> half;
             for (int k = 0; k <= 10; ++k) half.push_back({cx - 6 * std::cos(kPi * k / 10), -6 * std::sin(kPi * k / 10)});
             s->polygon(std::move(half), fill(kWarm));
           }
           return std::static_pointer_cast<DisplayObject>(s);
         },
         2, 2, {14, 22});
    show(front, "name", labelArt("Warmfront", 14, kWarm, true), 2, 2, {60, 12});
  });

  addClip(library, "4415_Wetterlage", 450, [](ClipData& map) {
    show(map, "map", panelArt(440, 300, 0xEAF1E4, ""), 1, 450, {0, 0});
    show(map, "cold", labelArt("Kaltluft", 15, kCold, true), 1, 450, {330, 140});
    advancingAir(map, kWarm, 1, 450, {2, 2}, 90, 290);
    show(map, "warmName", labelArt("Warmluft", 15, kWarm, true), 1, 450, {12, 140});
    map.place("front", "4415_Front", 1, 450, 10, 250);
  });

  addClip(library, "4415", 65, [](ClipData& page) {
    page.place("warm", "4415_Wetterlage", 1, 65, 40, 140);
    show(page, "section", labelArt("Die Wolken vor der Warmfront", 15, kGrey, true), 1, 65, {520, 140});
    // From far ahead of the front (right) to the front: each cloud is drawn
    // from the step that names it; at the end the clips add the names.
    const struct {
      const char* abbr;
      int from;
      Point at;
    } clouds[] = {{"Ci", 21, {820, 170}}, {"Cs", 26, {690, 250}}, {"As", 36, {570, 320}},
                  {"Ns", 51, {495, 420}}, {"St", 61, {485, 555}}};
    for (const auto& c : clouds) {
      const auto& look = lookOf(c.abbr);
      show(page, std::string("drawn") + c.abbr, genusArt(c.abbr, look.w, look.h), c.from, 65, c.at);
    }
    // The cirrus has no clip of its own on this page: its name stands with it.
    show(page, "nameCi", labelArt("Cirrus", 13, kInk), 21, 65, {820, 224});
    // The sun behind the veil: first with its halo, then dim behind the
    // thicker layer.
    show(page, "sun", dotArt(14, kSun), 26, 35, {950, 130});
    show(page, "halo", [] {
      auto s = std::make_shared<Shape>();
      s->ellipse(0, 0, 38, 38, std::nullopt, stroke(0xE3B23C, 2));
      return std::static_pointer_cast<DisplayObject>(s);
    }, 31, 35, {950, 130});
    show(page, "sun", dotArt(14, kSun, 0.35), 36, 65, {950, 130});
    for (const auto& c : clouds) {
      if (std::string(c.abbr) != "Ci") page.place(c.abbr, std::string("Wolke_") + c.abbr, 1, 65, c.at.x, c.at.y);
    }
    steps(page, {6, 11, 16, 21, 26, 31, 36, 41, 46, 51, 56, 61}, lessonParagraphs("4415", 12));
  });
  addPagePart("4415", part("animation", "4415"));
}

// A flash of lightning from a cloud's base, 170 high.
Art boltArt() {
  return [] {
    auto s = std::make_shared<Shape>();
    s->polygon({{22, 0}, {4, 70}, {20, 70}, {0, 170}, {36, 56}, {18, 56}, {34, 0}}, fill(0xF2C230),
               stroke(0xB08400, 1.5));
    return std::static_pointer_cast<DisplayObject>(s);
  };
}

void registerDropsAndStorms(Library& library) {
  // A cloud droplet that waits until the narration lets it grow into a
  // raindrop.
  addClip(library, "Tropfen", 120, [](ClipData& drop) {
    drop.stopAt(1);
    drop.stopAt(120);
    for (int f = 1; f < 120; f += 8) show(drop, "drop", dotArt(4 + f * 0.28, kRain), f, f + 7, {0, 0});
    show(drop, "drop", dotArt(40, kRain), 120, 120, {0, 0});
    show(drop, "name", labelArt("Wolkentropfen", 15, kInk, true), 1, 59, {-50, 50});
    show(drop, "name", labelArt("Tropfen st\u00f6\u00dft mit anderen zusammen", 15, kInk, true), 60, 119, {-120, 50});
    show(drop, "name", labelArt("Regentropfen", 15, kRain, true), 120, 120, {-45, 50});
  });

  // Drops falling from the cloud's base without end: each moves on by the
  // gap to the next as the clip starts over.
  addClip(library, "Regenfall", 30, [](ClipData& rain) {
    Art drops = [] {
      auto s = std::make_shared<Shape>();
      for (int k = 0; k < 9; ++k) s->ellipse(40.0 * k + 12 * (k % 3), 70.0 * (k % 3), 5, 7, fill(kRain));
      return std::static_pointer_cast<DisplayObject>(s);
    };
    motion(rain, "drops", drops, 1, 30, {0, 0}, {0, 70}, 3);
  });

  addClip(library, "4400", 30, [](ClipData& drops) {
    show(drops, "ground", rectArt(900, 30, kGround), 1, 30, {60, 600});
    show(drops, "cloud", cloudArt(500, 220), 1, 30, {260, 140});
    // Step 1: the cloud is made of countless tiny droplets.
    show(drops, "droplets",
         [] {
           auto s = std::make_shared<Shape>();
           for (int k = 0; k < 48; ++k) {
             double x = 20 + (k * 73) % 380;
             double y = 10 + (k * 41) % 90;
             s->ellipse(x, y, 2.5, 2.5, fill(kRain, 0.8));
           }
           return std::static_pointer_cast<DisplayObject>(s);
         },
         6, 30, {320, 200});
    // Updrafts keep them aloft.
    for (int k = 0; k < 3; k += 2) {
      show(drops, "updraft" + std::to_string(k + 1), arrowArt(0, -50, kGrey, 3), 6, 30, {290.0 + 220 * k, 420});
    }
    // Step 3: in a warm cloud droplets collide and merge.
    show(drops, "merging", group({{dotArt(7, kRain), {0, 0}}, {dotArt(7, kRain), {12, 2}}, {dotArt(9, kRain), {40, 0}}}), 16,
         30, {330, 270});
    show(drops, "mergingName", labelArt("Tr\u00f6pfchen flie\u00dfen zusammen", 13, kInk, true), 16, 30, {290, 292});
    // Step 4: in a cold cloud ice crystals grow at the droplets' expense.
    show(drops, "crystal",
         [] {
           auto s = std::make_shared<Shape>();
           constexpr double kPi = 3.14159265358979323846;
           for (int k = 0; k < 3; ++k) {
             double a = kPi * k / 3;
             s->line(-12 * std::cos(a), -12 * std::sin(a), 12 * std::cos(a), 12 * std::sin(a), stroke(0x4A7FB0, 2.5));
           }
           return std::static_pointer_cast<DisplayObject>(s);
         },
         21, 30, {660, 250});
    show(drops, "crystalName", labelArt("Eiskristall w\u00e4chst", 13, kInk, true), 21, 30, {600, 272});
    drops.place("drop", "Tropfen", 1, 30, 510, 260);
    // Step 5: heavy enough, the drops fall.
    drops.place("falling", "Regenfall", 26, 30, 330, 380);
    steps(drops, {6, 11, 16, 21, 26},
          {"Wolkentropfen sind winzig klein und schweben.", "Ein Regentropfen enth\u00e4lt etwa eine Million von ihnen.",
           "Sie sto\u00dfen zusammen und vereinigen sich.", "Oder Eiskristalle wachsen auf ihre Kosten.",
           "Schlie\u00dflich ist der Tropfen schwer genug und f\u00e4llt."});
  });
  addPagePart("4400", part("animation", "4400"));

  // A thunder cloud growing into its tower with the anvil on top.
  addClip(library, "Gewitterwolke", 60, [](ClipData& cloud) {
    cloud.stopAt(60);
    for (int f = 1; f < 60; f += 6) {
      double h = 80 + 3.5 * f;
      show(cloud, "tower", cloudArt(220, h), f, f + 5, {40, 320 - h});
    }
    show(cloud, "tower", cloudArt(220, 300), 60, 60, {40, 20});
    // The anvil of ice, spread flat under the tropopause.
    show(cloud, "anvil",
         [] {
           auto s = std::make_shared<Shape>();
           s->polygon({{0, 10}, {300, 0}, {236, 42}, {64, 42}}, fill(kCloud), stroke(kCloudEdge, 1.5));
           return std::static_pointer_cast<DisplayObject>(s);
         },
         60, 60, {0, 0});
    show(cloud, "anvilName", labelArt("Amboss", 15, kInk, true), 60, 60, {306, 6});
    show(cloud, "name", labelArt("Cumulonimbus", 15, kInk, true), 1, 60, {270, 200});
  });

  // Heavy rain falling in streaks.
  addClip(library, "4446_Starkniederschlag", 90, [](ClipData& heavy) {
    Art streaks = [] {
      auto s = std::make_shared<Shape>();
      for (int i = 0; i < 8; ++i) s->line(12.0 * i, 0, 12.0 * i - 6, 40, stroke(kRain, 3));
      return s;
    };
    motion(heavy, "streaks", streaks, 1, 80, {0, 0}, {0, 60}, 5);
    show(heavy, "streaks", streaks, 81, 90, {0, 60});
    show(heavy, "name", labelArt("Starkniederschlag", 14, kRain, true), 1, 90, {0, 110});
  });

  addClip(library, "Niederschlag", 4, [](ClipData& rain) {
    for (int f = 1; f <= 4; ++f) rain.stopAt(f);
    auto drizzle = [](int lines) -> Art {
      return [lines] {
        auto s = std::make_shared<Shape>();
        for (int i = 0; i < lines; ++i) s->line(200.0 * i / lines, 0, 200.0 * i / lines - 6, 50, stroke(kRain, 2));
        return s;
      };
    };
    show(rain, "rain", drizzle(6), 2, 2, {0, 0});
    show(rain, "name", labelArt("Regen", 14, kRain, true), 2, 2, {70, 56});
    show(rain, "rain", drizzle(16), 3, 4, {0, 0});
    show(rain, "name", labelArt("Starkregen", 14, kRain, true), 3, 3, {60, 56});
    rain.place("schauer", "4446_Starkniederschlag", 4, 4, 40, 0);
    show(rain, "hail",
         group({{dotArt(6, 0x8FA5BC), {20, 30}}, {dotArt(6, 0x8FA5BC), {90, 20}}, {dotArt(6, 0x8FA5BC), {160, 34}}}), 4,
         4, {0, 0});
    show(rain, "name", labelArt("Hagel und Starkregen", 14, kRain, true), 4, 4, {200, 20});
  });

  addClip(library, "4441_Cumulonimbus", 60, [](ClipData& single) {
    single.place("cloud", "Gewitterwolke", 1, 60, 0, 0);
    single.place("rain", "Niederschlag", 1, 60, 90, 330);
  });

  addClip(library, "4445_Cumulonimbus", 100, [](ClipData& storm) {
    storm.place("cloud", "Gewitterwolke", 1, 100, 0, 0);
    storm.place("rain", "Niederschlag", 1, 100, 90, 330);
  });

  addClip(library, "4440", 15, [](ClipData& one) {
    show(one, "ground", rectArt(900, 30, kGround), 1, 15, {60, 620});
    one.place("Cb", "4441_Cumulonimbus", 1, 15, 330, 130);
    show(one, "bolt", boltArt(), 11, 15, {380, 452});
    steps(one, {6, 11},
          {"Eine Gewitterwolke w\u00e4chst bis in 12\u00a0km H\u00f6he.",
           "Oben breitet sie sich zum Amboss aus; sie bringt Regen und Blitze."});
  });
  addPagePart("4440", part("animation", "4440"));

  addClip(library, "4445", 30, [](ClipData& storms) {
    show(storms, "ground", rectArt(900, 30, kGround), 1, 30, {60, 620});
    storms.place("storm", "4445_Cumulonimbus", 1, 30, 330, 130);
    // Step 2: lightning between the cloud and the ground.
    show(storms, "bolt", boltArt(), 16, 30, {380, 452});
    show(storms, "boltName", labelArt("Blitz", 15, kInk, true), 16, 30, {330, 520});
    // Step 3: cold gusts spread out along the ground.
    show(storms, "gustLeft", arrowArt(-130, 0, kCold, 5), 21, 30, {410, 604});
    show(storms, "gustRight", arrowArt(130, 0, kCold, 5), 21, 30, {660, 604});
    show(storms, "gustName", labelArt("Fallb\u00f6en", 15, kCold, true), 21, 30, {230, 580});
    steps(storms, {6, 16, 21, 26},
          {"In der Gewitterwolke steigt Luft rasch auf.", "Sie bringt Starkregen, Hagel und Blitze.",
           "Kalte Fallb\u00f6en st\u00fcrzen aus der Wolke herab.", "Nach einer Stunde ist das Gewitter oft vorbei."});
  });
  addPagePart("4445", part("animation", "4445"));

  // Snow, graupel and hail under the cloud, drawn dark enough to stand out
  // from the page: flakes as six-armed stars, graupel as soft white grains
  // with a rim, hail as larger ice stones. Snow shows first; the page adds
  // graupel at its second step; hail comes when the page sends the clip to
  // its end.
  auto flake = [](double r) -> Art {
    return [r] {
      auto s = std::make_shared<Shape>();
      constexpr double kPi = 3.14159265358979323846;
      for (int k = 0; k < 3; ++k) {
        double a = kPi * k / 3;
        s->line(-r * std::cos(a), -r * std::sin(a), r * std::cos(a), r * std::sin(a), stroke(0x3F6E9E, 2.5));
      }
      return std::static_pointer_cast<DisplayObject>(s);
    };
  };
  auto grain = [](double r, unsigned fillColour, unsigned rim) -> Art {
    return [=] {
      auto s = std::make_shared<Shape>();
      s->ellipse(0, 0, r, r, fill(fillColour), stroke(rim, 2));
      return std::static_pointer_cast<DisplayObject>(s);
    };
  };
  auto fall = [](const Art& one) {
    return group({{one, {0, 0}}, {one, {30, 40}}, {one, {-20, 80}}});
  };
  addClip(library, "4450_Niederschlag", 90, [flake, grain, fall](ClipData& forms) {
    forms.stopAt(60);
    forms.stopAt(90);
    show(forms, "cloud", cloudArt(520, 180), 1, 90, {0, 0});
    show(forms, "fall", fall(flake(8)), 1, 90, {90, 200});
    show(forms, "kind", labelArt("Schnee", 15, kInk, true), 1, 90, {60, 300});
    show(forms, "fall", fall(grain(10, 0x9FB3C7, 0x3F5A75)), 61, 90, {430, 200});
    show(forms, "kind", labelArt("Hagel", 15, kInk, true), 61, 90, {400, 300});
  });

  addClip(library, "4450", 20, [grain, fall](ClipData& ice) {
    ice.place("clouds", "4450_Niederschlag", 1, 20, 240, 150);
    show(ice, "graupel", fall(grain(7, 0xFFFFFF, 0x6B7C8F)), 11, 20, {500, 350});
    show(ice, "graupelName", labelArt("Graupel", 15, kInk, true), 11, 20, {470, 450});
    steps(ice, {6, 11, 16},
          {"In hohen Wolken wachsen Eiskristalle zu Schneeflocken.",
           "Fallen sie durch unterk\u00fchlte Tropfen, wird daraus Graupel.",
           "In Gewitterwolken werden Hagelk\u00f6rner immer wieder emporgetragen."});
  });
  addPagePart("4450", part("animation", "4450"));
}

void registerFronts(Library& library) {
  // Cross-section of a warm front: the sloping front, then its clouds from
  // the high ones far ahead to the rain at the front.
  addClip(library, "4455_Front", 120, [](ClipData& front) {
    for (int f : {1, 19, 39, 59, 79, 99, 120}) front.stopAt(f);
    front.label("redLine", 2).label("Ci", 20).label("Cs", 40).label("As", 60).label("Ns", 80).label("rain", 100);
    // The cold air lies as a wedge beneath the sloping front.
    show(front, "coldAir",
         [] {
           auto sh = std::make_shared<Shape>();
           sh->polygon({{40, 370}, {800, 104}, {800, 370}}, fill(kCold, 0.15));
           return sh;
         },
         1, 120, {0, 0});
    show(front, "cold", labelArt("Kaltluft", 15, kCold, true), 1, 120, {600, 300});
    for (int f = 2; f <= 19; f += 3) {
      double len = 40.0 * (f - 1);
      // The front rises from the ground along the top of the cold wedge.
      show(front, "slope", lineArt(len, -len * 0.35, kWarm, 4), f, f + 2, {40, 370});
    }
    show(front, "slope", lineArt(760, -266, kWarm, 4), 20, 120, {40, 370});
    show(front, "frontName", labelArt("Warmfront", 14, kWarm, true), 2, 120, {30, 378});
    const struct {
      const char* abbr;
      int from;
      double x;
      double y;
      double w;
      double h;
    } clouds[] = {{"Ci", 20, 640, 20, 120, 40},
                  {"Cs", 40, 470, 60, 180, 40},
                  {"As", 60, 300, 130, 200, 60},
                  {"Ns", 80, 90, 210, 240, 90}};
    for (const auto& c : clouds) {
      const bool dark = std::string(c.abbr) == "Ns";
      show(front, c.abbr,
           group({{genusArt(c.abbr, c.w, c.h), {0, 0}},
                  {labelArt(c.abbr, 14, dark ? 0xFFFFFF : kInk, true), {c.w / 2 - 8, dark ? c.h * 0.31 - 9 : c.h / 2 - 9}}}),
           c.from, 120, {c.x, c.y});
    }
    Art rain = [] {
      auto s = std::make_shared<Shape>();
      for (int i = 0; i < 10; ++i) s->line(20.0 * i, 0, 20.0 * i - 8, 60, stroke(kRain, 2));
      return s;
    };
    show(front, "rain", rain, 100, 120, {110, 300});
    show(front, "rainName", labelArt("Landregen", 14, kRain, true), 100, 120, {150, 370});
  });

  addClip(library, "4455_Warmfront", 200, [](ClipData& warm) {
    warm.stopAt(9);
    warm.stopAt(200);
    warm.label("move", 10);
    show(warm, "warmName", labelArt("Warmluft", 15, kWarm, true), 1, 200, {20, 190});
    // The warm air slides up above the front.
    motion(warm, "push", arrowArt(80, -28, kWarm, 4), 10, 200, {40, 330}, {420, 196}, 10);
    warm.place("front", "4455_Front", 1, 200, 0, 40);
  });

  addClip(library, "4455", 45, [](ClipData& page) {
    page.place("warm", "4455_Warmfront", 1, 45, 60, 120);
    steps(page, {6, 11, 16, 21, 26, 31, 36, 41},
          {"Die warme Luft gleitet auf die kalte auf und k\u00fchlt ab.", "Zuerst erscheinen hohe Federwolken.",
           "Dann ein Schleier aus Cirrostratus.", "Die Wolken werden dichter: Altostratus.",
           "Tief und dunkel zieht Nimbostratus heran.", "Es regnet lange und gleichm\u00e4\u00dfig: Landregen.",
           "Nach der Front wird es w\u00e4rmer.", "So zieht eine Warmfront \u00fcber uns hinweg."});
  });
  addPagePart("4455", part("animation", "4455"));

  // The cloud at a cold front: it towers up and is full-grown at "fertig".
  addClip(library, "Kaltfrontwolke", 40, [](ClipData& wolke) {
    wolke.stopAt(40);
    wolke.label("fertig", 30);
    for (int f = 1; f < 30; f += 5) {
      double h = 60 + 5 * f;
      show(wolke, "cloud", cloudArt(160, h), f, f + 4, {0, 220 - h});
    }
    show(wolke, "cloud", cloudArt(160, 220), 30, 40, {0, 0});
    show(wolke, "name", labelArt("Cumulonimbus", 13, kInk, true), 30, 40, {30, -20});
  });

  // Cross-section of a cold front: the cold air pushes in, the cloud
  // towers up, showers fall.
  addClip(library, "4460_Kaltfront", 20, [](ClipData& cold) {
    cold.label("wolken", 5).label("rain", 14);
    for (int f = 1; f <= 4; ++f) {
      // The cold air's wedge, with the steep nose at its front.
      double nose = 60.0 * f + 20;
      double top = 300 - 35.0 * f;
      show(cold, "wedge",
           [nose, top] {
             auto sh = std::make_shared<Shape>();
             sh->polygon({{0, 300}, {nose, 300}, {nose - 40, top}, {0, top}}, fill(kCold, 0.3));
             return sh;
           },
           f, f == 4 ? 20 : f, {0, 0});
    }
    show(cold, "coldName", labelArt("Kaltluft", 14, kCold, true), 1, 20, {20, 270});
    show(cold, "warmName", labelArt("Warmluft", 14, kWarm, true), 1, 20, {330, 120});
    cold.place("wolke", "Kaltfrontwolke", 5, 20, 180, 40);
    Art showers = [] {
      auto s = std::make_shared<Shape>();
      for (int i = 0; i < 7; ++i) s->line(16.0 * i, 0, 16.0 * i - 8, 50, stroke(kRain, 3));
      return s;
    };
    show(cold, "showers", showers, 14, 20, {236, 262});
    show(cold, "showerName", labelArt("Schauer", 13, kRain, true), 14, 20, {250, 306});
    show(cold, "frontName", labelArt("Kaltfront", 16, kCold, true), 1, 20, {0, 0});
  });

  addClip(library, "4460_Wetterlage", 500, [](ClipData& map) {
    show(map, "map", panelArt(360, 300, 0xEAF1E4, ""), 1, 500, {480, 0});
    advancingAir(map, kCold, 1, 500, {482, 2}, 60, 240);
    show(map, "coldName", labelArt("Kaltluft", 14, kCold, true), 1, 500, {496, 262});
    show(map, "warmName", labelArt("Warmluft", 14, kWarm, true), 1, 500, {760, 20});
    show(map, "mapName", labelArt("Die Kaltfront zieht nach Osten", 14, kInk, true), 1, 500, {500, 306});
    map.place("front", "4460_Kaltfront", 1, 500, 0, 0);
  });

  addClip(library, "4460", 25, [](ClipData& page2) {
    page2.place("kalt", "4460_Wetterlage", 1, 25, 60, 150);
    steps(page2, {6, 11, 16, 21},
          {"Kalte Luft schiebt sich unter die warme Luft.",
           "Die warme Luft wird rasch gehoben: Hohe Wolken t\u00fcrmen sich.",
           "Aus ihnen fallen kr\u00e4ftige Schauer, oft mit Gewitter.",
           "Hinter der Front wird es k\u00fchler und klarer."});
  });
  addPagePart("4460", part("animation", "4460"));
}

}  // namespace

// The order puts clips ahead of those that place them by name: the air arrow before the rising
// air, the parcel scene before page 4305, the cloud types before the warm front page. Keep to it
// when adding a group.
void registerCloudArt(Library& library) {
  registerAirArrow(library);
  registerRisingAir(library);
  registerCumulus(library);
  registerCloudTypes(library);
  registerWarmFrontClouds(library);
  registerDropsAndStorms(library);
  registerFronts(library);
}

}  // namespace artwork::lesson
