#pragma once

#include "console/content_check.h"

namespace wk::qt {

// Decodes one media file in this process with Qt Multimedia: a recording to
// its end, measuring the sound actually decoded; a film until its first
// picture. Needs a QCoreApplication; runs an event loop of its own until
// the backend answers. It has no time limit and cannot survive a backend
// that crashes on the file, which is why the content check runs it in
// worker processes (ContentDecoder).
DecodedMedia decodeMediaHere(const MediaToDecode& file);

}  // namespace wk::qt
