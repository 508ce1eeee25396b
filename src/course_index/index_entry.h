#pragma once

#include <memory>
#include <string>
#include <vector>

namespace velkaro {

// Work states are texts throughout the course.
namespace WorkState {
inline constexpr const char* kUnknown = "unknown";
inline constexpr const char* kIncomplete = "incomplete";
inline constexpr const char* kCompleted = "completed";
inline constexpr const char* kFailed = "failed";
}  // namespace WorkState

// One row of the course's table of contents. Rows are shared by reference by
// every component; state fields are written into the shared rows.
struct IndexEntry {
  std::string target;
  std::string label;
  unsigned level = 0;
  std::string type;  // "group", "action", "addon", "normal" (or "build")
  bool audio = false;
  bool required = false;
  bool active = true;
  std::string status = WorkState::kUnknown;
  bool tree = false;
  bool current = false;
};

using IndexList = std::vector<IndexEntry>;
using IndexListRef = std::shared_ptr<IndexList>;

}  // namespace velkaro
