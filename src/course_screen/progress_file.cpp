// The progress file: one ASCII digit per row of the course list, in list
// order, rewritten whole whenever a work state changed.
#include <string_view>

#include "course_index/index_menu.h"
#include "course_screen/course_screen.h"
#include "platform/runtime.h"

namespace wk {

using namespace platform;
namespace ws = velkaro::WorkState;

void CourseScreen::readWorkState() {
  Host& host = Runtime::instance().host();
  scorm_sdat = "";
  FileRead file = host.readFile(kProgressFile, kProgressReadLimit);
  if (file.failed()) {
    // The learner's progress is there but cannot be read now: never
    // overwrite it with a fresh start.
    progressReadable_ = false;
    storage_.readFailed(file, "it is left as it is and no progress is saved until the next start");
    return;
  }
  scorm_sdat = file.bytes;
}

void CourseScreen::getSuspendData() {
  readWorkState();
  if (scorm_sdat.empty()) return;
  auto& rows = *indexList;
  // Positions count bytes, so a stray multi-byte character shifts no row.
  for (std::size_t i = 0; i < rows.size() && i < scorm_sdat.size(); ++i) {
    switch (scorm_sdat[i]) {
      case '0': rows[i].status = ws::kUnknown; break;
      case '1': rows[i].status = ws::kIncomplete; break;
      case '9': rows[i].status = ws::kCompleted; break;
      case '5': rows[i].status = ws::kFailed; break;
      default: break;
    }
  }
  indexMenu->setIndexList(indexList);
}

void CourseScreen::putSuspendData() {
  std::string data;
  data.reserve(indexList->size());
  for (const auto& row : *indexList) {
    // Compared as a view, a state is told apart by its length first: this
    // runs over the whole list at every page change.
    const std::string_view status = row.status;
    if (status == ws::kIncomplete) {
      data += '1';
    } else if (status == ws::kCompleted) {
      data += '9';
    } else if (status == ws::kFailed) {
      data += '5';
    } else {
      data += '0';
    }
  }
  if (data == scorm_sdat) return;
  // Only a string that reached the disk counts as saved; a failed write is
  // tried again at the next change.
  if (writeWorkState(data)) scorm_sdat = data;
}

bool CourseScreen::writeWorkState(const std::string& data) {
  return noteWrite(kProgressFile, Runtime::instance().host().writeFileAtomic(kProgressFile, data));
}

bool CourseScreen::noteWrite(const std::string& file, const FileWrite& write) {
  const bool failedBefore = savingFails();
  storage_.wrote(file, write);
  if (savingFails() != failedBefore) dispatch(kSavingChanged);
  return write.ok;
}

void CourseScreen::updateScorm() {
  if (lmsControlled) putSuspendData();
}

std::string CourseScreen::lessonState() const {
  bool failed = false;
  for (const auto& row : *indexList) {
    if (row.required && row.status != ws::kCompleted && row.status != ws::kFailed) return ws::kIncomplete;
    failed = failed || row.status == ws::kFailed;
  }
  return failed ? ws::kFailed : ws::kCompleted;
}

}  // namespace wk
