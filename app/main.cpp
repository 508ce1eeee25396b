// wetterkurs: the course in a window, or headless on the simulated host.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "console/console.h"
#include "content_folder.h"
#include "console/strict_number.h"

#ifndef WK_NO_QT
#include "host_qt/content_decoder.h"
#include "host_qt/qt_app.h"
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

// The stream is a parameter because asked-for help goes to standard output with status 0, while an
// unknown option prints the same text to standard error with status 2.
void usage(std::ostream& out) {
  out << "usage: wetterkurs [options]\n"
         "  --window WxH         window size (default 1024x768)\n"
         "  --fullscreen         open full screen\n"
         "  --storage DIR        where the progress file is kept\n"
         "  --content DIR        folder holding Audios/ and Videos/\n"
         "  --launch-name NAME   act as if started under this file name\n"
         "  --trace              print 'page CODE' at every page change\n"
         "  --frames N           quit after the N-th painted frame\n"
         "  --headless           run on the simulated host, commands from stdin\n"
         "  --script FILE        with --headless: read commands from FILE\n"
         "  --ios                with --headless: report the iOS platform\n"
         "  --check-content [DIR] check the media in DIR (default: the content folder)\n"
         "  --version            print the version and quit\n"
         "  -h, --help           print these options and quit\n";
}

// Half a year at 60 frames a second, more than any run needs.
constexpr std::uint64_t kMaxFrames = 1'000'000'000;

// Splits at the first 'x', so "800x600" gives 800 and 600. w and h are written only after both
// sides have passed, so a refused size leaves the caller's values as they were.
bool parseSize(const std::string& s, int& w, int& h) {
  auto x = s.find('x');
  if (x == std::string::npos) return false;
  auto lw = wk::wholeNumber(std::string_view(s).substr(0, x), wk::kMaxWindowSide);
  // With nothing after the 'x', x + 1 equals the length, which substr still accepts and answers
  // with an empty view.
  auto lh = wk::wholeNumber(std::string_view(s).substr(x + 1), wk::kMaxWindowSide);
  if (!lw || !lh || *lw == 0 || *lh == 0) return false;
  w = static_cast<int>(*lw);
  h = static_cast<int>(*lh);
  return true;
}

#ifdef __EMSCRIPTEN__
// Under node the program's own standard input is emscripten's terminal
// device, whatever the shell handed over; node's descriptor 0 is what was
// handed over.
EM_JS(int, nodeStdinIsFolder, (), {
  try {
    return require('fs').fstatSync(0).isDirectory() ? 1 : 0;
  } catch (e) {
    // Where there is no such descriptor to ask about, the answer is "not a folder", and the run
    // goes on to read its input as usual.
    return 0;
  }
});
#endif

// A folder opens as a stream that reads nothing: a script that silently
// ran no command.
bool stdinIsFolder() {
#ifdef __EMSCRIPTEN__
  return nodeStdinIsFolder() != 0;
#else
  struct stat st {};
  // A failed fstat, as on a closed descriptor, also counts as not a folder.
  return fstat(STDIN_FILENO, &st) == 0 && S_ISDIR(st.st_mode);
#endif
}

}  // namespace

// Options are read from left to right, and a repeated one overrides the earlier. Afterwards one
// mode runs: the content check comes before headless, and headless before the window. Bad usage
// ends with status 2.
int main(int argc, char** argv) {
  wk::ConsoleOptions options;
  std::string program = argv[0];
  // Without a slash rfind answers npos, and npos + 1 wraps to 0, so the whole name stays;
  // "/usr/bin/wetterkurs" becomes "wetterkurs".
  options.launchName = program.substr(program.rfind('/') + 1);
  bool headless = false;
  bool fullscreen = false;
  long frames = 0;
  std::string script;
  bool checkContent = false;
  std::string checkDir;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the word after the current option and moves the loop's own i past it, so that it is
    // not read as an option next. The word is taken whatever it starts with; when there is none
    // the program ends here.
    auto value = [&](const char* what) -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "wetterkurs: " << a << " needs " << what << "\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--headless") {
      headless = true;
    } else if (a == "--script") {
      script = value("a file");
    } else if (a == "--storage") {
      options.storageDir = value("a directory");
    } else if (a == "--content") {
      options.contentDir = value("a directory");
    } else if (a == "--launch-name") {
      options.launchName = value("a name");
    } else if (a == "--ios") {
      options.ios = true;
    } else if (a == "--trace") {
      options.trace = true;
    } else if (a == "--fullscreen") {
      fullscreen = true;
    } else if (a == "--window") {
      if (!parseSize(value("WxH"), options.windowW, options.windowH)) {
        std::cerr << "wetterkurs: --window takes WIDTHxHEIGHT, such as 1024x768\n";
        return 2;
      }
    } else if (a == "--frames") {
      auto n = wk::wholeNumber(value("a number"), kMaxFrames);
      // 0 is what runWindow gets when the option is absent, so a typed 0 is refused rather than
      // mistaken for that.
      if (!n || *n == 0) {
        std::cerr << "wetterkurs: --frames takes a whole number from 1 to " << kMaxFrames << ", such as 60\n";
        return 2;
      }
      // The cast loses nothing even where long has 32 bits, as kMaxFrames is below 2,147,483,647.
      frames = static_cast<long>(*n);
    } else if (a == "--check-content") {
      checkContent = true;
      // The folder is optional: the next word is taken unless it starts with "--".
      // "--check-content media" checks media, while "--check-content --trace" leaves --trace to
      // the loop.
      if (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) checkDir = argv[++i];
    } else if (a == "--version") {
      std::cout << "wetterkurs " WK_VERSION "\n";
      return 0;
    } else if (a == "--help" || a == "-h") {
      usage(std::cout);
      return 0;
    } else {
      std::cerr << "wetterkurs: unknown option " << a << "\n";
      usage(std::cerr);
      return 2;
    }
  }

  // Done after the loop so that --content may stand anywhere. A check with its own folder skips
  // the search, and with it the line printed when nothing is found.
  if (!checkContent || checkDir.empty()) options.contentDir = wk::useContentFolder(options.contentDir, std::cerr);
  if (checkContent) {
    // The folder to check is the one named after the option, else the one the search settled on,
    // else the one compiled in.
    if (checkDir.empty()) checkDir = options.contentDir.empty() ? std::string(WK_CONTENT_DIR) : options.contentDir;
#ifndef WK_NO_QT
    return wk::qt::runContentCheck(argc, argv, checkDir);
#else
    std::cerr << "wetterkurs: --check-content decodes the media with Qt Multimedia, and this build has no Qt; "
                 "build with -DWK_WITH_QT=ON\n";
    return 2;
#endif
  }

  if (headless) {
    // Declared out here because console.run reads from it after the block that opens it has ended.
    std::ifstream file;
    // Standard input matters only without a script, so a folder there does not stop a run that has
    // one.
    if (script.empty() && stdinIsFolder()) {
      std::cerr << "wetterkurs: standard input is a folder, not a script\n";
      return 2;
    }
    if (!script.empty()) {
      std::error_code ec;
      // With an error code the test does not throw; a path that does not exist answers false and
      // is reported by the failed open below.
      if (std::filesystem::is_directory(script, ec)) {
        std::cerr << "wetterkurs: cannot read script " << script << ": it is a folder\n";
        return 2;
      }
      file.open(script);
      if (!file) {
        std::cerr << "wetterkurs: cannot read script " << script << "\n";
        return 2;
      }
    }
#ifndef WK_NO_QT
    wk::qt::installSnapper(argc, argv);
#endif
#ifndef WK_NO_QT
    wk::Console console(options, wk::qt::headlessHost());
#else
    wk::Console console(options);
#endif
#ifndef WK_NO_QT
    // The page slide's snapshot is a real picture where the painter exists.
    console.host().renderer = wk::qt::regionRenderer();
#endif
    // Both choices bind as std::istream, so no stream is copied. The console's result becomes the
    // exit status.
    return console.run(script.empty() ? std::cin : file, std::cout, std::cerr);
  }
#ifndef WK_NO_QT
  // fullscreen and frames are used only here; a headless run accepts the options and ignores them.
  return wk::qt::runWindow(argc, argv, options, fullscreen, frames);
#else
  (void)fullscreen;
  (void)frames;
  std::cerr << "wetterkurs: this build has no window; run it with --headless\n";
  return 2;
#endif
}
