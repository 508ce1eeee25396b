#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/display_object.h"

// The course's placeholder films, drawn: a title card, then a short scene
// that fits the film's subject. Every picture is a pure function of the time
// in seconds, so any frame can be drawn alone.
namespace films {

inline constexpr double kFrameRate = 25;
// The title card stands alone until kTitleEnd and has faded out by kSceneStart.
inline constexpr double kTitleEnd = 1.0;
inline constexpr double kSceneStart = 1.5;

// The gallery's short overview films and the chapters' introductions show
// the same subjects, each with a detail of its own.
enum class Cut { Gallery, Chapter };

using Scene = std::function<void(platform::Container& root, double t)>;

struct Film {
  std::string name;   // Videos/<name>.flv
  std::string title;  // on the title card
  std::string sound;  // the soundtrack's recipe in tools/make_films.sh
  Scene scene;
};

// In the order of the course's film list.
const std::vector<Film>& filmList();

// The whole picture of `film` at `t`: its scene under the fading title card.
void drawFilmFrame(platform::Container& root, const Film& film, double t);

void atmosphereScene(platform::Container& root, double t, Cut cut);
void sunScene(platform::Container& root, double t, Cut cut);
void stormScene(platform::Container& root, double t, Cut cut);
void windScene(platform::Container& root, double t, Cut cut);
void frontsScene(platform::Container& root, double t, Cut cut);
void weatherMapScene(platform::Container& root, double t, Cut cut);

}  // namespace films
