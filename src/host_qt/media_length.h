#pragma once

#include <optional>
#include <string>

namespace wk::qt {

// The playing time of a recording in milliseconds, read from the file
// itself (MP3 frames or a WAV header), or nothing for a file that is not
// one of these. Used where no media backend can tell, so that a recording
// still takes its time on a silent clock.
std::optional<double> recordingLengthMs(const std::string& path);
std::optional<double> recordingLengthMs(const unsigned char* data, std::size_t size);

}  // namespace wk::qt
