// The pages on air masses, the polar front and the life of a low.
#include <algorithm>
#include <cmath>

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

constexpr unsigned kMapLand = 0xEEF3E8;

// One half of an air mass's band across the map; the two halves abut, so the
// air reads as one body with its name and where it comes from.
Art airBandArt(double w, double h, unsigned color, unsigned ink, const std::string& caption) {
  return [=]() -> DisplayPtr {
    auto c = std::make_shared<Container>();
    auto sh = std::make_shared<Shape>();
    sh->rect(0, 0, w, h, fill(color, 0.3));
    c->addChild(sh);
    auto t = box(caption, 14, ink, w - 12, h - 4, true);
    t->align = TextField::Align::Center;
    t->x = 6;
    t->y = std::max(2.0, (h - t->textHeight()) / 2);
    c->addChild(t);
    return c;
  };
}

void registerAirMasses(Library& library) {
  // A band of two halves each; the third part shows in the season of its
  // air: the air mass pushed far across the front's usual place, up to the
  // front where it then lies. It covers the usual line, which lies beneath it.
  constexpr unsigned kColdInk = 0x1B3F6B;
  constexpr unsigned kWarmInk = 0x7A2417;
  addClip(library, "6100_Kaltluft", 1, [](ClipData& cold) {
    show(cold, "kalt1", airBandArt(240, 56, kCold, kColdInk, "Kaltluft"), 1, 1, {-60, 0});
    show(cold, "kalt2", airBandArt(240, 56, kCold, kColdInk, "aus dem Norden"), 1, 1, {180, 0});
    // The usual front lies at y 140 here.
    show(cold, "kalt3",
         [] {
           auto c = std::make_shared<Container>();
           auto sh = std::make_shared<Shape>();
           sh->rect(-64, 56, 488, 92, fill(kMapLand));
           sh->rect(-60, 56, 480, 154, fill(kCold, 0.3));
           sh->line(-60, 210, 420, 210, stroke(kCold, 4));
           c->addChild(sh);
           auto name = text("Winter: Kaltluft dringt weit nach S\u00fcden vor", 14, kColdInk, true);
           name->x = 40;
           name->y = 164;
           c->addChild(name);
           return std::static_pointer_cast<DisplayObject>(c);
         },
         1, 1, {0, 0});
  });
  addClip(library, "6100_Warmluft", 1, [](ClipData& warm) {
    show(warm, "warm1", airBandArt(240, 56, kWarm, kWarmInk, "Warmluft"), 1, 1, {-60, 64});
    show(warm, "warm2", airBandArt(240, 56, kWarm, kWarmInk, "aus dem S\u00fcden"), 1, 1, {180, 64});
    // The usual front lies at y −20 here.
    show(warm, "warm3",
         [] {
           auto c = std::make_shared<Container>();
           auto sh = std::make_shared<Shape>();
           sh->rect(-64, -92, 488, 156, fill(kMapLand));
           sh->rect(-60, -90, 480, 154, fill(kWarm, 0.3));
           sh->line(-60, -90, 420, -90, stroke(kWarm, 4));
           c->addChild(sh);
           auto name = text("Sommer: Warmluft dringt weit nach Norden vor", 14, kWarmInk, true);
           name->x = 40;
           name->y = -64;
           c->addChild(name);
           return std::static_pointer_cast<DisplayObject>(c);
         },
         1, 1, {0, 0});
  });

  // The cyclone on the polar front, stage by stage.
  addClip(library, "6100_Zyklone", 41, [](ClipData& z) {
    struct Stage {
      const char* label;
      int frame;
      const char* text;
      double wave;
    };
    const Stage stages[] = {
        {"_1", 1, "Polarfront", 0},
        {"_2", 6, "Kalte Luft im Norden, warme im S\u00fcden", 0},
        {"_3", 11, "Die Front ger\u00e4t in Bewegung", 10},
        // The page stays on this stage through the seasons that follow,
        // whose air masses cover the wave.
        {"_4", 16, "An einer Welle entstehen Tiefs", 25},
        {"_5", 21, "Fr\u00fchling und Herbst: die Polarfront dazwischen", 0},
        {"_6", 26, "Warmfront und Kaltfront", 50},
        {"_7", 31, "Das Tief zieht nach Osten", 55},
        {"_8", 36, "Die Polarfront im Lauf des Jahres", 0},
        {"_12", 41, "Die Polarfront an ihrem Platz", 0},
    };
    for (std::size_t i = 0; i < std::size(stages); ++i) {
      const auto& s = stages[i];
      z.label(s.label, s.frame);
      int last = i + 1 < std::size(stages) ? stages[i + 1].frame - 1 : 41;
      double wave = s.wave;
      show(z, "front",
           [wave] {
             auto sh = std::make_shared<Shape>();
             sh->line(0, 150, 200, 150, stroke(kInk, 4));
             // West of the crest the cold air pushes south, east of it the
             // warm air north: cold front behind, warm front ahead.
             sh->line(200, 150, 250, 150 - wave, stroke(kCold, 4));
             sh->line(250, 150 - wave, 300, 150, stroke(kWarm, 4));
             sh->line(300, 150, 480, 150, stroke(kInk, 4));
             return sh;
           },
           s.frame, last, {0, 0});
      show(z, "stage", labelArt(s.text, 15, kInk, true), s.frame, last, {0, 320});
      if (wave >= 40) show(z, "low", labelArt("T", 28, kWarm, true), s.frame, last, {236, 100 - wave});
    }
    z.place("kalt", "6100_Kaltluft", 1, 41, 60, 10);
    z.place("warm", "6100_Warmluft", 1, 41, 60, 170);
  });

  addClip(library, "6100", 65, [](ClipData& page) {
    show(page, "map", panelArt(760, 480, kMapLand, ""), 1, 65, {130, 150});
    show(page, "north", labelArt("Norden \u2191", 14, kGrey, true), 1, 65, {860, 160});
    page.place("zyklone", "6100_Zyklone", 1, 65, 270, 230);
    steps(page, {6, 11, 21, 31, 51, 56, 61, 65},
          {"\u00dcber Europa treffen kalte und warme Luftmassen aufeinander.",
           "Kaltluft kommt aus dem Norden, Warmluft aus dem S\u00fcden.", "Ihre Grenze ist die Polarfront.",
           "An ihr entstehen die Tiefs, die unser Wetter bringen.", "Im Sommer weicht die Polarfront nach Norden aus.",
           "Im Winter dringt die Kaltluft weit nach S\u00fcden vor.",
           "Im Fr\u00fchling und Herbst liegt die Front dazwischen.",
           "So wechselt das Wetter bei uns mit den Jahreszeiten."});
  });
  addPagePart("6100", part("animation", "6100"));

  addClip(library, "6105", 20, [](ClipData& year) {
    show(year, "map", panelArt(760, 480, kMapLand, ""), 1, 20, {130, 150});
    show(year, "north", labelArt("Norden \u2191", 14, kGrey, true), 1, 20, {860, 160});
    year.place("zyklone", "6100_Zyklone", 1, 20, 270, 230);
    steps(year, {6, 11, 16},
          {"Sommer: Die Polarfront liegt weit im Norden.", "Winter: Die Polarfront liegt weit im S\u00fcden.",
           "Dazwischen wandert sie zur\u00fcck an ihren Platz."});
  });
  addPagePart("6105", part("animation", "6105"));
}

void registerSeaAndLand(Library& library) {
  // Maritime and continental air: the Atlantic in the west, the land mass
  // in the east, Central Europe between them. The map builds up in the
  // clip's stops as the page moves it on.
  // Dark ink on the light sea: white would be too faint to read.
  constexpr unsigned kOnSea = 0x0F2F4F;
  addClip(library, "6125_Insel", 100, [](ClipData& map) {
    const int stops[] = {1, 20, 40, 60, 80, 100};
    for (int f : stops) map.stopAt(f);
    show(map, "sea", rectArt(300, 340, kSea), 1, 100, {0, 0});
    show(map, "land", rectArt(500, 340, 0xC9D9A6), 1, 100, {300, 0});
    show(map, "seaName", labelArt("Atlantik", 16, kOnSea, true), 1, 100, {20, 12});
    show(map, "landName", labelArt("Festland: Osteuropa und Asien", 16, 0x3D4A1E, true), 1, 100, {540, 12});
    show(map, "europe", panelArt(150, 70, 0xFFFFFF, "Mitteleuropa", 15, kInk, 0.85), 1, 100, {325, 135});
    // 20: maritime air over the sea; 40: what it is like.
    show(map, "maritime", panelArt(220, 56, 0x2F6DB5, "Meeresluft (maritim)", 15, 0xFFFFFF), 20, 100, {40, 70});
    show(map, "maritimeLook", boxArt("feucht, Temperatur ausgeglichen", 14, kOnSea, 220, 40, true), 40, 100,
         {50, 132});
    // 60: continental air over the land, dry.
    show(map, "continental", panelArt(230, 56, 0x8A5A1E, "Festlandsluft (kontinental)", 15, 0xFFFFFF), 60, 100,
         {530, 70});
    show(map, "continentalLook", boxArt("trocken", 14, 0x3D4A1E, 220, 24, true), 60, 100, {540, 132});
    // 80: its seasons.
    show(map, "seasons", boxArt("im Sommer hei\u00df, im Winter sehr kalt", 14, 0x3D4A1E, 240, 40, true), 80, 100,
         {540, 156});
    // 100: the winds that bring each of them to us.
    show(map, "west", arrowArt(110, 0, 0x1B3F6B, 6), 100, 100, {200, 250});
    show(map, "westName", labelArt("meist: Westwind", 14, kOnSea, true), 100, 100, {150, 262});
    show(map, "east", arrowArt(-110, 0, 0x7A4A12, 6), 100, 100, {600, 250});
    show(map, "eastName", labelArt("seltener: Ostwind", 14, 0x3D4A1E, true), 100, 100, {520, 262});
  });

  addClip(library, "6125", 61, [](ClipData& page) {
    page.place("island", "6125_Insel", 1, 61, 110, 200);
    steps(page, {6, 11, 16, 21, 26, 31, 36, 41, 46, 51, 56, 61}, lessonParagraphs("6125", 12));
  });
  addPagePart("6125", part("animation", "6125"));
}

void registerLifeOfALow(Library& library) {
  // The low's life in the steps of the narration: the page shows the stage
  // of its step ("_3" … "_18"); before that the polar front lies calm.
  addClip(library, "6210_Aufbau", 18, [](ClipData& build) {
    const char* stages[] = {"Ruhige Polarfront",        "Ruhige Polarfront",        "Eine Welle w\u00f6lbt sich",
                            "Der Luftdruck f\u00e4llt",   "Die Luft kreist",          "Die Fronten bilden sich",
                            "Der Warmsektor",           "Das Tief vertieft sich",   "Der Wind frischt auf",
                            "Die Kaltfront holt auf",   "Der Warmsektor wird schmal", "Die Fronten treffen sich",
                            "Die Warmluft wird gehoben", "Die Okklusion",           "Das Tief ist am kr\u00e4ftigsten",
                            "Das Tief f\u00fcllt sich auf", "Der Luftdruck steigt",   "Die Fronten l\u00f6sen sich auf"};
    show(build, "track", rectArt(720, 10, kBand), 1, 18, {0, 32});
    show(build, "cold", labelArt("Kaltluft", 15, kCold, true), 1, 18, {120, 130});
    show(build, "warm", labelArt("Warmluft", 15, kWarm, true), 1, 18, {520, 420});
    constexpr double cx = 360;
    constexpr double cy = 260;
    for (int k = 1; k <= 18; ++k) {
      build.label("_" + std::to_string(k), k);
      build.stopAt(k);
      show(build, "stage", labelArt(stages[k - 1], 17, kInk, true), k, k, {0, 0});
      show(build, "progress", rectArt(40.0 * k, 10, kAccent), k, k, {0, 32});
      show(build, "fronts",
           [k] {
             auto sh = std::make_shared<Shape>();
             if (k <= 4) {
               // The polar front, calm, then bulging north as a wave.
               double crest = k <= 2 ? 0 : 22.0 * (k - 2);
               sh->line(100, cy, cx - 60, cy, stroke(kInk, 4));
               sh->line(cx - 60, cy, cx, cy - crest, stroke(kInk, 4));
               sh->line(cx, cy - crest, cx + 60, cy, stroke(kInk, 4));
               sh->line(cx + 60, cy, 620, cy, stroke(kInk, 4));
               return sh;
             }
             if (k >= 18) {
               // What is left: faint traces of the fronts around a weak eddy.
               sh->ellipse(cx, cy, 60, 44, std::nullopt, stroke(kGrey, 2, 0.6));
               return sh;
             }
             // The warm sector narrows as the cold front catches up; from
             // stage 12 the fronts have met and the occlusion grows.
             double narrow = k >= 10 ? std::min(1.0, (k - 9) * 0.25) : 0;
             double occluded = k >= 12 ? std::min(90.0, 30.0 * (k - 11)) : 0;
             Point centre{cx, cy};
             Point tip{cx + occluded, cy + occluded * 0.7};
             Point warmEnd{600, 330};
             Point coldEnd{cx - 40 + 200 * narrow, 450};
             if (k >= 7) {
               sh->polygon({tip, warmEnd, {warmEnd.x - 30, 470}, coldEnd}, fill(kWarm, 0.15));
             }
             if (occluded > 0) drawFront(*sh, centre, tip, FrontKind::Occluded, 9, 2, 4);
             int signs = k >= 6 ? 3 : 0;
             drawFront(*sh, tip, warmEnd, FrontKind::Warm, 9, signs, 4);
             drawFront(*sh, coldEnd, tip, FrontKind::Cold, 9, signs, 4);
             return sh;
           },
           k, k, {0, 0});
      if (k >= 4 && k <= 17) {
        double alpha = k == 17 ? 0.45 : 1;
        show(build, "low", group({{dotArt(24, 0xFFFFFF, 0.9 * alpha), {0, 0}}, {labelArt("T", 28, kWarm, true), {-9, -17}}}),
             k, k, {cx, cy - (k == 4 ? 44 : 0)});
      }
      if (k >= 5 && k <= 16) {
        // The air circles the low against the clock.
        double r = 70 + (k >= 8 && k <= 15 ? 20 : 0);
        show(build, "circulation",
             [r] {
               auto sh = std::make_shared<Shape>();
               constexpr double kPi = 3.14159265358979323846;
               for (int a = 0; a < 4; ++a) {
                 double from = kPi / 2 * a + 0.3;
                 double to = from + 1.0;
                 for (int j = 0; j < 6; ++j) {
                   double u = from + (to - from) * j / 6;
                   double v = from + (to - from) * (j + 1) / 6;
                   sh->line(r * std::cos(u), -r * std::sin(u), r * std::cos(v), -r * std::sin(v), stroke(kGrey, 2));
                 }
                 double ex = r * std::cos(to), ey = -r * std::sin(to);
                 double tx = -std::sin(to), ty = -std::cos(to);
                 sh->polygon({{ex + tx * 8, ey + ty * 8}, {ex - ty * 5, ey + tx * 5}, {ex + ty * 5, ey - tx * 5}},
                             fill(kGrey));
               }
               return sh;
             },
             k, k, {cx, cy});
      }
      if (k >= 6 && k <= 17) {
        show(build, "warmFront", labelArt("Warmfront", 14, kWarm, true), k, k, {590, 300});
        show(build, "coldFront", labelArt("Kaltfront", 14, kCold, true), k, k, {210, 446});
      }
      if (k >= 7 && k <= 11) show(build, "sector", labelArt("Warmsektor", 14, kWarm, true), k, k, {420, 400});
      if (k >= 12 && k <= 17) show(build, "occlusion", labelArt("Okklusion", 14, 0x7B3FA0, true), k, k, {430, 236});
      if (k == 9) {
        for (int j = 0; j < 3; ++j) show(build, "wind", arrowArt(50, -30, kInk, 3), k, k, {430.0 + 40 * j, 350.0 + 20 * j});
      }
    }
  });

  addClip(library, "6210_Zyklone", 30, [](ClipData& z) {
    z.stopAt(1);
    z.stopAt(30);
    z.place("aufbau", "6210_Aufbau", 1, 30, 0, 0);
  });

  addClip(library, "6210", 101, [](ClipData& page) {
    page.place("zyklone", "6210_Zyklone", 1, 101, 140, 150);
    // The last step: the next wave grows on the polar front farther west.
    show(page, "nextWave",
         [] {
           auto sh = std::make_shared<Shape>();
           sh->line(0, 20, 60, 20, stroke(kInk, 4));
           sh->line(60, 20, 95, 0, stroke(kInk, 4));
           sh->line(95, 0, 130, 20, stroke(kInk, 4));
           sh->line(130, 20, 200, 20, stroke(kInk, 4));
           return std::static_pointer_cast<DisplayObject>(sh);
         },
         101, 101, {120, 400});
    show(page, "nextWaveName", labelArt("neue Welle", 14, kInk, true), 101, 101, {170, 430});
    std::vector<int> frames;
    for (int k = 1; k <= 20; ++k) frames.push_back(1 + 5 * k);
    steps(page, frames, lessonParagraphs("6210", 20));
  });
  addPagePart("6210", part("animation", "6210"));
}

}  // namespace

// The groups share no clips, but inside each one the inner clips are registered ahead of the pages
// that place them.
void registerCycloneArt(Library& library) {
  registerAirMasses(library);
  registerSeaAndLand(library);
  registerLifeOfALow(library);
}

}  // namespace artwork::lesson
