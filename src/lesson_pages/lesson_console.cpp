#include "console/console.h"
#include "console/console_extensions.h"
#include "lesson_pages/film_views.h"

namespace wk {

void registerLessonConsole() {
  // Every open film stream: which file, whether it runs, how loud, whether
  // its picture is on screen, and where it stands.
  Console::addStateField([](Console& c, Json& j) {
    j.key("films").beginArray();
    if (!c.simulated()) {
      j.endArray();
      return;
    }
    for (const auto& [stream, film] : c.host().films()) {
      if (!film.open) continue;
      j.begin();
      j.field("file", film.path);
      j.field("playing", c.host().filmPlaying(stream));
      j.field("volume", film.volume);
      j.field("visible", FilmViews::shown(stream));
      j.field("position", c.host().filmPosition(stream));
      j.end();
    }
    j.endArray();
  });
}

}  // namespace wk
