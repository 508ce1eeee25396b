#pragma once

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <iostream>
#include <string>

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

// FIFOs and device nodes: WebAssembly under node has neither (emscripten's
// mkfifo and mknod make a plain file), so the cases of a table that need one
// are left out there, each named on the test's output.
#ifdef __EMSCRIPTEN__
inline constexpr bool kSpecialFiles = false;
#else
inline constexpr bool kSpecialFiles = true;
#endif

// True, after naming the case, where it needs a FIFO or device node this
// build cannot make.
inline bool leftOutWithoutSpecialFiles(bool needsSpecialFiles, const std::string& name) {
  if (!needsSpecialFiles || kSpecialFiles) return false;
  std::cout << "left out in this build: '" << name << "' needs a FIFO or a device node\n";
  return true;
}

}  // namespace wktest
