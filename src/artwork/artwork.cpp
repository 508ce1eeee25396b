#include "artwork/artwork.h"

namespace artwork {

void registerArtwork(platform::Library& library) {
  registerScreenArt(library);
  registerNavigationArt(library);
  registerExerciseArt(library);
  registerPulldownArt(library);
  registerMenuArt(library);
  registerLessonArt(library);
  registerExtrasArt(library);
  // Last: the chapter clips gather the page parts the others added.
  registerChapterArt(library);
}

}  // namespace artwork
