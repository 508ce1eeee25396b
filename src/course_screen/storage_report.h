#pragma once

#include <set>
#include <string>

#include "platform/outside_files.h"

namespace wk {

// What is told when a file in the storage folder cannot be read or saved:
// one line on standard error per file and reason, however often it
// happens, and whether saving fails just now, which the main menu shows.
class StorageReport {
 public:
  // A file that is there could not be read; `consequence` ends the line.
  void readFailed(const platform::FileRead& read, const std::string& consequence = "");
  // Saving stays off this session (the progress file could not be read).
  void blockSaving() { blocked_ = true; }
  // Notes how a write of `name` went; answers whether savingFails() changed.
  bool wrote(const std::string& name, const platform::FileWrite& write);
  bool savingFails() const { return blocked_ || !failing_.empty(); }

 private:
  void say(const std::string& path, const std::string& reason, const std::string& line);

  std::set<std::string> said_;
  std::set<std::string> failing_;
  bool blocked_ = false;
};

}  // namespace wk
