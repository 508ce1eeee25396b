/*
 * Passes one shared library to the lesson art registrars in turn; the atmosphere one also adds
 * page parts, without going through that library.
 */
#include "artwork/artwork.h"
#include "artwork/lesson_art_parts.h"

namespace artwork {

void registerLessonArt(platform::Library& library) {
  lesson::registerFilmArt(library);
  lesson::registerAtmosphereArt(library);
  lesson::registerCloudArt(library);
  lesson::registerWindArt(library);
  lesson::registerCycloneArt(library);
  lesson::registerInteractiveArt(library);
}

}  // namespace artwork
