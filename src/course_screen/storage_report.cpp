#include "course_screen/storage_report.h"

#include <iostream>

namespace wk {

void StorageReport::say(const std::string& path, const std::string& reason, const std::string& line) {
  // A failing disk fails at every page change: the cause is told once.
  if (said_.insert(path + "\n" + reason).second) std::cerr << "wetterkurs: " << line << "\n" << std::flush;
}

void StorageReport::readFailed(const platform::FileRead& read, const std::string& consequence) {
  say(read.path, read.reason,
      "cannot read " + read.path + ": " + read.reason + (consequence.empty() ? "" : "; " + consequence));
}

void StorageReport::wrote(const std::string& name, const platform::FileWrite& write) {
  if (write.ok) {
    failing_.erase(name);
    if (!write.warning.empty()) say(write.path, write.warning, "saving " + write.path + ": " + write.warning);
    return;
  }
  failing_.insert(name);
  // A temporary's name is new at every write: the line is told once for
  // the file and its reason, whichever temporary it names.
  const std::string where = write.failedAt.empty() ? "" : "cannot write its temporary file " + write.failedAt + ": ";
  say(write.path, write.reason, "cannot save " + write.path + ": " + where + write.reason);
}

}  // namespace wk
