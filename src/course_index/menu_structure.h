#pragma once

#include <cstddef>
#include <string>

#include "course_index/index_entry.h"

namespace velkaro {

// The course's table of contents. Built once for one variant of the course:
// "APP" (the app, summaries gathered in chapter 8), "0500" (full course),
// "0550" (lessons only), "0590" (exercises only); any other text gives the
// lessons and exercises without menu row and summaries.
class MenuStructure {
 public:
  explicit MenuStructure(const std::string& variant);

  // The list itself, never a copy: every component shares these rows.
  IndexListRef getIndexList() const { return indexList_; }

  // Appends the summary theme of chapter 2 to 6 as finished rows; the other
  // chapters have no summary and append nothing.
  void addSummary(int chapter);

  // Turns rows in their declared form (target with its kind prefix, depth as
  // leading blanks of the label) into finished rows, from position `from` on.
  static void postPass(IndexList& rows, std::size_t from = 0);

 private:
  void appendSummary(int chapter);

  IndexListRef indexList_;
};

}  // namespace velkaro
