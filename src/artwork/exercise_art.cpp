#include "artwork/artwork.h"

namespace artwork {

void registerExerciseArt(platform::Library&) {}

}  // namespace artwork
