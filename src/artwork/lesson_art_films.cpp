// The film pages: the gallery of six short films on the course's first page
// and the introductory film that stands on the first page of each chapter.
#include "artwork/art_helpers.h"
#include "artwork/artwork.h"
#include "artwork/lesson_art_kit.h"
#include "artwork/lesson_art_parts.h"
#include "artwork/page_parts.h"
#include "platform/library.h"

namespace artwork::lesson {

using namespace platform;

namespace {

struct FilmPlace {
  double x;
  double y;
};
// Where the gallery shows its films, 300 x 225 each.
constexpr FilmPlace kFilms[] = {{30, 160}, {360, 160}, {690, 160}, {30, 450}, {360, 450}, {690, 450}};
constexpr double kFilmW = 300;
constexpr double kFilmH = 225;
constexpr int kGalleryFrames = 45;

void registerGallery(Library& library) {
  addClip(library, "FilmGallery", kGalleryFrames, [](ClipData& gallery) {
    // The frames behind the films, so that the grid shows before they play,
    // each with its film's title.
    const char* titles[] = {"Die Stockwerke der Luft",         "Die Sonne w\u00e4rmt den Boden",
                            "Vom Quellw\u00f6lkchen zum Gewitter", "Vom Hoch zum Tief",
                            "Warmfront und Kaltfront",          "Eine Wetterkarte entsteht"};
    for (int i = 0; i < 6; ++i) {
      show(gallery, "frame" + std::to_string(i + 1),
           panelArt(kFilmW, kFilmH, 0x2A3440, "Film " + std::to_string(i + 1) + "\n" + titles[i], 18, 0xC8D2DC), 1,
           kGalleryFrames, {kFilms[i].x, kFilms[i].y});
    }
    gallery.label("_1", 6);
    show(gallery, "heading", labelArt("Sieh dir an, was dich im Kurs erwartet.", 22, kAccent, true), 6, kGalleryFrames,
         {30, 118});
    // Cue by cue one film plays; its frame is marked.
    for (int i = 0; i < 6; ++i) {
      int frame = 11 + 5 * i;
      gallery.label("_" + std::to_string(i + 2), frame);
      auto& mark = gallery.draw("playing", frame, frame + 4, [] {
        auto s = std::make_shared<Shape>();
        s->rect(-4, -4, kFilmW + 8, kFilmH + 8, std::nullopt, stroke(kSun, 4));
        return s;
      });
      mark.x = kFilms[i].x;
      mark.y = kFilms[i].y;
    }
    // Frame 41 goes on to the main menu at once. The last frame follows it:
    // a narration that stops (HALT, a film button) moves the gallery there,
    // and the page stays, so it says how to go on instead.
    gallery.label("_8", 41);
    show(gallery, "closing", labelArt("Gleich geht es weiter zum Hauptmen\u00fc.", 18, kInk), 41, 41, {560, 122});
    show(gallery, "staying",
         [] {
           return box("Jeder Film l\u00e4sst sich mit Ton noch einmal ansehen.\n"
                      "\u201EWeiter\u201C f\u00fchrt zum Hauptmen\u00fc.",
                      15, kInk, 440, 46);
         },
         42, kGalleryFrames, {560, 114});
    gallery.place("buttons", "FilmButtons", 1, kGalleryFrames);
  });

  // Stacked from the bottom in film order: the position picks the film.
  addClip(library, "FilmButtons", 1, [](ClipData& buttons) {
    for (int i = 0; i < 6; ++i) {
      auto& b = buttons.draw("_" + std::to_string(1002 + i), 1, 1,
                             playButtonArt(kFilmW, 34, "Film " + std::to_string(i + 1) + " mit Ton", kAccent, 16));
      b.x = kFilms[i].x;
      b.y = kFilms[i].y + kFilmH + 6;
    }
  });
  addPagePart("1000", part("animation", "FilmGallery"));
}

void registerFilmPage(Library& library) {
  // Beneath the film view: what shows while the film loads, or if it cannot.
  addClip(library, "FilmPage", 1, [](ClipData& page) {
    show(page, "screen", panelArt(1024, 672, 0x1B222B, "Einf\u00fchrungsfilm", 22, 0x9AA8B6), 1, 1, {0, 50});
  });
}

}  // namespace

void registerFilmArt(Library& library) {
  registerGallery(library);
  registerFilmPage(library);
}

}  // namespace artwork::lesson
