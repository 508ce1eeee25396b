#include "artwork/artwork.h"

namespace artwork {

void registerPulldownArt(platform::Library&) {}

}  // namespace artwork
