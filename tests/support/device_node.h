#pragma once

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>

namespace wktest {

// A character device for a link to point at: a null device of the test's
// own in `folder` where the test may make one, else the system's, which a
// test without that right cannot harm either. A faulty write through a link
// must never be able to replace the system's /dev/null.
inline std::filesystem::path deviceIn(const std::filesystem::path& folder) {
  std::filesystem::path node = folder / "device";
  if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) return node;
  return "/dev/null";
}

}  // namespace wktest
