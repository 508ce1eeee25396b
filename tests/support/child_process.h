#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace wktest {

// Runs `body` in a forked child, so that what it changes about its process
// (a file size limit, a mount) never reaches the test runner. Answers what
// the body answered: "" when all was well, else what went wrong; a body
// that cannot do its part answers kSkip followed by why.
inline constexpr const char* kSkip = "skip: ";
std::string inChild(const std::function<std::string()>& body);

// inChild with writes limited to `bytes` per file and SIGXFSZ ignored: a
// write beyond the limit fails with EFBIG, as on a nearly full disk.
std::string underFileSizeLimit(std::size_t bytes, const std::function<std::string()>& body);

// inChild with a fresh tmpfs of `kilobytes` mounted on `folder` in a mount
// namespace of the child's own; skips where the test may not mount.
std::string onSmallTmpfs(const std::string& folder, int kilobytes, const std::function<std::string()>& body);

// Fills the file system holding `folder` until it has no space left.
void fillUp(const std::string& folder);

}  // namespace wktest
