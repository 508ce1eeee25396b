// The pages on air masses, the polar front and the life of a low.
#include "artwork/art_helpers.h"
#include "artwork/artwork.h"
#include "artwork/lesson_art_kit.h"
#include "artwork/lesson_art_parts.h"
#include "artwork/page_parts.h"
#include "platform/library.h"

namespace artwork::lesson {

using namespace platform;

namespace {

void registerAirMasses(Library& library) {
  // Three patches each; the third one shows in the season of its air.
  addClip(library, "6100_Kaltluft", 1, [](ClipData& cold) {
    const Point coldAt[] = {{40, 0}, {200, 10}, {120, 70}};
    for (int i = 0; i < 3; ++i) {
      show(cold, "kalt" + std::to_string(i + 1), panelArt(140, 56, kCold, "Kaltluft", 14, 0xFFFFFF, 0.55), 1, 1,
           coldAt[i]);
    }
  });
  addClip(library, "6100_Warmluft", 1, [](ClipData& warm) {
    const Point warmAt[] = {{40, 70}, {200, 60}, {120, 0}};
    for (int i = 0; i < 3; ++i) {
      show(warm, "warm" + std::to_string(i + 1), panelArt(140, 56, kWarm, "Warmluft", 14, 0xFFFFFF, 0.55), 1, 1,
           warmAt[i]);
    }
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
        {"_4", 16, "Eine Welle entsteht", 25},
        {"_5", 21, "Aus der Welle wird ein Tief", 40},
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
    show(page, "map", panelArt(760, 480, 0xEEF3E8, ""), 1, 65, {130, 150});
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
    show(year, "map", panelArt(760, 480, 0xEEF3E8, ""), 1, 20, {130, 150});
    show(year, "north", labelArt("Norden \u2191", 14, kGrey, true), 1, 20, {860, 160});
    year.place("zyklone", "6100_Zyklone", 1, 20, 270, 230);
    steps(year, {6, 11, 16},
          {"Sommer: Die Polarfront liegt weit im Norden.", "Winter: Die Polarfront liegt weit im S\u00fcden.",
           "Dazwischen wandert sie zur\u00fcck an ihren Platz."});
  });
  addPagePart("6105", part("animation", "6105"));
}

void registerSeaAndLand(Library& library) {
  addClip(library, "6125_Insel", 100, [](ClipData& island) {
    const char* states[] = {"Morgens sind Meer und Insel gleich warm.", "Die Insel erw\u00e4rmt sich schneller.",
                            "\u00dcber der Insel steigt Luft auf.",     "Eine Quellwolke w\u00e4chst.",
                            "Am Nachmittag gibt es einen Schauer.",     "Abends k\u00fchlt die Insel ab."};
    const int stops[] = {1, 20, 40, 60, 80, 100};
    for (int f : stops) island.stopAt(f);
    show(island, "sea", rectArt(800, 60, kSea), 1, 100, {0, 300});
    show(island, "land", rectArt(260, 40, kGround), 1, 100, {270, 280});
    show(island, "seaName", labelArt("Meer", 14, 0xFFFFFF, true), 1, 100, {60, 330});
    show(island, "landName", labelArt("Insel", 14, 0xFFFFFF, true), 1, 100, {378, 290});
    for (int i = 0; i < 6; ++i) {
      int last = i < 5 ? stops[i + 1] - 1 : 100;
      show(island, "state", labelArt(states[i], 16, kInk, true), stops[i], last, {0, 0});
    }
    show(island, "warmth", panelArt(260, 30, kWarm, "warm", 13, 0xFFFFFF, 0.4), 20, 99, {270, 246});
    show(island, "rise", arrowArt(0, -120, kWarm, 5), 40, 99, {400, 240});
    show(island, "cloud", cloudArt(200, 110), 60, 99, {300, 60});
    show(island, "shower", lineArt(-20, 80, kRain, 3), 80, 99, {380, 170});
    show(island, "shower", lineArt(-20, 80, kRain, 3), 80, 99, {420, 170});
    show(island, "cool", panelArt(260, 30, kCold, "k\u00fchl", 13, 0xFFFFFF, 0.4), 100, 100, {270, 246});
  });

  addClip(library, "6125", 61, [](ClipData& page) {
    page.place("island", "6125_Insel", 1, 61, 110, 200);
    steps(page, {6, 11, 16, 21, 26, 31, 36, 41, 46, 51, 56, 61},
          {"Meer und Festland erw\u00e4rmen sich verschieden.", "Am Morgen sind beide etwa gleich warm.",
           "Das Land erw\u00e4rmt sich in der Sonne rasch.", "Die Luft dar\u00fcber steigt auf.",
           "Vom Meer str\u00f6mt k\u00fchlere Luft nach.", "Die aufsteigende Luft bildet Wolken.",
           "Das Meer speichert die W\u00e4rme lange.", "Am Nachmittag kommt es zu Schauern.",
           "Im Sommer ist das Meer k\u00fchler als das Land.", "Im Winter ist es w\u00e4rmer.",
           "Deshalb sind K\u00fcsten mild, das Landesinnere hat gr\u00f6\u00dfere Gegens\u00e4tze.",
           "Am Abend k\u00fchlt das Land wieder ab."});
  });
  addPagePart("6125", part("animation", "6125"));
}

void registerLifeOfALow(Library& library) {
  addClip(library, "6210_Aufbau", 18, [](ClipData& build) {
    const char* stages[] = {"Ruhige Polarfront",
                            "Warme und kalte Luft grenzen aneinander",
                            "Eine Welle bildet sich",
                            "Die Welle w\u00e4chst",
                            "Der Luftdruck f\u00e4llt",
                            "Ein Tief entsteht",
                            "Warmfront und Kaltfront bilden sich",
                            "Zwischen ihnen liegt der Warmsektor",
                            "Das Tief zieht nach Osten",
                            "Die Kaltfront ist schneller als die Warmfront",
                            "Die Kaltfront holt die Warmfront ein",
                            "Die Okklusion beginnt",
                            "Die Fronten verschmelzen",
                            "Die Okklusion w\u00e4chst",
                            "Die warme Luft wird vom Boden abgehoben",
                            "Das Tief f\u00fcllt sich auf",
                            "Das Tief l\u00f6st sich auf",
                            "Zur\u00fcck bleibt ruhige Luft"};
    show(build, "track", rectArt(720, 10, kBand), 1, 18, {0, 32});
    for (int k = 1; k <= 18; ++k) {
      build.label("_" + std::to_string(k), k);
      build.stopAt(k);
      show(build, "stage", labelArt("Phase " + std::to_string(k) + ": " + stages[k - 1], 17, kInk, true), k, k, {0, 0});
      show(build, "progress", rectArt(40.0 * k, 10, kAccent), k, k, {0, 32});
      // The fronts around the low's centre, as far as the stage has come.
      show(build, "fronts",
           [k] {
             auto sh = std::make_shared<Shape>();
             const double cx = 360;
             const double cy = 260;
             if (k <= 2 || k >= 17) {
               if (k <= 2) sh->line(100, cy, 620, cy, stroke(kInk, 4));
             } else if (k <= 6) {
               double crest = 12.0 * (k - 2);
               sh->line(100, cy, cx, cy - crest, stroke(kInk, 4));
               sh->line(cx, cy - crest, 620, cy, stroke(kInk, 4));
             } else {
               double occluded = k >= 12 ? 12.0 * (k - 11) : 0;
               double ox = cx + occluded;
               double oy = cy + occluded * 0.6;
               if (occluded > 0) sh->line(cx, cy, ox, oy, stroke(0x7B3FA0, 5));
               sh->line(ox, oy, 600, 330, stroke(kWarm, 4));
               sh->line(ox, oy, 320, 440, stroke(kCold, 4));
             }
             return sh;
           },
           k, k, {0, 0});
      if (k >= 7 && k <= 16) {
        show(build, "warmFront", labelArt("Warmfront", 14, kWarm, true), k, k, {600, 336});
        show(build, "coldFront", labelArt("Kaltfront", 14, kCold, true), k, k, {250, 446});
      }
      if (k >= 12 && k <= 16) show(build, "occlusion", labelArt("Okklusion", 14, 0x7B3FA0, true), k, k, {410, 236});
    }
  });

  addClip(library, "6210_Zyklone", 30, [](ClipData& z) {
    z.stopAt(1);
    z.stopAt(30);
    for (int f = 1; f <= 30; f += 3) {
      double r = 20 + 4 * f;
      show(z, "low", group({{dotArt(r, 0xDCE6F2), {0, 0}}, {labelArt("T", 28, kWarm, true), {-9, -56}}}), f,
           std::min(30, f + 2), {360, 260});
    }
    z.place("aufbau", "6210_Aufbau", 1, 30, 0, 0);
  });

  addClip(library, "6210", 101, [](ClipData& page) {
    page.place("zyklone", "6210_Zyklone", 1, 101, 140, 150);
    std::vector<int> frames;
    std::vector<std::string> captions(20);
    for (int k = 1; k <= 20; ++k) frames.push_back(1 + 5 * k);
    // The middle steps are named by the stage the cyclone shows.
    captions[0] = "Ein Tief hat einen Lebenslauf.";
    captions[1] = "Es entsteht, w\u00e4chst und vergeht.";
    captions[18] = "Ein Tief lebt nur wenige Tage.";
    captions[19] = "Schon entsteht an der Polarfront das n\u00e4chste.";
    steps(page, frames, captions);
  });
  addPagePart("6210", part("animation", "6210"));
}

}  // namespace

void registerCycloneArt(Library& library) {
  registerAirMasses(library);
  registerSeaAndLand(library);
  registerLifeOfALow(library);
}

}  // namespace artwork::lesson
