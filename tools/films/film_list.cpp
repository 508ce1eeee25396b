// The twelve films: the gallery's six short films on the first page and the
// introduction of each chapter, whose title the course's menu shows.
#include "films/film_scenes.h"
#include "films/scene_kit.h"

namespace films {

namespace {

// Binds a scene function and its cut into the two-argument Scene that a Film stores. Both are
// captured by value, since the closure outlives this call.
Scene cut(void (*scene)(platform::Container&, double, Cut), Cut which) {
  return [scene, which](platform::Container& root, double t) {
    // Must be a named local: it holds the text setting until the scene returns, then puts the
    // earlier one back. An unnamed temporary would end before the scene draws.
    GalleryText readable(which == Cut::Gallery);
    scene(root, t, which);
  };
}

}  // namespace

// Built on the first call and kept, so pointers to its elements stay valid. The order matters:
// main compares the names with wk::courseFilms() and stops on a difference.
const std::vector<Film>& filmList() {
  static const std::vector<Film> films = {
      {"1002", "Die Stockwerke der Luft", "air", cut(atmosphereScene, Cut::Gallery)},
      {"1003", "Die Sonne w\u00e4rmt den Boden", "warmth", cut(sunScene, Cut::Gallery)},
      {"1004", "Vom Quellw\u00f6lkchen zum Gewitter", "storm", cut(stormScene, Cut::Gallery)},
      {"1005", "Vom Hoch zum Tief", "wind", cut(windScene, Cut::Gallery)},
      {"1006", "Warmfront und Kaltfront", "fronts", cut(frontsScene, Cut::Gallery)},
      {"1007", "Eine Wetterkarte entsteht", "map", cut(weatherMapScene, Cut::Gallery)},
      {"2000", "Die Lufth\u00fclle der Erde", "air", cut(atmosphereScene, Cut::Chapter)},
      {"3000", "Die Sonne, der Motor des Wetters", "warmth", cut(sunScene, Cut::Chapter)},
      {"4000", "Der Kreislauf des Wassers", "water", cut(stormScene, Cut::Chapter)},
      {"5000", "Wenn der Wind weht", "wind", cut(windScene, Cut::Chapter)},
      {"6000", "Wetter zwischen Atlantik und Festland", "fronts", cut(frontsScene, Cut::Chapter)},
      {"7000", "Vom Messwert zur Wetterkarte", "map", cut(weatherMapScene, Cut::Chapter)},
  };
  return films;
}

}  // namespace films
