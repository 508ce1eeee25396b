#pragma once

#include <memory>
#include <string>

#include "platform/film_view.h"

namespace wk {

// Remembers which film views show which stream, so that the console can
// tell whether a stream's picture is on screen. Holds the views weakly.
class FilmViews {
 public:
  static void add(const std::shared_ptr<platform::FilmView>& view);
  // Whether a view of the stream hangs in the window's tree, shown.
  static bool shown(int stream);
};

// One line on standard error naming the file, the first time it fails.
void reportFilmFailure(const std::string& path);

// The line that stands in a film's place when the film could not be
// fetched: centred in a w x h area, named "filmMissing".
std::shared_ptr<platform::DisplayObject> missingFilmNote(double w, double h);

}  // namespace wk
