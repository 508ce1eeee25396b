#pragma once

#include <memory>
#include <string>
#include <vector>

#include "course_index/index_entry.h"
#include "platform/display_object.h"

namespace velkaro {

// The course's position and progress: which row of the shared index list is
// current, the work state of every row and how a group's state follows from
// its children. Every jump in the course passes through jumpThisIndex, which
// announces kJumpToIndex once the position and the states are updated.
//
// Rows are found by code (their target), first match from the top. Fields
// are read as text: booleans "true" or "false", numbers in decimal digits.
class IndexMenu : public platform::Container {
 public:
  static constexpr const char* kJumpToIndex = "JUMP_TO_INDEX";
  // Sent after a work state was written (a page visit, an exercise or the
  // hub completing), so the progress is saved even without a page change.
  static constexpr const char* kStatusChanged = "STATUS_CHANGED";

  struct PanelGeometry {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
  };

  IndexMenu(double left, double top, double width, double height, const std::string& tabLabel, IndexListRef list);

  // Position of the current row in the list; -1 while no row is current.
  int currentIndex = -1;

  // Makes the row with that code current (an unknown code keeps the current
  // row, or takes the first row if none was current), marks its enclosing
  // groups, records the visit and announces kJumpToIndex.
  void jumpThisIndex(const std::string& code);

  // Takes back the mark that the last jump gave the current row (a page
  // whose film or narration never came was not seen): the row gets the
  // state it had before. False when that jump marked nothing.
  bool forgetArrival();
  // The state the current row had before the last jump marked it, or null
  // when that jump marked nothing.
  const std::string* stateBeforeArrival() const {
    return arrivalRow_ >= 0 && arrivalRow_ == currentIndex ? &beforeArrival_ : nullptr;
  }

  // Sets the current row's state and recomputes every group; does nothing
  // while no row is current.
  void setWorkState(const std::string& state);
  // "incomplete" for a code that no row has.
  std::string getWorkState(const std::string& code) const;
  void setAddOnDone(const std::string& code);
  // Sets the flag on the row and its whole subtree.
  void setRequired(const std::string& code, bool required);

  // The row's own code, or for a group the code of the first non-group row
  // after it. The three steps answer "" when no row qualifies.
  std::string getFirstIndex(const std::string& code) const;
  // The nearest row after / before the current one that is neither a group
  // nor an add-on: add-ons are reached only by direct jumps.
  std::string getNextIndex() const;
  std::string getPrevIndex() const;

  // "unknown" for a code that no row has; "" for a field that rows lack.
  std::string getThisProperty(const std::string& code, const std::string& field) const;
  // "" while no row is current or for a field that rows lack.
  std::string getCurrentProperty(const std::string& field) const;

  // Percentage of required non-group rows that are completed or failed,
  // rounded half up; 0 when no row counts.
  unsigned getProgress() const;

  IndexListRef getIndexList() const { return list_; }
  void setIndexList(IndexListRef list);

  // Recomputes every group's state from its children, bottom-up.
  void updateParents();

  // The slide-out panel.
  static constexpr platform::Rgb colorBack = 0x335C95;
  static constexpr platform::Rgb colorCurr = 0x002244;
  static constexpr platform::Rgb colorOver = 0x4C95DE;
  static constexpr double kRowHeight = 18;

  // Opens the path to the current row, draws the tree and slides the panel
  // in; hideTheMenu slides it out empty. Either one decides against the end
  // of a slide still running, so the last call always wins.
  void showTheMenu();
  void hideTheMenu();
  // Visibility covers the tab too; an invisible panel still slides.
  void setVisible(bool on) { visible = on; }
  bool isVisible() const { return visible; }

  // The tab's click: slides the shown panel out, the hidden one in.
  void moveTheMenu();
  // Closes every group but those on the path to the row at `index`.
  void showTree(int index);
  // A click on the row with that target: a group opens or closes, a page is
  // jumped to.
  void menuSelection(const std::string& target);
  // Builds the tree anew from the rows' states.
  void drawTheMenu();
  void clearTheMenu();
  // One step of the running slide; the panel runs it once per display frame.
  void smartMove();
  bool sliding() const { return slide_.running; }
  double slideEndX() const { return slide_.endX; }
  // The targets of the rows drawn, top to bottom.
  std::vector<std::string> drawnTargets() const;

  const PanelGeometry& panelGeometry() const { return geometry_; }
  const std::string& tabLabel() const { return tabLabel_; }

 private:
  // The slide-out panel is drawn by the panel half.
  void buildPanel();
  void constructPanel();
  void layoutTab();
  void slideTo(double endX);

  int findRow(const std::string& code) const;
  const IndexEntry* currentRow() const;
  void markEnclosingGroups();
  std::string groupState(std::size_t group) const;

  IndexListRef list_;
  // The row the last jump marked and the state it had before; -1 for none.
  int arrivalRow_ = -1;
  std::string beforeArrival_;
  PanelGeometry geometry_;
  std::string tabLabel_;

  struct Slide {
    double endX = 0;
    double endY = 0;
    double factor = 0.5;
    bool running = false;
  };
  Slide slide_;
  std::shared_ptr<platform::Container> tab_;
  std::shared_ptr<platform::Container> tree_;
};

}  // namespace velkaro
