// Any bytes as a recording: the length reader answers nothing or a finite,
// non-negative time, and never reads outside the bytes it was given.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "host_qt/media_length.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An exact-size copy, so that a read one byte past the end is caught.
  std::unique_ptr<unsigned char[]> bytes(new unsigned char[size ? size : 1]);
  if (size) std::memcpy(bytes.get(), data, size);
  auto ms = wk::qt::recordingLengthMs(bytes.get(), size);
  if (ms && (!std::isfinite(*ms) || *ms < 0)) {
    std::fprintf(stderr, "media length: bad length %f\n", *ms);
    std::abort();
  }
  return 0;
}
