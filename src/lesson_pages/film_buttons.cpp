/*
 * Turns a click on a button into a film number for the parent gallery, taken from the button's
 * place among its siblings.
 */
#include "lesson_pages/film_buttons.h"

#include "lesson_pages/film_gallery.h"

namespace wk {

using namespace platform;

FilmButtons::FilmButtons(ClipDataPtr data) : Clip(std::move(data)) {
  addFrameScript(1, [this] {
    startUp();
    stop();
  });
}

void FilmButtons::startUp() {
  clip_ = dynamic_cast<FilmGallery*>(parent());
  for (int n = 1002; n <= 1007; ++n) {
    auto button = childByName("_" + std::to_string(n));
    if (!button) continue;
    button->buttonMode = true;
    // The button is captured weakly, since a shared pointer in its own listener would keep it
    // alive.
    button->addListener(events::kClick, *this, "playWithAudio",
                        [this, weak = std::weak_ptr<DisplayObject>(button)](Event&) {
                          if (auto b = weak.lock()) playWithAudio(*b);
                        });
  }
}

void FilmButtons::playWithAudio(const DisplayObject& button) {
  // With nothing beneath the buttons, _1004 is third from the bottom, so position 2 plays
  // 1004.flv.
  int position = childIndex(&button);
  // Anything stacked beneath the buttons shifts them; a position without a
  // film plays nothing.
  if (position < 0 || position >= FilmGallery::kFilmCount || !clip_) return;
  clip_->playAgain(position);
}

}  // namespace wk
