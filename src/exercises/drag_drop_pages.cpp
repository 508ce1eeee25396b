/*
 * A fixed table of drag-and-drop pages, searched by page code. Each row sets just the fields in
 * which its page departs from the defaults in DragDropPage, so an omitted field leaves that
 * behaviour off. Designated initializers must follow the order in which the struct declares its
 * fields, which matters when a row gains one.
 */
#include "exercises/drag_drop_pages.h"

namespace wk {

namespace {
using K = DragDropPage::Kind;
using C = DragDropPage::Cue;
using R = DragDropPage::Result;
}  // namespace

// Returns a reference into static storage, so a caller may keep it, as DragDropExercise does in
// page_, without owning or copying the row.
const DragDropPage& DragDropPage::find(const std::string& code) {
  // Built once, on the first call. The solution lists run in target order and may share pieces: in
  // 5215 the first and fifth targets both accept pieces 1 and 5. In 4135 the third value offset is
  // 3, so piece 2 on the third target selects value frame 2 + 3 = 5.
  static const std::vector<DragDropPage> pages = {
      {.code = "4135",
       .kind = K::Arrangement,
       .solution = {{1}, {2}, {0}},
       .place = {5, 10},
       .result = R::Arrangement,
       .valueOffsets = {1, 1, 3},
       .arrangements = {{"0,1,2", {{"result1", 2}, {"value1", 10}}},
                        {"0,2,1", {{"result1", 2}, {"value1", 10}}},
                        {"1,0,2", {{"result2", 3}, {"value2", 6}}},
                        {"1,2,0", {{"result3", 3}, {"value3", 7}}},
                        {"2,0,1", {{"result2", 4}, {"value2", 8}}},
                        {"2,1,0", {{"result3", 4}, {"value3", 9}}}},
       .correctionShows = {{"result3", 3}, {"value1", 2}, {"value2", 3}, {"value3", 7}},
       .correctionMoves = {{1, "result1"}, {2, "result2"}}},
      {.code = "4200",
       // Either mid-level cloud is right in either mid-level field, as in the
       // other two storeys.
       .solution = {{1, 2}, {1, 2}, {3, 4}, {3, 4}, {5, 6}, {5, 6}},
       .place = {5, 10},
       .cue = C::Frames,
       .endFrame = 2,
       .frame2Plays = "clouds",
       .frame2Label = "arrange",
       .result = R::ShowSolution},
      {.code = "4640",
       .solution = {{1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}, {10}},
       .place = {0, -10},
       .marksToFront = true,
       .result = R::ShowSolution},
      {.code = "5215",
       .solution = {{1, 5}, {2}, {3, 7}, {4}, {1, 5}, {6}, {3, 7}, {8}},
       .sizeRule = true,
       .marksDownOnDrag = true,
       .marksToFront = true,
       .result = R::OwnTargets,
       .resultFrame = 5},
      {.code = "5230",
       .solution = {{1}, {2}, {3}, {4}},
       .cue = C::Reveal,
       .marksToFront = true,
       .hiddenAtStart = "init",
       .transparentUntilCue = true,
       .result = R::ShowSolution},
      {.code = "6500",
       .solution = {{4}, {2}, {3}, {5}, {1}},
       .marksDownOnDrag = true,
       .marksToFront = true,
       .wrongStaysListed = true,
       .answerFrame = 2,
       .result = R::KeyedTargets,
       .resultFrame = 5},
      {.code = "7310",
       .kind = K::Pictures,
       .solution = {{1}},
       .place = {250, 300},
       .result = R::Picture,
       .resultFrame = 5},
      {.code = "7315",
       .kind = K::Pictures,
       .solution = {{6}},
       .place = {250, 300},
       .result = R::Picture,
       .resultFrame = 5},
  };
  // Static as well, since the returned reference must outlive the call.
  static const DragDropPage none;
  for (const auto& p : pages) {
    if (p.code == code) return p;
  }
  return none;
}

}  // namespace wk
