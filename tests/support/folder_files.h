#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace wktest {

// Whole-file reads and writes and folder listings for tests that check
// what lies on disk byte by byte.
inline std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Makes the folders on the way, so a fixture can plant a file anywhere.
inline void writeAll(const std::filesystem::path& p, const std::string& bytes) {
  std::error_code ec;
  std::filesystem::create_directories(p.parent_path(), ec);
  std::ofstream(p, std::ios::binary) << bytes;
}

// The names in `dir`, sorted; none where it cannot be listed.
inline std::vector<std::string> filesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Makes `p` (a link itself, not its target) look last changed `seconds`
// ago, as a leftover of a write long over does; false where this build
// cannot (the WebAssembly build's file system ages no link).
inline bool ageFile(const std::filesystem::path& p, int seconds) {
  struct timespec times[2];
  times[0].tv_sec = times[1].tv_sec = std::time(nullptr) - seconds;
  times[0].tv_nsec = times[1].tv_nsec = 0;
  const int flags = std::filesystem::is_symlink(p) ? AT_SYMLINK_NOFOLLOW : 0;
  struct stat after {};
  // Some file systems take the call and keep the time.
  return ::utimensat(AT_FDCWD, p.c_str(), times, flags) == 0 && ::lstat(p.c_str(), &after) == 0 &&
         after.st_mtime == times[1].tv_sec;
}

}  // namespace wktest
