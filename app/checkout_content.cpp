#include "content_folder.h"

namespace wk {

// Compiled once per program: the one in the build folder falls back on the
// checkout's course/, the one made to be installed must not reach for a
// source tree that may be gone or hold other media.
const char* checkoutContentDir() { return WK_CHECKOUT_CONTENT_DIR; }

}  // namespace wk
