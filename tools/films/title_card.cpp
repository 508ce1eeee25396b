// The title card that opens every film, and the frame that lays it over
// the film's scene as it fades.
#include <cmath>

#include "films/film_scenes.h"
#include "films/scene_kit.h"

namespace films {

using namespace platform;

namespace {

void drawTitleCard(Container& card, const std::string& title, double t) {
  gradient(card, 0, 0, kWidth, kHeight, 0x143050, 0x2F6090);
  // A sun behind a cloud, the course's sign; the sun turns slowly.
  auto emblem = addShape(card);
  Point sun{kWidth / 2 - 18, 118};
  for (int i = 0; i < 12; ++i) {
    double a = i * M_PI / 6 + t * 0.4;
    emblem->line(sun.x + 30 * std::cos(a), sun.y + 30 * std::sin(a), sun.x + 42 * std::cos(a),
                 sun.y + 42 * std::sin(a), stroke(0xF2B705, 4));
  }
  emblem->ellipse(sun.x, sun.y, 24, 24, fill(0xF2B705));
  heapCloud(card, kWidth / 2 + 18, 160, 96, 44, 0.0);

  addText(card, "Wetterkurs", 18, 0xF2C94C, kWidth / 2, 196, true, Align::Centre);
  TextFormat format;
  format.font = "Roboto";
  format.size = 38;
  format.color = 0xFFFFFF;
  format.bold = true;
  auto heading = std::make_shared<TextField>(title, format, TextField::Size::Fixed, 580, 130);
  heading->setWordWrap(true);
  heading->align = TextField::Align::Center;
  heading->x = (kWidth - 580) / 2;
  double used = heading->lineHeight() * static_cast<double>(heading->lines().size());
  heading->y = 232 + (110 - used) / 2;
  card.addChild(heading);
  addShape(card)->rect(kWidth / 2 - 60, 360, 120, 3, fill(0xF2C94C));
}

}  // namespace

void drawFilmFrame(Container& root, const Film& film, double t) {
  film.scene(root, t);
  double shown = 1 - ease(phase(t, kTitleEnd, kSceneStart));
  if (shown <= 0) return;
  auto card = std::make_shared<Container>();
  card->alpha = shown;
  drawTitleCard(*card, film.title, t);
  root.addChild(card);
}

}  // namespace films
