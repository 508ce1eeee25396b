#include "course_index/index_menu.h"

#include <cassert>
#include <string_view>
#include <utility>

namespace velkaro {

namespace {

// A view, so that the comparisons with it, made over the whole list at every
// page change, look at the length first.
constexpr std::string_view kGroup = "group";

const char* boolText(bool value) { return value ? "true" : "false"; }

// A row's field by name, as text; "" for a name that rows do not have.
std::string fieldText(const IndexEntry& row, const std::string& field) {
  if (field == "target") return row.target;
  if (field == "label") return row.label;
  if (field == "level") return std::to_string(row.level);
  if (field == "type") return row.type;
  if (field == "audio") return boolText(row.audio);
  if (field == "required") return boolText(row.required);
  if (field == "active") return boolText(row.active);
  if (field == "status") return row.status;
  if (field == "tree") return boolText(row.tree);
  if (field == "current") return boolText(row.current);
  return "";
}

// States are compared as views, which tell them apart by their length first:
// the whole list is gone through at every page change.
bool isFinished(std::string_view status) {
  return status == WorkState::kCompleted || status == WorkState::kFailed;
}

// Pages that count as done as soon as they are shown; an exercise is done
// only when it reports so.
bool doneWhenShown(const std::string& type) { return type == "normal" || type == "build" || type == "addon"; }

bool isStepTarget(const IndexEntry& row) { return row.type != kGroup && row.type != "addon"; }

}  // namespace

IndexMenu::IndexMenu(double left, double top, double width, double height, const std::string& tabLabel,
                     IndexListRef list)
    : list_(std::move(list)), geometry_{left, top, width, height}, tabLabel_(tabLabel) {
  assert(list_ && "the index model needs the shared list");
  for (IndexEntry& row : *list_) {
    if (row.type == kGroup) {
      row.tree = false;
      row.current = false;
    }
    row.status = WorkState::kUnknown;
  }
  currentIndex = -1;
  buildPanel();
}

void IndexMenu::buildPanel() {
  name = "indexMenu";
  x = geometry_.left - geometry_.width;
  y = geometry_.top;
  constructPanel();
}

void IndexMenu::setIndexList(IndexListRef list) {
  assert(list && "the index model needs the shared list");
  list_ = std::move(list);
}

int IndexMenu::findRow(const std::string& code) const {
  const IndexList& rows = *list_;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].target == code) return static_cast<int>(i);
  }
  return -1;
}

const IndexEntry* IndexMenu::currentRow() const {
  if (currentIndex < 0 || static_cast<std::size_t>(currentIndex) >= list_->size()) return nullptr;
  return &(*list_)[static_cast<std::size_t>(currentIndex)];
}

void IndexMenu::jumpThisIndex(const std::string& code) {
  IndexList& rows = *list_;
  for (IndexEntry& row : rows) {
    if (row.type == kGroup) row.current = false;
  }
  // A position outside the list (none yet, or a shorter list handed in since)
  // starts over at the first row, so that an unknown code still shows a page.
  if (!currentRow()) currentIndex = rows.empty() ? -1 : 0;
  if (const IndexEntry* row = currentRow()) {
    if (row->target != code) {
      if (int found = findRow(code); found >= 0) currentIndex = found;
    }
    markEnclosingGroups();
    const IndexEntry& now = *currentRow();
    arrivalRow_ = -1;
    if (!isFinished(now.status)) {
      arrivalRow_ = currentIndex;
      beforeArrival_ = now.status;
      setWorkState(doneWhenShown(now.type) ? WorkState::kCompleted : WorkState::kIncomplete);
    }
  }
  dispatch(kJumpToIndex);
}

void IndexMenu::markEnclosingGroups() {
  IndexList& rows = *list_;
  unsigned reached = rows[static_cast<std::size_t>(currentIndex)].level;
  // The walk leaves out the first row of the list, which in this course is
  // the menu row.
  for (int i = currentIndex - 1; i > 0 && reached > 0; --i) {
    IndexEntry& row = rows[static_cast<std::size_t>(i)];
    if (row.type == kGroup && row.level < reached) {
      row.current = true;
      reached = row.level;
    }
  }
}

bool IndexMenu::forgetArrival() {
  if (arrivalRow_ < 0 || arrivalRow_ != currentIndex || !currentRow()) return false;
  arrivalRow_ = -1;
  if (currentRow()->status == beforeArrival_) return false;
  setWorkState(beforeArrival_);
  return true;
}

void IndexMenu::setWorkState(const std::string& state) {
  if (!currentRow()) return;
  (*list_)[static_cast<std::size_t>(currentIndex)].status = state;
  updateParents();
  dispatch(kStatusChanged);
}

void IndexMenu::updateParents() {
  IndexList& rows = *list_;
  // Bottom-up, so that every inner group is final before its enclosing group
  // reads it.
  for (std::size_t i = rows.size(); i-- > 0;) {
    if (rows[i].type == kGroup) rows[i].status = groupState(i);
  }
}

std::string IndexMenu::groupState(std::size_t group) const {
  const IndexList& rows = *list_;
  const std::size_t first = group + 1;
  // Only deeper rows belong to a group; one followed directly by a row of its
  // own level or above has no children.
  if (first >= rows.size() || rows[first].level <= rows[group].level) return WorkState::kUnknown;
  const unsigned childLevel = rows[first].level;

  bool started = false;
  bool open = false;
  bool failed = false;
  for (std::size_t i = first; i < rows.size() && rows[i].level >= childLevel; ++i) {
    const IndexEntry& child = rows[i];
    if (child.level != childLevel) continue;  // represented by its own group row
    const std::string_view status = child.status;
    if (status == WorkState::kFailed) failed = true;
    if (!child.required) continue;
    if (status != WorkState::kUnknown) started = true;
    if (status == WorkState::kUnknown || status == WorkState::kIncomplete) open = true;
  }
  if (!started) return WorkState::kUnknown;
  if (open) return WorkState::kIncomplete;
  if (failed) return WorkState::kFailed;
  return WorkState::kCompleted;
}

std::string IndexMenu::getWorkState(const std::string& code) const {
  int row = findRow(code);
  return row < 0 ? WorkState::kIncomplete : (*list_)[static_cast<std::size_t>(row)].status;
}

void IndexMenu::setAddOnDone(const std::string& code) {
  int row = findRow(code);
  if (row < 0) return;
  (*list_)[static_cast<std::size_t>(row)].status = WorkState::kCompleted;
  updateParents();
  dispatch(kStatusChanged);
}

void IndexMenu::setRequired(const std::string& code, bool required) {
  int found = findRow(code);
  if (found < 0) return;
  IndexList& rows = *list_;
  const std::size_t top = static_cast<std::size_t>(found);
  rows[top].required = required;
  for (std::size_t i = top + 1; i < rows.size() && rows[i].level > rows[top].level; ++i) {
    rows[i].required = required;
  }
}

std::string IndexMenu::getFirstIndex(const std::string& code) const {
  int found = findRow(code);
  if (found < 0) return "";
  const IndexList& rows = *list_;
  for (std::size_t i = static_cast<std::size_t>(found); i < rows.size(); ++i) {
    if (rows[i].type != kGroup) return rows[i].target;
  }
  return "";
}

std::string IndexMenu::getNextIndex() const {
  if (!currentRow()) return "";
  const IndexList& rows = *list_;
  for (std::size_t i = static_cast<std::size_t>(currentIndex) + 1; i < rows.size(); ++i) {
    if (isStepTarget(rows[i])) return rows[i].target;
  }
  return "";
}

std::string IndexMenu::getPrevIndex() const {
  if (!currentRow()) return "";
  const IndexList& rows = *list_;
  for (std::size_t i = static_cast<std::size_t>(currentIndex); i-- > 0;) {
    if (isStepTarget(rows[i])) return rows[i].target;
  }
  return "";
}

std::string IndexMenu::getThisProperty(const std::string& code, const std::string& field) const {
  int row = findRow(code);
  return row < 0 ? WorkState::kUnknown : fieldText((*list_)[static_cast<std::size_t>(row)], field);
}

std::string IndexMenu::getCurrentProperty(const std::string& field) const {
  const IndexEntry* row = currentRow();
  return row ? fieldText(*row, field) : "";
}

unsigned IndexMenu::getProgress() const {
  unsigned total = 0;
  unsigned finished = 0;
  for (const IndexEntry& row : *list_) {
    if (row.type == kGroup || !row.required) continue;
    ++total;
    if (isFinished(row.status)) ++finished;
  }
  if (total == 0) return 0;
  // 100 * finished / total, rounded half up, in whole numbers.
  return (200 * finished + total) / (2 * total);
}

}  // namespace velkaro
