/*
 * Turns failed reads and writes into lines on standard error, and keeps two sets: path and reason
 * pairs already told, and names whose last write failed.
 */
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
    return;
  }
  // A failure that returns after a good write marks the name again but prints no second line,
  // since said_ is not emptied.
  failing_.insert(name);
  say(write.path, write.reason, "cannot save " + write.path + ": " + write.reason);
}

}  // namespace wk
