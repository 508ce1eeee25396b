#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace wk::qt {

// The playing time of a recording in milliseconds, read from the file
// itself (MP3 frames or a WAV header), or nothing for a file that is not
// one of these. Used where no media backend can tell, so that a recording
// still takes its time on a silent clock. Of a file only the first
// kRecordingProbeBytes are read: a longer recording counts as that long.
inline constexpr std::size_t kRecordingProbeBytes = 8 << 20;
std::optional<double> recordingLengthMs(const std::string& path);
std::optional<double> recordingLengthMs(const unsigned char* data, std::size_t size);

}  // namespace wk::qt
