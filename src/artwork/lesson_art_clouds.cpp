// The pages on rising air, clouds and precipitation.
#include <algorithm>
#include <cmath>
#include <vector>

#include "artwork/art_helpers.h"
#include "artwork/artwork.h"
#include "artwork/lesson_art_kit.h"
#include "artwork/lesson_art_parts.h"
#include "artwork/page_parts.h"
#include "platform/library.h"

namespace artwork::lesson {

using namespace platform;

namespace {

// A front drawn upright on a map with its signs on the side it moves
// towards, the east (right): half discs for warm air, triangles for cold.
Art frontLine(unsigned colour, double h) {
  return [colour, h] {
    auto s = std::make_shared<Shape>();
    s->line(0, 0, 0, h, stroke(colour, 4));
    constexpr double kPi = 3.14159265358979323846;
    for (double y = 30; y + 12 < h; y += 48) {
      if (colour == kWarm) {
        std::vector<Point> half;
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
  for (int f = first; f <= last; f += 10) {
    double w = fromW + (toW - fromW) * (f - first) / std::max(1, last - first);
    show(c, "air", group({{rectArt(w, 296, colour, 0.25), {0, 0}}, {frontLine(colour, 296), {w, 0}}}), f,
         std::min(last, f + 9), at);
  }
}

// The arrow beside rising air: grey when it starts, blue as the air cools,
// red for warm air, and its full length at the end.
void registerAirArrow(Library& library) {
  addClip(library, "Luftpfeil", 100, [](ClipData& c) {
    for (int f : {1, 19, 59, 99, 100}) c.stopAt(f);
    c.label("redo", 2).label("blue", 20).label("red", 60).label("end", 100);
    show(c, "arrow", arrowArt(0, -40, kGrey, 5), 1, 1, {0, 170});
    for (int f = 2; f <= 19; f += 3) show(c, "arrow", arrowArt(0, -40.0 - 4 * (f - 2), kGrey, 5), f, f + 2, {0, 170});
    for (int f = 20; f <= 59; f += 4) show(c, "arrow", arrowArt(0, -40.0 - 3 * (f - 20), kCold, 5), f, f + 3, {0, 170});
    show(c, "word", labelArt("k\u00fchlt ab", 14, kCold, true), 20, 59, {12, 150});
    for (int f = 60; f <= 99; f += 4) show(c, "arrow", arrowArt(0, -40.0 - 3 * (f - 60), kWarm, 5), f, f + 3, {0, 170});
    show(c, "word", labelArt("warm", 14, kWarm, true), 60, 100, {12, 150});
    show(c, "arrow", arrowArt(0, -160, kWarm, 5), 100, 100, {0, 170});
  });
}

void registerRisingAir(Library& library) {
  // A parcel of air rising from the ground, twice.
  addClip(library, "4300_Luft", 1200, [](ClipData& luft) {
    luft.label("_15", 20).label("_3", 300).label("_23", 640);
    show(luft, "ground", rectArt(360, 30, kGround), 1, 1200, {0, 440});
    show(luft, "groundName", labelArt("Boden", 14, 0xFFFFFF, true), 1, 1200, {150, 446});
    for (int km = 1; km <= 3; ++km) {
      show(luft, "height", labelArt(std::to_string(km) + " km", 12, kGrey), 1, 1200, {0, 440.0 - 110 * km});
    }
    Art parcel = group({{dotArt(26, kWarm, 0.8), {0, 0}}, {labelArt("Luftpaket", 13, kInk), {-30, 30}}});
    for (int base : {0, 600}) motion(luft, "parcel", parcel, base + 1, base + 600, {180, 410}, {180, 110}, 10);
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
    show(thermal, "name", labelArt("Steigwind", 16, kInk, true), 1, 200, {-40, 360});
    thermal.place("arrow", "Luftpfeil", 1, 200, 70, 60);
  });
}

void registerCumulus(Library& library) {
  // A heap cloud that grows from a wisp to a tower and starts over.
  addClip(library, "Quellwolke", 240, [](ClipData& c) {
    for (int f = 1; f < 150; f += 10) {
      double w = 60 + 1.6 * f;
      show(c, "cloud", cloudArt(w, w * 0.6), f, f + 9, {150 - w / 2, 200 - w * 0.6});
    }
    show(c, "cloud", cloudArt(300, 200), 150, 240, {0, 0});
    show(c, "name", labelArt("Quellwolke (Cumulus)", 16, kInk, true), 1, 240, {70, 220});
  });

  addClip(library, "Schichtwolke", 240, [](ClipData& layer) {
    for (int f = 1; f < 150; f += 10) {
      double w = 80 + 4 * f;
      show(layer, "cloud", panelArt(w, 70, kCloud, ""), f, f + 9, {350 - w / 2, 0});
    }
    show(layer, "cloud", panelArt(700, 70, kCloud, ""), 150, 240, {0, 0});
    // Named by its form only: the page goes on from Stratus to the thick
    // layer clouds that bring long rain.
    show(layer, "name", labelArt("Schichtwolke", 16, kInk, true), 1, 240, {300, 80});
  });

  addClip(library, "4305", 30, [](ClipData& thermik) {
    thermik.place("air", "4300_Luft", 1, 30, 40, 140);
    thermik.place("thermik", "Steigwind", 1, 30, 470, 200);
    thermik.place("clouds", "Quellwolke", 1, 30, 640, 150);
    steps(thermik, {6, 11, 16, 21, 26},
          {"Die Sonne erw\u00e4rmt den Boden ungleich.", "\u00dcber warmem Boden steigt Luft auf: Thermik.",
           "Die Luft k\u00fchlt sich beim Steigen ab.", "Bis der Wasserdampf zu Tr\u00f6pfchen wird.",
           "Eine Quellwolke entsteht."});
  });
  addPagePart("4305", part("animation", "4305"));

  addClip(library, "4315", 40, [](ClipData& heaps) {
    show(heaps, "ground", rectArt(900, 30, kGround), 1, 40, {60, 600});
    heaps.place("clouds", "Quellwolke", 1, 40, 330, 200);
    steps(heaps, {6, 11, 16, 21, 26, 31, 36},
          {"Quellwolken wachsen nach oben.", "Sie entstehen in aufsteigender Luft.",
           "Ihre Unterseite ist flach: Dort beginnt die Kondensation.", "Ihre Oberseite ist wie Blumenkohl geformt.",
           "Bei Sonne wachsen sie im Lauf des Tages.", "Am Abend fallen sie oft wieder zusammen.",
           "Gro\u00dfe Quellwolken bringen Schauer."});
  });
  addPagePart("4315", part("animation", "4315"));

  addClip(library, "4325", 55, [](ClipData& layers) {
    show(layers, "ground", rectArt(900, 30, kGround), 1, 55, {60, 600});
    layers.place("clouds", "Schichtwolke", 1, 55, 160, 260);
    steps(layers, {6, 11, 16, 21, 26, 31, 36, 41, 46, 51},
          {"Schichtwolken breiten sich in die Fl\u00e4che aus.",
           "Sie entstehen, wenn Luft gleichm\u00e4\u00dfig gehoben wird.", "Zum Beispiel an einer Warmfront.",
           "Oder wenn feuchte Luft \u00fcber kaltem Boden abk\u00fchlt.", "Sie bedecken oft den ganzen Himmel.",
           "Die Sonne scheint nur schwach hindurch.", "Tiefe Schichtwolken hei\u00dfen Stratus.",
           "Aus ihnen f\u00e4llt h\u00f6chstens Nieselregen.", "Dicke Schichtwolken bringen Landregen.",
           "Dieser Regen h\u00e4lt oft stundenlang an."});
  });
  addPagePart("4325", part("animation", "4325"));
}

struct CloudLook {
  const char* abbr;
  const char* name;
  double w;
  double h;
};
const CloudLook kLooks[] = {
    {"Ci", "Federwolke (Cirrus)", 160, 50},           {"Cc", "Cirrocumulus", 150, 60},
    {"Cs", "Cirrostratus", 260, 45},                  {"Ac", "Altocumulus", 170, 80},
    {"As", "Altostratus", 260, 60},                   {"Ns", "Nimbostratus", 280, 100},
    {"Sc", "Stratocumulus", 200, 80},                 {"St", "Stratus", 280, 55},
    {"Cu", "Quellwolke (Cumulus)", 150, 100},         {"Cb", "Gewitterwolke (Cumulonimbus)", 170, 430},
};

void registerCloudTypes(Library& library) {
  // A cloud type that waits as a faint outline and, at its end, stands
  // fully drawn with its name.
  for (const auto& look : kLooks) {
    addClip(library, std::string("Wolke_") + look.abbr, 30, [&look](ClipData& c) {
      c.stopAt(1);
      c.stopAt(30);
      show(c, "hint", cloudArt(look.w, look.h, kCloud, 0.2), 1, 1, {0, 0});
      fadeIn(c, "cloud", cloudArt(look.w, look.h), 2, 29, 29, {0, 0}, 4);
      show(c, "cloud", cloudArt(look.w, look.h), 30, 30, {0, 0});
      show(c, "abbr", labelArt(look.abbr, 16, kInk, true), 2, 30, {look.w / 2 - 10, look.h / 2 - 4});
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
    storeys.place("Cc", "Wolke_Cc", 1, 40, 200, 170);
    storeys.place("Ac", "Wolke_Ac", 1, 40, 220, 330);
    storeys.place("Cu", "Wolke_Cu", 1, 40, 240, 490);
    // Its base in the low storey, its top at the tropopause.
    storeys.place("Cb", "Wolke_Cb", 1, 40, 640, 160);
    steps(storeys, {6, 11, 16, 21, 26, 31, 36},
          {"Wolken sind nach ihrer H\u00f6he geordnet.", "Hohe Wolken bestehen aus Eiskristallen.",
           "Mittelhohe Wolken tragen die Vorsilbe Alto.", "Tiefe Wolken liegen unter 2\u00a0km.",
           "Quellwolken k\u00f6nnen durch alle Stockwerke wachsen.", "Die Gewitterwolke reicht bis an die Tropopause.",
           "Cirrocumulus, Altocumulus, Cumulus und Cumulonimbus."});
  });
  addPagePart("4410", part("animation", "4410"));
}

void registerWarmFrontClouds(Library& library) {
  // The boundary between the air masses, as the map's legend names it.
  addClip(library, "4415_Front", 2, [](ClipData& front) {
    front.stopAt(1);
    front.stopAt(2);
    show(front, "legend", panelArt(220, 44, 0xFFFFFF, ""), 1, 2, {0, 0});
    show(front, "line", lineArt(40, 0, kGrey, 4), 1, 1, {10, 22});
    show(front, "name", labelArt("Luftmassengrenze", 14, kInk), 1, 1, {60, 12});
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
    page.place("Cs", "Wolke_Cs", 1, 65, 700, 180);
    page.place("As", "Wolke_As", 1, 65, 600, 290);
    page.place("Ns", "Wolke_Ns", 1, 65, 500, 400);
    // Low ragged clouds under the rain, near the front.
    page.place("St", "Wolke_St", 1, 65, 480, 540);
    steps(page, {6, 11, 16, 21, 26, 31, 36, 41, 46, 51, 56, 61},
          {"Warme Luft zieht gegen kalte Luft.", "Die warme Luft ist leichter.", "Sie gleitet auf die kalte Luft auf.",
           "Die Grenze zwischen beiden ist eine Warmfront.", "An ihr wird die warme Luft langsam gehoben.",
           "Sie k\u00fchlt ab, und Wolken entstehen.", "Weit vor der Front erscheinen hohe Schleierwolken.",
           "Dann wird die Wolkendecke dichter und tiefer.", "Mittelhohe Schichtwolken verdecken die Sonne.",
           "Nahe der Front f\u00e4llt Landregen.", "Tiefe Wolken begleiten den Regen.",
           "Cirrostratus, Altostratus, Stratus und Nimbostratus."});
  });
  addPagePart("4415", part("animation", "4415"));
}

void registerDropsAndStorms(Library& library) {
  addClip(library, "Tropfen", 120, [](ClipData& drop) {
    drop.stopAt(120);
    for (int f = 1; f < 120; f += 8) show(drop, "drop", dotArt(4 + f * 0.28, kRain), f, f + 7, {0, 0});
    show(drop, "drop", dotArt(40, kRain), 120, 120, {0, 0});
    show(drop, "name", labelArt("Wolkentropfen", 15, kInk, true), 1, 59, {-50, 50});
    show(drop, "name", labelArt("Tropfen st\u00f6\u00dft mit anderen zusammen", 15, kInk, true), 60, 119, {-120, 50});
    show(drop, "name", labelArt("Regentropfen", 15, kRain, true), 120, 120, {-45, 50});
  });

  addClip(library, "4400", 30, [](ClipData& drops) {
    show(drops, "cloud", cloudArt(500, 220), 1, 30, {260, 140});
    drops.place("drop", "Tropfen", 1, 30, 510, 260);
    steps(drops, {6, 11, 16, 21, 26},
          {"Wolkentropfen sind winzig klein.", "Sie schweben in der aufsteigenden Luft.",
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
    show(cloud, "anvil", panelArt(300, 40, kCloud, "Amboss"), 60, 60, {0, 0});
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
    one.place("Cb", "4441_Cumulonimbus", 1, 15, 330, 130);
    steps(one, {6, 11},
          {"Eine Gewitterwolke w\u00e4chst bis in 12\u00a0km H\u00f6he.",
           "Oben breitet sie sich zum Amboss aus, unten f\u00e4llt Regen."});
  });
  addPagePart("4440", part("animation", "4440"));

  addClip(library, "4445", 30, [](ClipData& storms) {
    storms.place("storm", "4445_Cumulonimbus", 1, 30, 330, 130);
    steps(storms, {6, 16, 21, 26},
          {"In der Gewitterwolke steigt Luft rasch auf.", "Sie bringt Starkregen und Hagel.",
           "Fallw\u00f6en st\u00fcrzen aus der Wolke herab.", "Nach einer Stunde ist das Gewitter oft vorbei."});
  });
  addPagePart("4445", part("animation", "4445"));

  // Snow, graupel and hail, one after the other under the cloud.
  addClip(library, "4450_Niederschlag", 90, [](ClipData& forms) {
    forms.stopAt(90);
    show(forms, "cloud", cloudArt(520, 180), 1, 90, {0, 0});
    const char* kinds[] = {"Schnee", "Graupel", "Hagel"};
    const unsigned dots[] = {0xFFFFFF, 0xDDE6F0, 0xB8C7D6};
    for (int i = 0; i < 3; ++i) {
      int from = 1 + 30 * i;
      show(forms, "fall",
           group({{dotArt(5.0 + 3 * i, dots[i]), {0, 0}},
                  {dotArt(5.0 + 3 * i, dots[i]), {30, 40}},
                  {dotArt(5.0 + 3 * i, dots[i]), {-20, 80}}}),
           from, 90, {90.0 + 170 * i, 200});
      show(forms, "kind", labelArt(kinds[i], 15, kInk, true), from, 90, {60.0 + 170 * i, 300});
    }
  });

  addClip(library, "4450", 20, [](ClipData& ice) {
    ice.place("clouds", "4450_Niederschlag", 1, 20, 240, 150);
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
      show(front, c.abbr,
           group({{cloudArt(c.w, c.h), {0, 0}}, {labelArt(c.abbr, 14, kInk, true), {c.w / 2 - 8, c.h / 2 - 6}}}),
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
          {"Die warme Luft gleitet auf die kalte auf.", "Zuerst erscheinen hohe Federwolken.",
           "Dann ein Schleier aus Cirrostratus.", "Die Wolken werden dichter: Altostratus.",
           "Tief und dunkel zieht Nimbostratus heran.", "Es beginnt lange und gleichm\u00e4\u00dfig zu regnen.",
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
