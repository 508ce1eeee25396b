#pragma once

#include "platform/clip.h"

namespace wk {

class FilmGallery;

// The gallery's six film buttons. A button plays the film at its own stacking
// position (0 = bottom-most), not the one its name suggests: the artwork
// stacks `_1002` … `_1007` from the bottom, so that each plays its film.
class FilmButtons : public platform::Clip {
 public:
  static constexpr const char* kSymbol = "FilmButtons";
  explicit FilmButtons(platform::ClipDataPtr data);

  void playWithAudio(const platform::DisplayObject& button);

 private:
  void startUp();
  FilmGallery* clip_ = nullptr;
};

}  // namespace wk
