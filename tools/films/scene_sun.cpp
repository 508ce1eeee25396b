// The sun heats the ground, not the air: the dry field warms most, the air
// above it warms, rises as a bubble, cools and makes a heap cloud where it
// reaches its condensation level; round about, cooler air sinks.
#include <cmath>
#include <string>

#include "films/film_scenes.h"
#include "films/scene_kit.h"

namespace films {

using namespace platform;

namespace {

constexpr double kHorizon = 360;
constexpr double kCloudBase = 178;
constexpr double kFieldLeft = 190;
constexpr double kFieldRight = 450;
constexpr double kFieldMiddle = (kFieldLeft + kFieldRight) / 2;
constexpr Point kSun{92, 104};

void drawLand(Container& root, double warmth) {
  auto land = addShape(root);
  land->rect(0, kHorizon, kWidth, kHeight - kHorizon, fill(0x7A9A4A));
  // A lake, which warms slowly.
  land->polygon({{0, kHorizon + 14}, {150, kHorizon + 8}, {185, kHorizon + 40}, {150, kHorizon + 84}, {0, kHorizon + 96}},
                fill(0x5F9FD3));
  for (int i = 0; i < 3; ++i) land->line(30 + i * 38, kHorizon + 40 + i * 14, 70 + i * 38, kHorizon + 40 + i * 14, stroke(0xBFE0F5, 2));
  // The dry field warms fastest.
  Rgb soil = mixColour(0xC7A15E, 0xCF8A4E, warmth);
  land->polygon({{kFieldLeft, kHorizon}, {kFieldRight, kHorizon}, {kFieldRight + 40, kHeight}, {kFieldLeft - 30, kHeight}},
                fill(soil));
  for (int i = 1; i < 6; ++i) {
    double x = kFieldLeft + i * (kFieldRight - kFieldLeft) / 6;
    land->line(x, kHorizon, x + (x - kFieldMiddle) * 0.25, kHeight, stroke(mixColour(soil, 0x8A5A2B, 0.4), 2));
  }
  // A wood on the right.
  for (int i = 0; i < 7; ++i) {
    double x = 478 + i * 24;
    double y = kHorizon + 26 + (i % 2) * 22;
    land->rect(x - 2, y, 4, 14, fill(0x5B4630));
    land->ellipse(x, y - 8, 12, 16, fill(i % 2 ? 0x3E6B35 : 0x4B7A3A));
  }
}

void drawSun(Container& root, double t) {
  auto sun = addShape(root);
  for (int i = 0; i < 12; ++i) {
    double a = i * M_PI / 6 + t * 0.15;
    double reach = 48 + 4 * std::sin(t * 3 + i);
    sun->line(kSun.x + 38 * std::cos(a), kSun.y + 38 * std::sin(a), kSun.x + reach * std::cos(a),
              kSun.y + reach * std::sin(a), stroke(0xF2B705, 4));
  }
  sun->ellipse(kSun.x, kSun.y, 32, 32, fill(0xF7C531), stroke(0xF2B705, 2));
}

// Sunbeams run to the ground in moving dashes once they have arrived.
void drawBeams(Container& root, double t) {
  auto beams = addShape(root);
  const double targets[] = {100, 240, 320, 400, 520};
  for (std::size_t i = 0; i < std::size(targets); ++i) {
    Point end{targets[i], kHorizon + 18};
    double reach = ease(phase(t, kSceneStart + 0.1 * i, 2.6 + 0.1 * i));
    double dx = end.x - kSun.x;
    double dy = end.y - kSun.y;
    double len = std::hypot(dx, dy);
    double from = 44;
    double dash = 12;
    double offset = std::fmod(t * 60, 2 * dash);
    for (double d = from + offset - 2 * dash; d < len * reach; d += 2 * dash) {
      double a = std::max(d, from);
      double b = std::min(d + dash, len * reach);
      if (b <= a) continue;
      beams->line(kSun.x + dx * a / len, kSun.y + dy * a / len, kSun.x + dx * b / len, kSun.y + dy * b / len,
                  stroke(0xF2C230, 3, 0.85));
    }
  }
}

void drawThermometer(Container& root, double warmth) {
  const double x = 462;
  const double top = 262;
  const double bottom = 352;
  auto th = addShape(root);
  th->rect(x - 6, top, 12, bottom - top, fill(0xFFFFFF), stroke(0x6B7C8F, 1.5));
  th->ellipse(x, bottom + 6, 10, 10, fill(0xD9412B), stroke(0x6B7C8F, 1.5));
  double level = bottom - (bottom - top) * (0.35 + 0.45 * warmth);
  th->rect(x - 3, level, 6, bottom - level + 4, fill(0xD9412B));
  long celsius = std::lround(17 + 11 * warmth);
  addText(root, std::to_string(celsius) + "\u00a0\u00b0C", 18, 0x1F2A36, x + 16, level - 12, true);
}

void drawRisingAir(Container& root, double t) {
  // The bubble gathers over the field, lifts off and cools as it rises.
  double gather = ease(phase(t, 2.6, 4.2));
  double rise = ease(phase(t, 4.2, 7.6));
  if (gather > 0) {
    double y = kHorizon - 30 - rise * (kHorizon - 30 - kCloudBase - 40);
    double rx = 36 + 34 * gather + 10 * rise;
    double ry = 22 + 16 * gather;
    Rgb warmAir = mixColour(0xF08A3C, 0xF5C089, rise);
    double fade = 1 - ease(phase(t, 7.4, 8.4));
    auto bubble = addShape(root);
    bubble->ellipse(kFieldMiddle, y, rx, ry, fill(warmAir, 0.42 * fade), stroke(0xE06A2B, 2, 0.6 * fade));
    arrow(*bubble, {kFieldMiddle, y + ry * 0.5}, {kFieldMiddle, y - ry * 0.6}, 0xC8432B, 4, fade);
  }
  // Shimmer over the warm field.
  auto shimmer = addShape(root);
  for (int i = 0; i < 6; ++i) {
    double x0 = kFieldLeft + 30 + i * 40;
    double lift = std::fmod(t * 22 + i * 13, 40);
    double a = 0.5 * ease(phase(t, 2.0, 3.0)) * (1 - lift / 40);
    for (int k = 0; k < 4; ++k) {
      double y = kHorizon - 6 - lift - k * 6;
      shimmer->line(x0 + 4 * std::sin(k + t * 4), y, x0 + 4 * std::sin(k + 1 + t * 4), y - 6, stroke(0xE8743B, 2, a));
    }
  }
  // Around the rising air, cooler air sinks.
  double sinking = ease(phase(t, 5.0, 6.0));
  if (sinking > 0) {
    auto down = addShape(root);
    for (double x : {120.0, 560.0}) {
      double drift = std::fmod(t * 18, 30);
      arrow(*down, {x, 190 + drift}, {x, 270 + drift}, 0x2F6DB5, 4, sinking);
    }
  }
}

void drawCumulus(Container& root, double t) {
  double grow = ease(phase(t, 7.0, 9.6));
  if (grow <= 0) return;
  heapCloud(root, kFieldMiddle, kCloudBase, 60 + 150 * grow, 20 + 90 * grow, 0.05, std::min(1.0, grow * 3));
}

// The chapter's film shows the whole circulation the warm field drives: near
// the ground cooler air flows from the lake to the field, aloft it returns.
void drawCirculation(Container& root, double t) {
  double shown = ease(phase(t, 6.0, 7.0));
  if (shown <= 0) return;
  auto loop = addShape(root);
  double drift = std::fmod(t * 30, 40);
  arrow(*loop, {70 + drift, kHorizon - 14}, {150 + drift, kHorizon - 14}, 0x2F6DB5, 4, shown);
  arrow(*loop, {kFieldMiddle - 70 - drift, kCloudBase + 30}, {kFieldMiddle - 150 - drift, kCloudBase + 30}, 0x6B7C8F, 4,
        shown);
}

}  // namespace

void sunScene(Container& root, double t, Cut cut) {
  gradient(root, 0, 0, kWidth, kHorizon, 0x6FAFE3, 0xD4EAF7);
  double warmth = ease(phase(t, 1.8, 7.0));
  drawSun(root, t);
  drawLand(root, warmth);
  drawBeams(root, t);
  drawThermometer(root, warmth);
  if (cut == Cut::Chapter) drawCirculation(root, t);
  drawRisingAir(root, t);
  drawCumulus(root, t);
  topCaption(root,
             cut == Cut::Chapter ? "Die Sonne heizt den Boden, der Boden die Luft." : "Warme Luft steigt auf und bildet eine Wolke.",
             ease(phase(t, 8.6, 9.2)));
}

}  // namespace films
