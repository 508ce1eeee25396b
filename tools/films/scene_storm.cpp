// A heap cloud grows into a thunderstorm: its tower climbs to the
// tropopause and spreads into an anvil, rain falls, lightning strikes and
// cold air rushes out at the ground. The chapter's cut tells the water's
// round: it evaporates from the sea, rains out over the hills and flows back.
#include <cmath>

#include "films/film_scenes.h"
#include "films/scene_kit.h"

namespace films {

using namespace platform;

namespace {

constexpr double kGround = 400;
constexpr double kBase = 252;
constexpr double kTropopause = 44;
constexpr double kFlashes[] = {6.1, 7.1, 8.1};
// Long enough to be seen in a small film: full light, then a short fade.
constexpr double kFlashFull = 0.24;
constexpr double kFlashFade = 0.2;

double lightning(double t) {
  double bright = 0;
  for (double at : kFlashes) {
    if (t >= at && t < at + kFlashFull) {
      bright = 1;
    } else if (t >= at + kFlashFull && t < at + kFlashFull + kFlashFade) {
      bright = std::max(bright, 1 - (t - at - kFlashFull) / kFlashFade);
    }
  }
  return bright;
}

void drawLand(Container& root, Cut cut, double t) {
  auto land = addShape(root);
  land->polygon({{0, kGround}, {380, kGround}, {470, kGround - 40}, {560, kGround - 64}, {kWidth, kGround - 30},
                 {kWidth, kHeight}, {0, kHeight}},
                fill(0x6F8F45));
  if (cut == Cut::Chapter) {
    // The sea, and the river that brings the rain back to it.
    land->polygon({{0, kGround - 6}, {190, kGround - 6}, {215, kHeight}, {0, kHeight}}, fill(0x4F8FC9));
    for (int i = 0; i < 4; ++i) {
      double y = kGround + 10 + i * 18;
      double shift = std::fmod(t * 20 + i * 17, 40);
      land->line(20 + shift, y, 60 + shift, y, stroke(0xBFE0F5, 2));
    }
    std::vector<Point> river = {{560, kGround - 60}, {500, kGround - 20}, {420, kGround + 20}, {330, kGround + 50},
                                {200, kGround + 60}};
    for (std::size_t i = 1; i < river.size(); ++i) {
      land->line(river[i - 1].x, river[i - 1].y, river[i].x, river[i].y, stroke(0x4F8FC9, 7));
    }
    double u = std::fmod(t * 0.35, 1.0);
    std::size_t leg = std::min<std::size_t>(river.size() - 2, static_cast<std::size_t>(u * (river.size() - 1)));
    double f = u * (river.size() - 1) - leg;
    Point at{river[leg].x + (river[leg + 1].x - river[leg].x) * f, river[leg].y + (river[leg + 1].y - river[leg].y) * f};
    land->ellipse(at.x, at.y, 5, 2.5, fill(0xDDEFFB));
  } else {
    // A village for scale.
    for (int i = 0; i < 3; ++i) {
      double x = 480 + i * 34;
      double y = kGround - 46 - i * 6;
      land->rect(x, y, 22, 16, fill(0xE6D8C3), stroke(0x8C7B66, 1));
      land->polygon({{x - 3, y}, {x + 11, y - 11}, {x + 25, y}}, fill(0xB04A32));
    }
  }
}

void drawRain(Container& root, double t, double x, double w, double amount) {
  if (amount <= 0) return;
  auto rain = addShape(root);
  rain->polygon({{x - w / 2, kBase}, {x + w / 2, kBase}, {x + w / 2 + 12, kGround + 20}, {x - w / 2 - 24, kGround + 20}},
                fill(0x5A6B7E, 0.25 * amount));
  for (int i = 0; i < 46; ++i) {
    double dx = std::fmod(i * 37.0, w);
    double fall = std::fmod(t * 420 + i * 53, kGround - kBase);
    double y = kBase + fall;
    dx *= 1 + 0.15 * fall / (kGround - kBase);
    rain->line(x - w / 2 + dx, y, x - w / 2 + dx - 3, y + 14, stroke(0x3B7FC4, 2, 0.8 * amount));
  }
}

void drawBolt(Container& root, double t, double x) {
  double bright = lightning(t);
  if (bright <= 0) return;
  auto bolt = addShape(root);
  Point points[] = {{x, kBase}, {x - 14, kBase + 40}, {x + 6, kBase + 62}, {x - 10, kBase + 104}, {x + 4, kBase + 122}, {x - 8, kGround - 10}};
  for (std::size_t i = 1; i < std::size(points); ++i) {
    bolt->line(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, stroke(0xFFE14D, 6, bright));
    bolt->line(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, stroke(0xFFFFFF, 2.5, bright));
  }
}

}  // namespace

void stormScene(Container& root, double t, Cut cut) {
  bool storm = cut == Cut::Gallery;
  double dark = storm ? ease(phase(t, 3.5, 6.0)) : 0.5 * ease(phase(t, 4.0, 6.0));
  gradient(root, 0, 0, kWidth, kGround, mixColour(0x5E9FD8, 0x56616E, dark), mixColour(0xCFE6F5, 0x8E99A4, dark));

  if (storm) {
    auto line = addShape(root);
    for (double x = 0; x < kWidth; x += 14) line->line(x, kTropopause, x + 7, kTropopause, stroke(0xFFFFFF, 1, 0.6));
    // Above its line: the anvil spreads out beneath it.
    auto name = addText(root, "Tropopause, etwa 11\u00a0km", 13, 0xFFFFFF, 14, 0, false, Align::Left, 0.85);
    name->y = kTropopause - 2 - name->textHeight();
  }
  double rain = ease(phase(t, 5.3, 6.0));
  double cx = storm ? 300 : 400;
  // Behind the land, so that no rain falls through the hill.
  drawRain(root, t, cx, storm ? 180 : 150, rain);
  drawLand(root, cut, t);

  if (!storm) {
    // Water evaporates from the sea and the wind carries it inland.
    double rising = ease(phase(t, kSceneStart, 2.5)) * (1 - 0.6 * ease(phase(t, 7.0, 8.0)));
    auto vapour = addShape(root);
    for (int i = 0; i < 4; ++i) {
      double x = 30 + i * 45;
      double lift = std::fmod(t * 30 + i * 20, 80);
      for (int k = 0; k < 5; ++k) {
        double y = kGround - 14 - lift - k * 10;
        vapour->line(x + 5 * std::sin(k + t * 3), y, x + 5 * std::sin(k + 1 + t * 3), y - 10,
                     stroke(0xFFFFFF, 2.5, rising * (1 - lift / 80)));
      }
    }
    double carried = ease(phase(t, 2.5, 3.5));
    arrow(*vapour, {110, 230}, {250, 250}, 0x6B7C8F, 4, carried);
    addText(root, "Verdunstung", 16, 0x1F2A36, 20, 280, true, Align::Left, rising);
  }

  // The heap cloud grows; in a storm its tower climbs on to the tropopause
  // and spreads into an anvil.
  double grow = ease(phase(t, kSceneStart, storm ? 5.6 : 4.6));
  double top = kBase - 40 - grow * (storm ? kBase - 40 - kTropopause : 130);
  double w = 120 + 90 * grow;
  double spread = storm ? ease(phase(t, 5.3, 7.0)) : 0;
  stormCloud(root, cx, kBase, top, w, spread > 0 ? w + 220 * spread : 0, dark * 0.85);
  // Updraft inside the growing cloud.
  double updraft = ease(phase(t, 2.0, 3.0)) * (1 - ease(phase(t, 6.5, 7.5)));
  if (updraft > 0) {
    auto up = addShape(root);
    double lift = std::fmod(t * 40, 40);
    for (double dx : {-30.0, 30.0}) arrow(*up, {cx + dx, kBase - 10 - lift}, {cx + dx, kBase - 70 - lift}, 0xC8432B, 4, updraft);
  }

  if (storm) {
    // Cold air from the rain spreads out along the ground.
    double gust = ease(phase(t, 6.4, 7.2));
    if (gust > 0) {
      auto out = addShape(root);
      double d = std::fmod(t * 50, 40);
      arrow(*out, {cx - 70 - d, kGround - 10}, {cx - 140 - d, kGround - 10}, 0x2F6DB5, 4, gust);
      arrow(*out, {cx + 70 + d, kGround - 10}, {cx + 140 + d, kGround - 10}, 0x2F6DB5, 4, gust);
    }
    drawBolt(root, t, cx + 20);
    double flash = lightning(t);
    if (flash > 0) addShape(root)->rect(0, 0, kWidth, kHeight, fill(0xFFFFFF, 0.3 * flash));
  } else {
    addText(root, "Niederschlag", 16, 0x1F2A36, cx + 90, 300, true, Align::Left, rain);
    addText(root, "Abfluss", 16, 0x1F2A36, 236, kGround + 18, true, Align::Left, ease(phase(t, 6.5, 7.2)));
  }
  topCaption(root,
          storm ? "Aus einer Quellwolke wird ein Gewitter." : "Wasser verdunstet, wird zur Wolke und f\u00e4llt als Regen.",
          ease(phase(t, 8.6, 9.2)));
}

}  // namespace films
