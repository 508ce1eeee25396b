#pragma once

#include <set>
#include <string>

#include "platform/outside_files.h"

namespace wk {

// What is told when a file in the storage folder cannot be read or saved:
// one line on standard error per file and reason, however often it
// happens; and which files fail to be saved just now.
class StorageReport {
 public:
  // A file that is there could not be read; `consequence` ends the line.
  void readFailed(const platform::FileRead& read, const std::string& consequence = "");
  // Notes how a write of `name` went.
  void wrote(const std::string& name, const platform::FileWrite& write);
  // Whether the last write of `name` failed.
  bool failing(const std::string& name) const { return failing_.count(name) > 0; }

 private:
  void say(const std::string& path, const std::string& reason, const std::string& line);

  std::set<std::string> said_;
  std::set<std::string> failing_;
};

}  // namespace wk
