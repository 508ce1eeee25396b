#include "artwork/artwork.h"

namespace artwork {

void registerLessonArt(platform::Library&) {}

}  // namespace artwork
