// The atmosphere and radiation pages: the temperature profile that the pages
// of the atmosphere's layers build up together, and the sun's rays.
#include <cmath>

#include "artwork/art_helpers.h"
#include "artwork/artwork.h"
#include "artwork/lesson_art_kit.h"
#include "artwork/lesson_art_parts.h"
#include "artwork/page_parts.h"
#include "platform/library.h"

namespace artwork::lesson {

using namespace platform;

namespace {

// The diagram: height 0 … 100 km upwards, temperature −100 … +20 °C across.
constexpr double kLeft = 60;
constexpr double kBottom = 470;
double tx(double celsius) { return kLeft + (celsius + 100) * 3.2; }
double hy(double km) { return kBottom - km * 4.4; }
// The pages after 2100 let the curve play on from where the last one left
// it; each piece waits before it draws, so that it comes with the step of
// the narration that tells of it.
constexpr int kEnd = 970;

struct Segment {
  Point from;
  Point to;
  int first;
  int last;
};

void registerTemperatureDiagram(Library& library) {
  addClip(library, "Temperaturkurve", kEnd, [](ClipData& c) {
    c.stopAt(1);
    for (auto [label, frame] : {std::pair{"_7", 70}, {"_13", 620}, {"_15", 930}, {"_17", kEnd}}) {
      c.label(label, frame);
      c.stopAt(frame);
    }
    // The layers, named where they lie.
    struct Layer {
      const char* name;
      double from;
      double to;
      unsigned colour;
    };
    const Layer layers[] = {{"Troposph\u00e4re", 0, 11, 0xE6F0DA},
                            {"Stratosph\u00e4re", 11, 50, 0xDCE8F5},
                            {"Mesosph\u00e4re", 50, 85, 0xE8E2F2},
                            {"Thermosph\u00e4re", 85, 100, 0xF5E6DC}};
    for (const auto& l : layers) {
      auto& band = c.draw("layer", 1, kEnd, rectArt(384, (l.to - l.from) * 4.4, l.colour));
      band.x = kLeft;
      band.y = hy(l.to);
      show(c, "layerName", labelArt(l.name, 13, kGrey), 1, kEnd, {kLeft + 390, hy((l.from + l.to) / 2) - 8});
    }
    show(c, "yAxis", lineArt(0, -440, kInk, 2), 1, kEnd, {kLeft, kBottom});
    show(c, "xAxis", lineArt(384, 0, kInk, 2), 1, kEnd, {kLeft, kBottom});
    for (int km = 0; km <= 100; km += 20) {
      show(c, "km", labelArt(std::to_string(km), 12, kGrey), 1, kEnd, {kLeft - 30, hy(km) - 8});
    }
    for (int deg = -100; deg <= 20; deg += 40) {
      show(c, "deg", labelArt(std::to_string(deg), 12, kGrey), 1, kEnd, {tx(deg) - 10, kBottom + 6});
    }
    // Each axis is named at its own end: the height above the upright one,
    // the temperature beneath the level one.
    show(c, "heightAxis", labelArt("H\u00f6he in km", 13, kInk), 1, kEnd, {kLeft - 30, hy(100) - 26});
    show(c, "temperatureAxis", labelArt("Temperatur in \u00b0C", 13, kInk), 1, kEnd, {tx(-50), kBottom + 26});
    // The curve grows layer by layer and waits at each layer's top.
    const Segment curve[] = {
        {{tx(15), hy(0)}, {tx(-56), hy(11)}, 2, 70},      {{tx(-56), hy(11)}, {tx(-56), hy(20)}, 360, 460},
        {{tx(-56), hy(20)}, {tx(0), hy(50)}, 490, 620},   {{tx(0), hy(50)}, {tx(-90), hy(85)}, 890, 930},
        {{tx(-90), hy(85)}, {tx(-70), hy(100)}, 931, 970},
    };
    for (const auto& s : curve) {
      const int pieces = std::max(1, (s.last - s.first + 1) / 4);
      for (int i = 0; i < pieces; ++i) {
        double a = static_cast<double>(i) / pieces;
        double b = static_cast<double>(i + 1) / pieces;
        Point p{s.from.x + (s.to.x - s.from.x) * a, s.from.y + (s.to.y - s.from.y) * a};
        Point q{s.from.x + (s.to.x - s.from.x) * b, s.from.y + (s.to.y - s.from.y) * b};
        int at = s.first + (s.last - s.first) * i / pieces;
        show(c, "curve", lineArt(q.x - p.x, q.y - p.y, kWarm, 4), at, kEnd, p);
      }
    }
    // The notes stand beside the curve, clear of it.
    show(c, "tropo", boxArt("15\u00a0\u00b0C am Boden, \u221256\u00a0\u00b0C in 11\u00a0km", 13, kWarm, 156, 44, true), 70, kEnd,
         {kLeft + 6, hy(10)});
    show(c, "ozone", boxArt("Ozon erw\u00e4rmt die Luft", 13, kWarm, 136, 44, true), 620, kEnd, {kLeft + 6, hy(40)});
    show(c, "meso", labelArt("k\u00e4ltester Ort: \u221290\u00a0\u00b0C", 13, kWarm, true), 930, kEnd, {tx(-60), hy(83)});
    // The thermosphere heats up only above the diagram's top.
    show(c, "thermo", arrowArt(0, -26, kWarm, 3), kEnd, kEnd, {tx(-64), hy(100) - 4});
    show(c, "thermo", labelArt("\u00fcber 120\u00a0km: \u00fcber 1000\u00a0\u00b0C", 13, kWarm, true), kEnd, kEnd,
         {tx(-58), hy(100) - 24});
  });
}

void registerEarth(Library& library) {
  // The earth with its air: first bare, then with the air around it, then
  // with the layers named.
  addClip(library, "2100_Erde", 60, [](ClipData& c) {
    c.stopAt(1);
    c.stopAt(30);
    c.stopAt(60);
    show(c, "ground", rectArt(420, 40, kGround), 1, 60, {0, 430});
    show(c, "groundName", labelArt("Erdoberfl\u00e4che", 14, 0xFFFFFF, true), 1, 60, {150, 440});
    for (int f = 2; f <= 30; f += 2) {
      double h = 14.0 * (f - 1);
      auto& air = c.draw("air", f, f == 30 ? 60 : f + 1, rectArt(420, h, 0xBFD8EE, 0.8));
      air.y = 430 - h;
    }
    const char* names[] = {"Thermosph\u00e4re", "Mesosph\u00e4re", "Stratosph\u00e4re", "Troposph\u00e4re"};
    for (int i = 0; i < 4; ++i) {
      int from = 31 + 7 * i;
      show(c, "layer", lineArt(420, 0, kGrey, 1), from, 60, {0, 40.0 + 100 * i});
      show(c, "layerName", labelArt(names[i], 15, kInk, true), from, 60, {12, 50.0 + 100 * i});
    }
    show(c, "airName", labelArt("Die Lufth\u00fclle der Erde", 16, kAccent, true), 10, 60, {130, 8});
  });
}

void registerLayerPages(Library& library) {
  addClip(library, "2100_2125", 90, [](ClipData& first) {
    first.place("erde", "2100_Erde", 1, 90, 40, 130);
    first.place("temperatur", "Temperaturkurve", 1, 90, 440, 130);
    steps(first, {6, 11, 16, 21, 26, 31, 36},
          {"Die Erde ist von einer Lufth\u00fclle umgeben.", "Die Lufth\u00fclle besteht aus Stockwerken.",
           "Jedes Stockwerk hat seinen Namen.", "Mit der H\u00f6he \u00e4ndert sich die Temperatur.",
           "In der Troposph\u00e4re wird es nach oben k\u00e4lter.", "Hier spielt sich das Wetter ab.",
           "An der Obergrenze der Troposph\u00e4re: etwa \u221256\u00a0\u00b0C."});
  });
  addPagePart("2100", part("animation", "2100_2125"));

  struct Page {
    const char* code;
    int frames;
    std::vector<int> at;
    std::vector<std::string> captions;
  };
  static const Page pages[] = {
      {"2110",
       40,
       {6, 11, 16, 21, 26, 31, 36},
       {"Die Troposph\u00e4re reicht bis in etwa 11\u00a0km H\u00f6he.", "Sie enth\u00e4lt fast allen Wasserdampf.",
        "Hier entstehen Wolken und Niederschlag.", "Dar\u00fcber beginnt die Stratosph\u00e4re.",
        "Dort bleibt die Temperatur zuerst gleich.", "Dann steigt sie wieder an.",
        "Bis 50\u00a0km H\u00f6he wird es fast 0\u00a0\u00b0C warm."}},
      {"2115",
       25,
       {6, 11, 16, 21},
       {"In der Stratosph\u00e4re liegt die Ozonschicht.", "Ozon nimmt UV-Strahlung der Sonne auf.",
        "Dabei erw\u00e4rmt sich die Luft.", "Dar\u00fcber folgt die Mesosph\u00e4re mit bis zu \u221290\u00a0\u00b0C."}},
      {"2120",
       15,
       {6, 11},
       {"In der Thermosph\u00e4re ist die Luft sehr d\u00fcnn.",
        "Erst \u00fcber etwa 120\u00a0km wird sie sehr hei\u00df, bis \u00fcber 1000\u00a0\u00b0C."}},
      {"2125",
       15,
       {6, 11},
       {"Die Temperatur f\u00e4llt und steigt mit der H\u00f6he im Wechsel.",
        "Warm ist es, wo Strahlung aufgenommen wird."}},
  };
  for (const auto& p : pages) {
    addClip(library, p.code, p.frames, [&p](ClipData& c) {
      c.place("temperatur", "Temperaturkurve", 1, p.frames, 250, 130);
      steps(c, p.at, p.captions);
    });
    addPagePart(p.code, part("animation", p.code));
  }
}

void registerSunRays(Library& library) {
  // One ray on its way from the sun to the ground; it starts over at once.
  // Its tip ends 350 below and 350 to the right of where it starts.
  // Its last frame shows it at the way's end.
  addClip(library, "Sonnenstrahl", 97, [](ClipData& ray) {
    motion(ray, "ray", lineArt(20, 20, kSun, 4), 1, 97, {0, 0}, {330, 330}, 4);
  });

  addClip(library, "3100_Move", 151, [](ClipData& move) {
    // Side by side out of the sun, so that every ray ends on the ground
    // (its top at 560) and together they light a stretch of it.
    for (int k = 1; k <= 10; ++k) {
      move.place("shine" + std::to_string(k), "Sonnenstrahl", 1, 151, 84.0 + 12 * k, 560.0 - 350);
    }
  });

  addClip(library, "3100", 40, [](ClipData& c) {
    c.stopAt(1);
    show(c, "sun", dotArt(60, kSun), 1, 40, {140, 220});
    show(c, "sunName", labelArt("Sonne", 18, kInk, true), 1, 40, {112, 300});
    // The light's path from the sun down to the ground, which the rays run along.
    show(
        c, "beam",
        [] {
          auto s = std::make_shared<Shape>();
          s->polygon({{96, 210}, {204, 210}, {574, 560}, {446, 560}}, fill(kSun, 0.18));
          return std::static_pointer_cast<DisplayObject>(s);
        },
        1, 40, {0, 0});
    show(c, "ground", rectArt(600, 50, kGround), 1, 40, {380, 560});
    show(c, "groundName", labelArt("Erdoberfl\u00e4che", 16, 0xFFFFFF, true), 1, 40, {700, 574});
    c.place("move", "3100_Move", 1, 40, 0, 0);
    // Step 5: a cloud in the beam sends part of the light back to space.
    show(c, "cloud", cloudArt(140, 60), 26, 40, {256, 340});
    show(c, "reflected", arrowArt(90, -90, kSun, 3), 26, 40, {360, 340});
    show(c, "reflectedName", labelArt("zur\u00fcck ins All", 14, kInk, true), 26, 40, {420, 250});
    // Step 6: the ground takes the light in and warms up; step 7: it warms
    // the air above it, which rises.
    show(c, "warmGround", rectArt(180, 8, kWarm, 0.7), 31, 40, {420, 560});
    for (int i = 0; i < 3; ++i) {
      show(c, "warmAir" + std::to_string(i + 1), arrowArt(0, -70, kWarm, 3), 36, 40, {450.0 + 60 * i, 548});
    }
    steps(c, {6, 11, 16, 21, 26, 31, 36},
          {"Die Sonne strahlt Energie ab.", "Ein kleiner Teil davon erreicht die Erde.",
           "Die Strahlung braucht etwa acht Minuten bis zu uns.",
           "Sichtbares Licht, W\u00e4rme- und UV-Strahlung kommen an.", "Wolken werfen einen Teil zur\u00fcck.",
           "Der Boden nimmt die Strahlung auf und erw\u00e4rmt sich.", "Vom Boden aus wird die Luft erw\u00e4rmt."});
  });
  addPagePart("3100", part("animation", "3100"));
}

}  // namespace

void registerAtmosphereArt(Library& library) {
  registerTemperatureDiagram(library);
  registerEarth(library);
  registerLayerPages(library);
  registerSunRays(library);
}

}  // namespace artwork::lesson
