#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace wk {

// The folder of course content (Audios/, Videos/) the program plays from.
struct ContentFolder {
  // When nothing was found, the first place looked at: every narration then
  // runs on its silent clock and the films stay dark.
  std::string dir;
  bool found = false;
  std::vector<std::string> looked;
};

// The folder given with --content, else the one installed beside the
// program, else the checkout the program was built from (only the program
// in the build folder knows one). A folder counts when it holds Audios/ or
// Videos/.
ContentFolder findContentFolder(const std::string& given);

// findContentFolder, and one line on `err` when nothing was found; answers
// the folder to use.
std::string useContentFolder(const std::string& given, std::ostream& err);

// The checkout's course folder compiled into this program, or "" for a
// program made to be installed.
const char* checkoutContentDir();

}  // namespace wk
