#include "artwork/artwork.h"

namespace artwork {

void registerMenuArt(platform::Library&) {}

}  // namespace artwork
