/*
 * Reads the first twelve bytes of a regular file and compares them with known container
 * signatures, without looking at the rest.
 */
#include "host_qt/film_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace wk::qt {

namespace {

bool startsWith(const unsigned char* bytes, const char* tag, std::size_t at = 0) {
  return std::memcmp(bytes + at, tag, std::strlen(tag)) == 0;
}

}  // namespace

bool looksLikeFilm(const std::string& path) {
  // Never blocks: a FIFO or device in the film's place is refused by fstat.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  std::array<unsigned char, 12> head{};
  // A file shorter than twelve bytes fails here, so the comparisons below never see a partly
  // filled buffer.
  bool read = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
              ::read(fd, head.data(), head.size()) == static_cast<ssize_t>(head.size());
  ::close(fd);
  if (!read) return false;
  const unsigned char* h = head.data();
  if (startsWith(h, "FLV") && h[3] == 1) return true;
  // These tags follow a four-byte box size, hence offset 4; they end at byte 8, inside the buffer.
  for (const char* box : {"ftyp", "moov", "mdat", "free", "wide", "skip"}) {
    if (startsWith(h, box, 4)) return true;
  }
  return h[0] == 0x1A && h[1] == 0x45 && h[2] == 0xDF && h[3] == 0xA3;
}

}  // namespace wk::qt
