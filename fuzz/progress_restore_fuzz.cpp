// Any bytes as the stored progress file: the course starts, every row holds
// one of the four work states, the first page follows from the films' row,
// and every progress file the course writes back is one digit per row (the
// only other file it writes is the last page's four-digit code).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "course_index/index_menu.h"
#include "course_screen/course_boot.h"
#include "course_screen/course_screen.h"
#include "platform/runtime.h"
#include "platform/sim_host.h"

namespace {

namespace ws = velkaro::WorkState;
const std::string kFile = wk::CourseScreen::kProgressFile;

[[noreturn]] void fail(const char* what, const std::string& detail = "") {
  std::fprintf(stderr, "progress restore: %s %s\n", what, detail.c_str());
  std::abort();
}

// Keeps every write, so that a file the course left alone is told apart
// from one it wrote.
class RecordingHost : public platform::SimHost {
 public:
  platform::FileWrite writeFileAtomic(const std::string& name, const std::string& bytes) override {
    writes.push_back({name, bytes});
    return SimHost::writeFileAtomic(name, bytes);
  }
  std::vector<std::pair<std::string, std::string>> writes;
};

void checkRows(const wk::CourseScreen& screen) {
  for (const auto& row : *screen.indexList) {
    const std::string& s = row.status;
    if (s != ws::kUnknown && s != ws::kIncomplete && s != ws::kCompleted && s != ws::kFailed) {
      fail("row has no work state:", row.target + " '" + s + "'");
    }
  }
}

void checkWrites(const RecordingHost& host, const wk::CourseScreen& screen) {
  const std::size_t rows = screen.indexList->size();
  for (const auto& [name, bytes] : host.writes) {
    if (name == wk::CourseScreen::kLastPageFile) {
      bool isPage = false;
      for (const auto& row : *screen.indexList) isPage = isPage || (row.target == bytes && row.type != "group");
      if (bytes.size() != 4 || !isPage) fail("the last page saved is no page:", bytes);
      continue;
    }
    if (name != kFile) fail("wrote another file:", name);
    if (bytes.size() != rows) fail("written file has the wrong length:", std::to_string(bytes.size()));
    if (bytes.find_first_not_of("0159") != std::string::npos) fail("written file holds other bytes:", bytes);
  }
}

}  // namespace

// The artwork and the behaviours are the same for every input and hold no
// state of a run, so they are registered once: registering is most of the
// cost of an input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  wk::registerCourse();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RecordingHost host;
  const std::string stored(reinterpret_cast<const char*>(data), size);
  host.memoryFiles[kFile] = stored;
  {
    platform::Runtime runtime(host);
    host.attach(runtime);
    wk::startCourse(runtime);
    wk::CourseScreen* screen = wk::findCourseScreen(runtime);
    if (!screen) fail("no course screen");
    const std::size_t rows = screen->indexList->size();
    if (rows != 189) fail("the course table changed size:", std::to_string(rows));
    checkRows(*screen);

    // The films open the course until their row was stored as completed.
    std::size_t films = 0;
    while (films < rows && (*screen->indexList)[films].target != "1000") ++films;
    bool filmsSeen = films < stored.size() && stored[films] == '9';
    if (screen->clipPage != (filmsSeen ? screen->menu : std::string("1000"))) {
      fail("wrong first page:", screen->clipPage);
    }

    // More page changes write the file again from the restored states.
    screen->jumpDirectTo("2100");
    host.advance(100);
    screen->jumpDirectTo("4400");
    checkRows(*screen);
    checkWrites(host, *screen);
    // Saving is synchronous: after a page change the file holds the states.
    std::string states;
    for (const auto& row : *screen->indexList) {
      states += row.status == ws::kIncomplete  ? '1'
                : row.status == ws::kCompleted ? '9'
                : row.status == ws::kFailed    ? '5'
                                               : '0';
    }
    if (screen->scorm_sdat != states) fail("the states were not saved:", screen->scorm_sdat);
    if (host.memoryFiles[kFile] != (host.writes.empty() ? stored : states)) fail("the file differs from the states");
    host.detach();
  }
  return 0;
}
