#include "artwork/artwork.h"
#include "artwork/exercise_art_kit.h"

namespace artwork {

void registerChoiceExerciseArt(platform::Library& library);
void registerDragExerciseArt(platform::Library& library);
void registerPictureExerciseArt(platform::Library& library);

// The exercise pages' artwork. Each page's clip is the symbol
// "Exercise_<code>", which the chapter clips place as the page's `action`.
void registerExerciseArt(platform::Library& library) {
  exercise_kit::registerMark(library);
  exercise_kit::registerVerdict(library);
  registerChoiceExerciseArt(library);
  registerDragExerciseArt(library);
  registerPictureExerciseArt(library);
}

}  // namespace artwork
