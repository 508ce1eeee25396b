// Any lines on one headless console: it must neither crash nor assert, every
// JSON line it prints must parse, and its storage must hold only the
// course's own files. The harness keeps each input quick: it passes on only
// lines that advance the simulated clock by a few seconds, and a few tens of
// seconds per input in all.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "course_screen/caption_strip.h"
#include "course_screen/course_screen.h"
#include "json_check.h"

namespace {

namespace fs = std::filesystem;

constexpr double kLineMs = 5000;
constexpr double kInputMs = 30000;
// What `settle` without a bound may run; far beyond a line's share.
constexpr double kSettleDefaultMs = 600000;

[[noreturn]] void fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "console: %s\n%s\n", what, detail.c_str());
  std::abort();
}

const std::string& storageDir() {
  // Never destroyed: the clean-up at exit still needs it.
  static const std::string* dir = [] {
    std::string pattern = (fs::temp_directory_path() / "wk-fuzz-console-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) fail("cannot make a storage folder", pattern);
    auto* made = new std::string(pattern);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(*dir, ec);
    });
    return made;
  }();
  return *dir;
}

// Read as the console reads a number; anything else the console refuses.
bool number(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}

// The simulated time a line may take, or a negative value for a line the
// console refuses before doing anything.
double timeCost(const std::string& line) {
  std::istringstream words(line);
  std::string name;
  words >> name;
  std::vector<std::string> args;
  for (std::string w; words >> w;) args.push_back(w);
  double ms = 0;
  if (name == "advance") return args.size() == 1 && number(args[0], ms) ? ms : -1;
  if (name == "settle") {
    if (args.empty()) return kSettleDefaultMs;
    return args.size() == 1 && number(args[0], ms) ? ms : -1;
  }
  return 0;
}

bool fewSteps(const std::string& line) {
  std::istringstream words(line);
  std::string name, steps;
  words >> name >> steps;
  return steps == "1" || steps == "2";
}

std::string admitted(const std::string& input) {
  std::istringstream lines(input);
  std::string out;
  double budget = kInputMs;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string name;
    words >> name;
    // Pictures are written to files the line names: not for a fuzzer. The
    // soak's commands run on for as long as they are asked to; a random
    // learner of a step or two is all an input gets.
    if (name == "snap" || name == "walk") continue;
    if (name == "monkey" && !fewSteps(line)) continue;
    double cost = timeCost(line);
    if (cost > kLineMs || cost > budget) continue;
    if (cost > 0) budget -= cost;
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace

// The console registers the course's artwork and behaviours whenever one is
// made. They are the same for every input and hold no state of a run, so
// the link routes that call here and the first registration stands: it is
// most of the cost of an input.
extern "C" void __real__ZN2wk14registerCourseEv();
extern "C" void __wrap__ZN2wk14registerCourseEv() {
  static const bool registered = (__real__ZN2wk14registerCourseEv(), true);
  (void)registered;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& dir = storageDir();
  // Every input starts as a first start.
  for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());

  wk::ConsoleOptions options;
  options.storageDir = dir;
  options.contentDir = std::string(WK_SOURCE_DIR) + "/course";
  wk::Console console(options);

  std::istringstream in(admitted(std::string(reinterpret_cast<const char*>(data), size)));
  std::ostringstream out;
  std::ostringstream err;
  console.run(in, out, err);

  std::istringstream printed(out.str());
  for (std::string line; std::getline(printed, line);) {
    if (!wkfuzz::JsonCheck::valid(line)) fail("printed a line that is not JSON", line);
  }
  std::string state = console.stateJson();
  if (!wkfuzz::JsonCheck::valid(state)) fail("state is not JSON", state);

  // Storage holds nothing but the course's own files, each well formed.
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    auto bytes = console.host().readFile(name, 1 << 16).contents().value_or("?");
    if (name == wk::CourseScreen::kProgressFile) {
      if (bytes.size() != 189 || bytes.find_first_not_of("0159") != std::string::npos) fail("progress file", bytes);
    } else if (name == wk::CourseScreen::kLastPageFile) {
      if (bytes.size() != 4 || bytes.find_first_not_of("0123456789") != std::string::npos) fail("last page", bytes);
    } else if (name == wk::CaptionStrip::kSettingsFile) {
      if (bytes != "captions on\n" && bytes != "captions off\n") fail("settings file", bytes);
    } else if (name == std::string(wk::CourseScreen::kProgressFile) + ".lock" ||
               name == std::string(wk::CourseScreen::kLastPageFile) + ".lock") {
      // The copies' lock files stay for good, and hold nothing.
      if (!bytes.empty()) fail("lock file", bytes);
    } else {
      fail("a stray file in storage:", name);
    }
  }
  return 0;
}
