/*
 * Works out how long a recording plays from its bytes, without decoding any sound. A path is read
 * into memory first, then the leading bytes choose between walking WAV chunks and adding up MPEG
 * audio frames. The parsers keep no state between calls and answer nullopt when they find no
 * usable sound data.
 */
#include "host_qt/media_length.h"

#include <cstdint>
#include <cstring>

#include "platform/outside_files.h"

namespace wk::qt {

namespace {

std::uint32_t le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Needs at least 12 bytes, the RIFF header it skips. The format chunk must come before the data
// chunk, since the byte rate turns bytes into time: 22050 bytes at 44100 per second give 500 ms.
std::optional<double> wavLength(const unsigned char* d, std::size_t n) {
  std::uint32_t byteRate = 0;
  std::size_t at = 12;
  while (at + 8 <= n) {
    std::uint32_t size = le32(d + at + 4);
    if (std::memcmp(d + at, "fmt ", 4) == 0 && at + 20 <= n && size >= 16) byteRate = le32(d + at + 8 + 8);
    if (std::memcmp(d + at, "data", 4) == 0) {
      if (byteRate == 0) return std::nullopt;
      // A header written before the length was known may claim more.
      std::size_t available = n - (at + 8);
      std::size_t bytes = size > available ? available : size;
      return 1000.0 * static_cast<double>(bytes) / byteRate;
    }
    // In 32 bits a huge chunk size would wrap round to no step at all.
    at += std::size_t{8} + size + (size & 1u);
  }
  return std::nullopt;
}

struct FrameInfo {
  std::size_t length = 0;
  int samples = 0;
  int rate = 0;
};

// Reads four bytes, which the caller must have checked are there. Reserved field values are
// refused, as are bitrate indexes 0 and 15: the first names no bitrate, the second lies past the
// tables.
std::optional<FrameInfo> mpegFrame(const unsigned char* h) {
  if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return std::nullopt;
  int version = (h[1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
  int layer = (h[1] >> 1) & 3;    // 1: III, 2: II, 3: I
  int bitrateIndex = h[2] >> 4;
  int rateIndex = (h[2] >> 2) & 3;
  int padding = (h[2] >> 1) & 1;
  if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return std::nullopt;
  static const int kV1[3][15] = {
      {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
      {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}};
  static const int kV2[2][15] = {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
                                 {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}};
  static const int kRates[3] = {44100, 48000, 32000};
  bool v1 = version == 3;
  int layerNo = 4 - layer;  // 1, 2 or 3
  int kbps = v1 ? kV1[layerNo - 1][bitrateIndex] : kV2[layerNo == 1 ? 0 : 1][bitrateIndex];
  // The lower versions halve or quarter the rate: 44100 becomes 22050 for version 2 and 11025 for
  // 2.5.
  int rate = kRates[rateIndex] >> (v1 ? 0 : version == 2 ? 1 : 2);
  FrameInfo f;
  f.rate = rate;
  if (layerNo == 1) {
    f.samples = 384;
    f.length = static_cast<std::size_t>((12 * kbps * 1000 / rate + padding) * 4);
  } else {
    f.samples = (layerNo == 3 && !v1) ? 576 : 1152;
    // Whole-number division drops the fraction: 1152 samples at 128 kbps and 44100 Hz give 417
    // bytes, or 418 with padding.
    f.length = static_cast<std::size_t>(f.samples / 8 * kbps * 1000 / rate + padding);
  }
  if (f.length < 4) return std::nullopt;
  return f;
}

std::optional<double> mp3Length(const unsigned char* d, std::size_t n) {
  std::size_t at = 0;
  if (n >= 10 && std::memcmp(d, "ID3", 3) == 0) {
    // Each size byte carries seven bits, so 0, 0, 2, 1 means 257; the ten header bytes come on
    // top, and ten more for a footer.
    std::size_t size = (d[6] & 0x7F) << 21 | (d[7] & 0x7F) << 14 | (d[8] & 0x7F) << 7 | (d[9] & 0x7F);
    at = 10 + size + ((d[5] & 0x10) ? 10 : 0);
  }
  double seconds = 0;
  bool first = true;
  std::size_t frames = 0;
  while (at + 4 <= n) {
    if (std::memcmp(d + at, "TAG", 3) == 0) break;
    auto frame = mpegFrame(d + at);
    if (!frame) {
      ++at;  // resynchronise after garbage
      continue;
    }
    // An encoder's info frame (Xing or Info) holds no sound.
    bool infoFrame = false;
    if (first) {
      std::size_t end = std::min(n, at + frame->length);
      // The search stops at the frame's end, so a marker in the next frame is not taken for this
      // one's.
      for (std::size_t i = at + 4; i + 4 <= end && i < at + 64; ++i) {
        if (std::memcmp(d + i, "Xing", 4) == 0 || std::memcmp(d + i, "Info", 4) == 0) infoFrame = true;
      }
      first = false;
    }
    if (!infoFrame) {
      seconds += static_cast<double>(frame->samples) / frame->rate;
      ++frames;
    }
    // An info frame is stepped over too, just not counted. A last frame cut short by the buffer
    // still counts in full.
    at += frame->length;
  }
  if (frames == 0) return std::nullopt;
  return seconds * 1000;
}

}  // namespace

std::optional<double> recordingLengthMs(const unsigned char* data, std::size_t size) {
  // The size test comes first, so the comparisons stay inside the buffer.
  if (size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0) {
    return wavLength(data, size);
  }
  return mp3Length(data, size);
}

std::optional<double> recordingLengthMs(const std::string& path) {
  // Only a bounded head of the file, read without blocking: a narration of
  // gigabytes (or a FIFO in its place) must neither fill the memory nor
  // hold the window up. The course's narrations are far shorter.
  platform::FileRead head = platform::outside::readRegularFile(path, kRecordingProbeBytes);
  if (!head.read()) return std::nullopt;
  const auto* data = reinterpret_cast<const unsigned char*>(head.bytes.data());
  return recordingLengthMs(data, head.bytes.size());
}

}  // namespace wk::qt
