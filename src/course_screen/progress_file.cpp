// The progress file: one ASCII digit per row of the course list, in list
// order, rewritten whole whenever a work state changed.
#include <string_view>

#include "course_index/index_menu.h"
#include "course_screen/course_screen.h"
#include "course_screen/lms_progress.h"
#include "platform/runtime.h"

namespace wk {

using namespace platform;
namespace ws = velkaro::WorkState;

namespace {

char digitOf(std::string_view status) {
  // Compared as a view, a state is told apart by its length first: this
  // runs over the whole list at every page change.
  if (status == ws::kIncomplete) return '1';
  if (status == ws::kCompleted) return '9';
  if (status == ws::kFailed) return '5';
  return '0';
}

}  // namespace

OwnForm CourseScreen::progressForm() const {
  return [rows = indexList->size()](std::string_view bytes) {
    return bytes.size() == rows && bytes.find_first_not_of("0159") == std::string_view::npos;
  };
}

std::string CourseScreen::workStateString() const {
  std::string data;
  data.reserve(indexList->size());
  for (const auto& row : *indexList) data += digitOf(row.status);
  return data;
}

void CourseScreen::applyWorkStates(std::string_view data) {
  auto& rows = *indexList;
  // Positions count bytes, so a stray multi-byte character shifts no row.
  for (std::size_t i = 0; i < rows.size() && i < data.size(); ++i) {
    switch (data[i]) {
      case '0': rows[i].status = ws::kUnknown; break;
      case '1': rows[i].status = ws::kIncomplete; break;
      case '9': rows[i].status = ws::kCompleted; break;
      case '5': rows[i].status = ws::kFailed; break;
      default: break;
    }
  }
}

std::string CourseScreen::mergeWorkStates(const std::string& stored) {
  const std::string ours = workStateString();
  // A work state only moves forward: what another copy of the course
  // finished stays finished here too.
  std::string merged = lms::mergeSuspendData(ours, stored);
  merged.resize(ours.size());
  if (merged == ours) return merged;
  applyWorkStates(merged);
  // The groups follow the rows they gather; what the file holds for them
  // still counts where it is further on.
  indexMenu->updateParents();
  merged = lms::mergeSuspendData(workStateString(), stored);
  merged.resize(ours.size());
  applyWorkStates(merged);
  statesTaken_ = true;
  return merged;
}

void CourseScreen::takeStoredWorkStates() {
  if (!lmsControlled) return;
  Host& host = Runtime::instance().host();
  FileRead file = host.readOwnFile(kProgressFile, kProgressReadLimit, progressForm());
  if (!file.read()) return;
  const std::string merged = mergeWorkStates(file.bytes);
  announceTakenStates();
  // What this copy had and the other had not goes back to the storage.
  if (merged != file.bytes) {
    writeWorkState(merged);
  } else {
    scorm_sdat = merged;
  }
}

void CourseScreen::announceTakenStates() {
  if (!statesTaken_) return;
  statesTaken_ = false;
  dispatch(kWorkStatesTaken);
}

void CourseScreen::readWorkState() {
  Host& host = Runtime::instance().host();
  scorm_sdat = "";
  FileRead file = host.readOwnFile(kProgressFile, kProgressReadLimit, progressForm());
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
  applyWorkStates(scorm_sdat);
  indexMenu->setIndexList(indexList);
}

void CourseScreen::putSuspendData() {
  const std::string data = workStateString();
  if (data == scorm_sdat) return;
  writeWorkState(data);
  announceTakenStates();
}

bool CourseScreen::writeWorkState(const std::string& data) {
  // Another copy of the course may have written since this one read: the
  // file is merged with as it stands, under its lock, never overwritten.
  std::string written = data;
  const FileWrite write = Runtime::instance().host().updateOwnFile(
      kProgressFile, kProgressReadLimit, progressForm(), [&](const std::string& stored) {
        written = mergeWorkStates(stored);
        if (takenBack_ >= 0 && static_cast<std::size_t>(takenBack_) < indexList->size()) {
          (*indexList)[static_cast<std::size_t>(takenBack_)].status = takenBackState_;
          indexMenu->updateParents();
          written = workStateString();
        }
        return written;
      });
  // Only a string that reached the disk counts as saved; a failed write is
  // tried again at the next change.
  if (!noteWrite(kProgressFile, write)) return false;
  scorm_sdat = written;
  return true;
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
