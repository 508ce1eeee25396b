#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/geometry.h"

namespace wk {

// How one drag-and-drop page runs: the key per target, where a piece lies
// on a target, what the cues do, how wrong pieces are treated and what the
// page shows once its final feedback is over.
struct DragDropPage {
  enum class Kind {
    Targets,      // every target is judged on its own
    Arrangement,  // the whole arrangement is compared at once
    Pictures,     // one of six pictures onto one target, with enlarging
  };
  enum class Cue {
    None,
    Frames,  // cue c shows exercise frame c + 1, later cues the hint
    Reveal,  // the pieces become visible
  };
  enum class Result {
    None,
    ShowSolution,  // homeless pieces fill the empty targets in order
    OwnTargets,    // piece k lies exactly on target k
    KeyedTargets,  // the piece the key names lies exactly on each target
    Arrangement,   // the page's own correction display
    Picture,       // the right picture on the target, its overlay on top
  };
  struct Shown {
    std::string child{};
    int frame = 1;
  };
  struct ArrangementRow {
    std::string dropped{};  // as "1,0,2"
    std::vector<Shown> shows{};
  };
  struct Move {
    unsigned piece = 0;
    std::string toPositionOf{};
  };

  std::string code{};
  Kind kind = Kind::Targets;
  // Per target the pieces it accepts; {0} for a target that stays empty.
  std::vector<std::vector<unsigned>> solution{};
  platform::Point place{};
  Cue cue = Cue::None;
  // A drop counts only on a target of the piece's own size.
  bool sizeRule = false;
  // Marks go beneath the pieces while one is lifted.
  bool marksDownOnDrag = false;
  bool marksToFront = false;
  // A wrong piece sent home on the second try keeps its entry.
  bool wrongStaysListed = false;
  int answerFrame = 0;  // exercise clip frame instead of the answering hint
  int endFrame = 0;     // exercise clip frame on every narration end
  // A child that starts playing from a label when frame 2 is entered.
  std::string frame2Plays{};
  std::string frame2Label{};
  std::string hiddenAtStart{};
  bool transparentUntilCue = false;
  Result result = Result::None;
  int resultFrame = 0;
  // Arrangement pages: value displays (frame = entry + offset, 1 for empty),
  // what each arrangement shows, and the correction display.
  std::vector<int> valueOffsets{};
  std::vector<ArrangementRow> arrangements{};
  std::vector<Shown> correctionShows{};
  std::vector<Move> correctionMoves{};

  // The row for a page code; an unknown code gives a row with no targets.
  static const DragDropPage& find(const std::string& code);
};

}  // namespace wk
