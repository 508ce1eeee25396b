// Resuming: the page the learner last saw, kept in a file of its own beside
// the progress file (four ASCII digits), so the progress file keeps its
// format exactly.
#include "course_index/index_menu.h"
#include "course_screen/course_screen.h"
#include "platform/runtime.h"

namespace wk {

using namespace platform;

bool CourseScreen::isResumable(const std::string& code) const {
  if (code.size() != 4 || code.find_first_not_of("0123456789") != std::string::npos) return false;
  if (code == menu || code.compare(0, 2, "10") == 0) return false;
  for (const auto& row : *indexList) {
    if (row.target == code) return row.type != "group";
  }
  return false;
}

namespace {

// What the course writes into the last page's file: a page code.
bool isPageCode(std::string_view bytes) {
  return bytes.size() == 4 && bytes.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

void CourseScreen::readLastPage() {
  resumePage_.clear();
  FileRead file = Runtime::instance().host().readOwnFile(kLastPageFile, 16, isPageCode);
  if (file.failed()) storage_.readFailed(file);
  if (!file.read()) return;
  lastPageSaved_ = file.bytes;
  if (isResumable(file.bytes)) resumePage_ = file.bytes;
}

void CourseScreen::saveLastPage() {
  const std::string& code = clipPage;
  if (code == menu || !isResumable(code)) return;
  // The offer follows the session even when the file cannot be written.
  sessionPage_ = code;
  if (code == lastPageSaved_) return;
  // Each copy of the course keeps its own last page: the last written wins.
  const FileWrite write = Runtime::instance().host().updateOwnFile(kLastPageFile, 16, isPageCode,
                                                                    [&code](const std::string&) { return code; });
  if (noteWrite(kLastPageFile, write)) lastPageSaved_ = code;
}

std::string CourseScreen::resumeTarget() const { return sessionPage_.empty() ? resumePage_ : sessionPage_; }

}  // namespace wk
