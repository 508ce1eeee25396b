// The atmosphere's layers: a probe climbs from the ground to 100 km and
// draws the temperature as it goes; each layer is named as it is reached.
#include <cmath>
#include <string>
#include <vector>

#include "films/film_scenes.h"
#include "films/scene_kit.h"

namespace films {

namespace {

// With 3.8 pixels to the kilometre, 11 km lies at y 398.2 and 100 km at y 60; the picture's upper
// edge is at about 115.8 km.
constexpr double kGroundY = 440;
constexpr double kPxPerKm = 3.8;
double heightY(double km) { return kGroundY - km * kPxPerKm; }
// −100 °C on the left of the curve's room, +20 °C on the right.
double tempX(double celsius) { return 240 + (celsius + 100) * (380.0 / 120.0); }

// The mean temperature over Central Europe by height.
struct Level {
  double km;
  double celsius;
};
// Heights must rise strictly from entry to entry, because temperatureAt takes the first entry at
// or above the height and divides by the distance to the one before.
constexpr Level kProfile[] = {{0, 15},  {11, -56}, {20, -56}, {32, -44},
                              {50, -2}, {52, -2},  {85, -88}, {100, -75}};

// Interpolates linearly between neighbouring entries: 5.5 km is halfway from 15 to -56 degrees, so
// -20.5. Above the last entry its value is held.
double temperatureAt(double km) {
  for (std::size_t i = 1; i < std::size(kProfile); ++i) {
    if (km <= kProfile[i].km) {
      const Level& a = kProfile[i - 1];
      const Level& b = kProfile[i];
      return a.celsius + (b.celsius - a.celsius) * (km - a.km) / (b.km - a.km);
    }
  }
  return kProfile[std::size(kProfile) - 1].celsius;
}

struct Layer {
  const char* name;
  double fromKm;
  double toKm;
  Rgb colour;
  Rgb ink;
};
// Listed from the ground up, each layer starting where the one below ends, so that the sky has no
// gaps.
constexpr Layer kLayers[] = {{"Troposph\u00e4re", 0, 11, 0xA9CDEE, 0x1F2A36},
                             {"Stratosph\u00e4re", 11, 50, 0x5C8CC7, 0xFFFFFF},
                             {"Mesosph\u00e4re", 50, 85, 0x2D4F84, 0xFFFFFF},
                             {"Thermosph\u00e4re", 85, 120, 0x1B2B4B, 0xFFFFFF}};

std::string degrees(double celsius) {
  // Rounded before the sign is chosen, so -0.4 reads as 0 without a minus sign.
  long rounded = std::lround(celsius);
  return (rounded < 0 ? "\u2212" : "") + std::to_string(std::labs(rounded)) + "\u00a0\u00b0C";
}

void drawSky(Container& root, double t) {
  for (const Layer& layer : kLayers) {
    // The top layer's 120 km would lie at y -16, so it is cut at the picture's edge.
    double top = std::max(0.0, heightY(layer.toKm));
    addShape(root)->rect(0, top, kWidth, heightY(layer.fromKm) - top, platform::fill(layer.colour));
  }
  auto lines = addShape(root);
  for (double km : {11.0, 50.0, 85.0}) {
    for (double x = 0; x < kWidth; x += 14) lines->line(x, heightY(km), x + 7, heightY(km), platform::stroke(0xFFFFFF, 1, 0.5));
    auto mark = addText(root, std::to_string(static_cast<int>(km)) + "\u00a0km", 13, 0xFFFFFF, 0, 0, false,
                        Align::Left, 0.8);
    // Set to the right only now, because the width is known once the field exists with its final
    // text size.
    mark->x = kWidth - 10 - mark->textWidth();
    mark->y = heightY(km) - 4 - mark->textHeight();
  }
  // The ozone layer lies in the stratosphere, most of it 20 to 30 km up.
  auto ozone = addShape(root);
  ozone->rect(0, heightY(30), kWidth, 10 * kPxPerKm, platform::fill(0x8FB7E0, 0.35));
  addText(root, "Ozonschicht", 14, 0xE8F1FA, 200, heightY(26.5), false, Align::Left, 0.9);

  // Polar light high in the thermosphere: soft curtains that wave slowly.
  auto aurora = addShape(root);
  // Each curtain is one polygon: its upper edge from left to right, then its lower edge back. The
  // upper edge stays above y 11 or on it and the lower at y 25 or below, so the waves never cross.
  for (int band = 0; band < 3; ++band) {
    std::vector<Point> curtain;
    const int steps = 32;
    for (int i = 0; i <= steps; ++i) {
      double x = kWidth * i / steps;
      curtain.push_back({x, 6 + 5 * std::sin(x / 70 + t * 0.8 + band * 2.1)});
    }
    for (int i = steps; i >= 0; --i) {
      double x = kWidth * i / steps;
      curtain.push_back({x, 34 + band * 6 + 9 * std::sin(x / 45 - t * 0.6 + band * 1.3)});
    }
    aurora->polygon(curtain, platform::fill(band == 1 ? 0x7CF2B0 : 0x4FD88A, 0.13));
  }
  // Meteors burn up in the mesosphere.
  for (double start : {3.2, 6.6, 8.7}) {
    // Each meteor lives 0.7 seconds and is skipped at both ends of its phase. It falls from 95 km
    // (y 79) towards y 129, about 82 km, fading as it goes.
    double u = phase(t, start, start + 0.7);
    if (u <= 0 || u >= 1) continue;
    double x0 = 80 + start * 50;
    double y0 = heightY(95);
    Point head{x0 + 90 * u, y0 + 50 * u};
    auto streak = addShape(root);
    streak->line(head.x - 46, head.y - 26, head.x, head.y, platform::stroke(0xFFF3C4, 2, 0.8 * (1 - u)));
    streak->ellipse(head.x, head.y, 2.5, 2.5, platform::fill(0xFFFFFF, 1 - u));
  }
}

void drawWeather(Container& root, double t) {
  // All weather stays below the tropopause: the thunderstorm's anvil spreads
  // out under it.
  stormCloud(root, 215, heightY(1.2), heightY(11), 44, 130, 0.35);
  for (int i = 0; i < 5; ++i) {
    // Wraps over 700 pixels, from -30 to 670, so a cloud 34 wide is wholly outside the picture
    // when it jumps from the right edge back to the left.
    double x = std::fmod(330 + i * 130 + t * 6, kWidth + 60) - 30;
    heapCloud(root, x, heightY(1.2), 34, 10, 0.1);
  }
  // An airliner cruising near the top of the troposphere, with its trail.
  double px = -40 + (t - 1.0) * 62;
  double py = heightY(10.2);
  auto plane = addShape(root);
  plane->line(px - 120, py, px - 12, py, platform::stroke(0xFFFFFF, 2.5, 0.8));
  plane->ellipse(px, py, 11, 2.6, platform::fill(0x394653));
  plane->polygon({{px - 2, py}, {px - 8, py - 7}, {px - 4, py - 7}, {px + 4, py}}, platform::fill(0x394653));
  plane->polygon({{px - 11, py}, {px - 14, py - 5}, {px - 9, py}}, platform::fill(0x394653));

  // The ground with hills; the highest mountains reach about 9 km.
  auto ground = addShape(root);
  // Painted after the clouds, so those drifting past go behind the mountain. Heights are to the
  // scale of the layers, widths are not.
  ground->polygon({{380, kGroundY}, {455, heightY(5)}, {480, heightY(8.8)}, {505, heightY(6)}, {540, heightY(7.5)},
                   {600, kGroundY}},
                  platform::fill(0x8E8A7E));
  ground->polygon({{465, heightY(6.8)}, {480, heightY(8.8)}, {495, heightY(7)}}, platform::fill(0xFFFFFF));
  ground->rect(0, kGroundY, kWidth, kHeight - kGroundY, platform::fill(0x6E8F43));
}

void drawProfile(Container& root, double t) {
  auto grid = addShape(root);
  for (double c : {-80.0, -40.0, 0.0}) {
    grid->line(tempX(c), heightY(100), tempX(c), kGroundY, platform::stroke(0xFFFFFF, 1, 0.25));
    addText(root, degrees(c), 13, 0xFFFFFF, tempX(c), kGroundY + 12, false, Align::Centre);
  }
  addText(root, "Temperatur", 13, 0xFFFFFF, 18, kGroundY + 12, true);

  // The height climbed so far, which drives the curve, the probe and the layer names alike. The
  // climb runs from 1.5 to 8.2 seconds and passes 50 km at 4.85.
  double reached = 100 * ease(phase(t, kSceneStart, 8.2));
  auto curve = addShape(root);
  double step = 0.5;
  for (double km = 0; km < reached; km += step) {
    // The last piece is cut at the height reached, so the curve ends exactly at the probe instead
    // of jumping ahead by up to half a kilometre.
    double next = std::min(reached, km + step);
    curve->line(tempX(temperatureAt(km)), heightY(km), tempX(temperatureAt(next)), heightY(next),
                platform::stroke(0xE0452B, 3.5));
  }
  Point probe{tempX(temperatureAt(reached)), heightY(reached)};
  curve->ellipse(probe.x, probe.y, 6, 6, platform::fill(0xFFD23F), platform::stroke(0xFFFFFF, 1.5));
  // The readout ends shortly after the climb. At 100 km it stands at y 36, within the 48 pixels of
  // the caption band that fades in from 8.4 seconds.
  if (t < 8.6) {
    std::string readout = std::to_string(static_cast<int>(reached)) + "\u00a0km: " + degrees(temperatureAt(reached));
    // Left of the probe near the ground, where the curve runs to the edge.
    double x = probe.x > 480 ? probe.x - 140 : probe.x + 12;
    addText(root, readout, 14, 0xFFFFFF, x, probe.y - 24, true);
  }

  for (const Layer& layer : kLayers) {
    // Fades with height, not time: the stratosphere's name appears between 11 and 15 km, however
    // fast the probe climbs there.
    double shown = ease(phase(reached, layer.fromKm, layer.fromKm + 4));
    if (reached <= layer.fromKm) continue;
    double mid = heightY(std::min(layer.toKm, 100.0)) / 2 + heightY(layer.fromKm) / 2;
    // The lowest and highest layers have heights of their own; the others are centred, the
    // stratosphere at y 312. The comparisons rely on the exact 0 and 85 in kLayers, so changing
    // those moves the names.
    double y = layer.fromKm == 0 ? heightY(7.5) : layer.fromKm == 85 ? heightY(92) : mid - 12;
    addText(root, layer.name, 20, layer.ink, 16, y, true, Align::Left, shown);
  }
}

}  // namespace

// The order matters: the weather paints the ground from y 440 down and the profile writes its
// temperature labels on it. The caption goes to the upper edge, as those labels occupy the lower
// one.
void atmosphereScene(Container& root, double t, Cut cut) {
  drawSky(root, t);
  drawWeather(root, t);
  drawProfile(root, t);
  topCaption(root,
          cut == Cut::Chapter ? "Fast alles Wetter spielt sich in der Troposph\u00e4re ab."
                              : "Vier Stockwerke: nach oben wird es nicht immer k\u00e4lter.",
          ease(phase(t, 8.4, 9.0)));
}

}  // namespace films
