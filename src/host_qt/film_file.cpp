/*
 * Judges a film file by its bytes, without decoding it. One function compares the first twelve
 * bytes with the known container starts; the other loads up to 1 MiB from the front and up to 1
 * MiB from the back and picks a parser by the leading bytes. The sizes found are merged by
 * keepLarger into one optional result, which stays empty until a usable pair turns up. Because the
 * loaded parts can break off anywhere, the box and element walkers clip lengths to the bytes at
 * hand.
 */
#include "host_qt/film_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace wk::qt {

namespace {

// Does no bounds check: the caller must have at least `at` plus the tag's length in bytes.
bool startsWith(const unsigned char* bytes, const char* tag, std::size_t at = 0) {
  return std::memcmp(bytes + at, tag, std::strlen(tag)) == 0;
}

// Big-endian, for n up to 4, as the result holds 32 bits. The bytes 02 80 give 640; n = 0 gives 0.
std::uint32_t be(const unsigned char* p, int n) {
  std::uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = v << 8 | p[i];
  return v;
}

// Width and height grow independently: 640 x 480 and then 320 x 600 leave 640 x 600. A pair with a
// zero side is dropped whole.
void keepLarger(std::optional<FilmSize>& size, long w, long h) {
  if (w <= 0 || h <= 0) return;
  if (!size) size = FilmSize{};
  size->width = std::max(size->width, w);
  size->height = std::max(size->height, h);
}

// Only these sample entries carry a picture size at the offsets mp4Sizes reads; in a sound entry
// the same bytes mean something else.
bool isVisualEntry(const std::string& type) {
  for (const char* t : {"avc1", "avc3", "hvc1", "hev1", "mp4v", "vp08", "vp09", "av01", "encv"}) {
    if (type == t) return true;
  }
  return false;
}

// ISO base media: boxes inside boxes. The track header gives the picture's
// size in 16.16 fixed point, a visual sample entry its coded size.
void mp4Sizes(const unsigned char* d, std::size_t n, int depth, bool inStsd, std::optional<FilmSize>& size) {
  std::size_t at = 0;
  // The depth limit bounds the recursion on nested boxes, and a box header needs eight bytes.
  while (depth < 8 && at + 8 <= n) {
    std::uint64_t boxSize = be(d + at, 4);
    std::size_t header = 8;
    // Size 1 announces a 64-bit size after the type. If those bytes are cut off, the size stays 1
    // and the check below ends the walk.
    if (boxSize == 1 && at + 16 <= n) {
      boxSize = static_cast<std::uint64_t>(be(d + at + 8, 4)) << 32 | be(d + at + 12, 4);
      header = 16;
    } else if (boxSize == 0) {
      boxSize = n - at;
    }
    // A smaller size would make `len` wrap around and could keep the loop from moving forward.
    if (boxSize < header) return;
    // Compared with what is left rather than added to `at` first, so that a huge 64-bit size
    // cannot overflow.
    const std::size_t end = boxSize > n - at ? n : at + static_cast<std::size_t>(boxSize);
    const unsigned char* c = d + at + header;
    const std::size_t len = end - (at + header);
    const std::string type(reinterpret_cast<const char*>(d + at + 4), 4);
    if (type == "tkhd" && len >= 84) {
      // Version 1 stores three time fields in 64 instead of 32 bits, which moves the width 12
      // bytes on. The shift drops the fraction: 0x02800000 becomes 640.
      const std::size_t off = c[0] == 1 ? 88 : 76;
      if (len >= off + 8) keepLarger(size, be(c + off, 4) >> 16, be(c + off + 4, 4) >> 16);
    } else if (inStsd && len >= 28 && isVisualEntry(type)) {
      keepLarger(size, be(c + 24, 2), be(c + 26, 2));
    } else if (type == "stsd" && len > 8) {
      // Skips version, flags and entry count, four bytes each for the first two together and the
      // last; the sample entries follow as boxes.
      mp4Sizes(c + 8, len - 8, depth + 1, true, size);
    } else if (type == "moov" || type == "trak" || type == "mdia" || type == "minf" || type == "stbl") {
      mp4Sizes(c, len, depth + 1, false, size);
    }
    at = end;
  }
}

// Reads an EBML variable-length number at `d`; its length in `used`.
std::optional<std::uint64_t> ebmlNumber(const unsigned char* d, std::size_t n, bool keepMarker, std::size_t& used) {
  // The leading zero bits of the first byte give the length, so a zero byte has no marker for the
  // loop below to find.
  if (n == 0 || d[0] == 0) return std::nullopt;
  std::size_t length = 1;
  while (!(d[0] & (0x80 >> (length - 1)))) ++length;
  if (length > n || length > 8) return std::nullopt;
  // Element IDs are compared with their marker bit, sizes are used without it. As a size, 42 80
  // has length 2 and loses the 0x40: 0x0280, or 640.
  std::uint64_t v = keepMarker ? d[0] : d[0] & (0xFF >> length);
  for (std::size_t i = 1; i < length; ++i) v = v << 8 | d[i];
  used = length;
  return v;
}

// Matroska: the Segment, its Tracks, each TrackEntry's Video with its
// PixelWidth and PixelHeight.
void matroskaSizes(const unsigned char* d, std::size_t n, int depth, std::optional<FilmSize>& size) {
  std::size_t at = 0;
  long w = 0, h = 0;
  while (depth < 6 && at < n) {
    std::size_t idLength = 0, sizeLength = 0;
    auto id = ebmlNumber(d + at, n - at, true, idLength);
    if (!id) return;
    auto length = ebmlNumber(d + at + idLength, n - at - idLength, false, sizeLength);
    if (!length) return;
    const std::size_t start = at + idLength + sizeLength;
    // An unknown size (all ones) runs to the end of what was read.
    const bool unknown = *length == (std::uint64_t{1} << (7 * sizeLength)) - 1;
    // An element longer than the loaded part is clipped to it, so a Segment of gigabytes can still
    // be searched from its start.
    const std::size_t end = unknown || *length > n - start ? n : start + static_cast<std::size_t>(*length);
    const unsigned char* c = d + start;
    const std::size_t len = end - start;
    switch (*id) {
      case 0x18538067:  // Segment
      case 0x1654AE6B:  // Tracks
      case 0xAE:        // TrackEntry
      case 0xE0:        // Video
        matroskaSizes(c, len, depth + 1, size);
        break;
      // At most four bytes, as many as be() can hold; an empty element gives 0.
      case 0xB0: w = static_cast<long>(be(c, static_cast<int>(std::min<std::size_t>(len, 4)))); break;
      case 0xBA: h = static_cast<long>(be(c, static_cast<int>(std::min<std::size_t>(len, 4)))); break;
      default: break;
    }
    at = end;
  }
  // The two sides are siblings inside one Video element, so they meet in the same call. At other
  // levels both are still 0 and nothing is kept.
  keepLarger(size, w, h);
}

// An AMF0 number named `key` in FLV's onMetaData, searched for by name.
long flvMetaNumber(const unsigned char* d, std::size_t n, const char* key) {
  const std::size_t k = std::strlen(key);
  // Starts at 2 because the name's length stands in the two bytes before it; the 9 are the type
  // byte and the eight of the double.
  for (std::size_t i = 2; i + k + 9 <= n; ++i) {
    // The length must match too, so "width" is not found inside a longer name. Type 0 is an AMF0
    // number.
    if (be(d + i - 2, 2) != k || std::memcmp(d + i, key, k) != 0 || d[i + k] != 0) continue;
    const std::uint64_t bits = static_cast<std::uint64_t>(be(d + i + k + 1, 4)) << 32 | be(d + i + k + 5, 4);
    double v = 0;
    std::memcpy(&v, &bits, 8);
    // The range keeps the conversion to long defined and also turns NaN away; the search then goes
    // on to the next match.
    if (v >= 1 && v < 1e9) return static_cast<long>(v);
  }
  return 0;
}

}  // namespace

std::optional<FilmSize> declaredFilmSize(const std::string& path) {
  // A film's declarations lie in its first or (an MP4 written without a
  // second pass) its last part.
  constexpr std::size_t kPart = 1 << 20;
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::vector<unsigned char> head, tail;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    const auto total = static_cast<std::size_t>(info.st_size);
    head.resize(std::min(total, kPart));
    ssize_t got = ::pread(fd, head.data(), head.size(), 0);
    // Shrunk to what really arrived; after a failed read the part is empty.
    head.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    if (total > kPart) {
      // The tail never overlaps the head: of a file of 1.5 MiB it takes the last 0.5 MiB.
      tail.resize(std::min(total - kPart, kPart));
      got = ::pread(fd, tail.data(), tail.size(), static_cast<off_t>(total - tail.size()));
      tail.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    }
  }
  ::close(fd);
  std::optional<FilmSize> size;
  // Enough for the signature comparisons below, which read without checking the length.
  if (head.size() < 12) return size;
  const unsigned char* h = head.data();
  if (startsWith(h, "FLV")) {
    keepLarger(size, flvMetaNumber(h, head.size(), "width"), flvMetaNumber(h, head.size(), "height"));
  } else if (h[0] == 0x1A && h[1] == 0x45 && h[2] == 0xDF && h[3] == 0xA3) {
    matroskaSizes(h, head.size(), 0, size);
  } else {
    mp4Sizes(h, head.size(), 0, false, size);
    // The tail starts inside some box: look for the movie box's start.
    for (std::size_t i = 4; !tail.empty() && i + 4 <= tail.size(); ++i) {
      if (std::memcmp(tail.data() + i, "moov", 4) == 0) {
        // Steps back four bytes, since a box's size stands before its type.
        mp4Sizes(tail.data() + i - 4, tail.size() - (i - 4), 0, false, size);
        break;
      }
    }
  }
  return size;
}

bool looksLikeFilm(const std::string& path) {
  // Never blocks: a FIFO or device in the film's place is refused by fstat.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  std::array<unsigned char, 12> head{};
  // A short read counts as failure, so a file under twelve bytes is refused and the comparisons
  // below stay within the array.
  bool read = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
              ::read(fd, head.data(), head.size()) == static_cast<ssize_t>(head.size());
  ::close(fd);
  if (!read) return false;
  const unsigned char* h = head.data();
  if (startsWith(h, "FLV") && h[3] == 1) return true;
  // The type follows the four size bytes. A film need not begin with "ftyp": media data or padding
  // boxes may come first.
  for (const char* box : {"ftyp", "moov", "mdat", "free", "wide", "skip"}) {
    if (startsWith(h, box, 4)) return true;
  }
  return h[0] == 0x1A && h[1] == 0x45 && h[2] == 0xDF && h[3] == 0xA3;
}

}  // namespace wk::qt
