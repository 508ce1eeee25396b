/*
 * Settles which folder the media are played from. A folder named by the caller is the sole
 * candidate; otherwise the place relative to the running program comes before the checkout's. The
 * candidates are gathered first and probed afterwards in that order, so the same list can name the
 * places searched when none of them holds media.
 */
#include "content_folder.h"

#include <filesystem>
#include <ostream>
#include <system_error>

namespace wk {

namespace fs = std::filesystem;

namespace {

bool holdsContent(const fs::path& dir) {
  std::error_code ec;
  // With an error_code a missing folder counts as a plain no instead of throwing.
  return fs::is_directory(dir / "Audios", ec) || fs::is_directory(dir / "Videos", ec);
}

// The real folder of the running program, so that a whole installed tree
// copied elsewhere finds its own content.
fs::path programFolder() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self.parent_path();
}

}  // namespace

ContentFolder findContentFolder(const std::string& given) {
  ContentFolder result;
  if (!given.empty()) {
    result.looked.push_back(given);
  } else {
    fs::path self = programFolder();
    if (!self.empty()) result.looked.push_back((self / WK_INSTALLED_CONTENT_DIR).lexically_normal().string());
    if (*checkoutContentDir()) result.looked.emplace_back(checkoutContentDir());
  }
  for (const std::string& dir : result.looked) {
    if (holdsContent(dir)) {
      result.dir = dir;
      result.found = true;
      return result;
    }
  }
  // A failed search still answers a path, with found left false; dir stays empty when no place was
  // known at all.
  if (!result.looked.empty()) result.dir = result.looked.front();
  return result;
}

std::string useContentFolder(const std::string& given, std::ostream& err) {
  ContentFolder content = findContentFolder(given);
  if (!content.found) {
    err << "wetterkurs: no course content (Audios/, Videos/) in ";
    for (std::size_t i = 0; i < content.looked.size(); ++i) err << (i ? " or " : "") << content.looked[i];
    if (content.looked.empty()) err << "any known place";
    err << "; narrations run silently on their own clock and films stay dark\n";
  }
  return content.dir;
}

}  // namespace wk
