#pragma once

#include <optional>
#include <string>
#include <vector>

#include "exercises/drag_drop_pages.h"
#include "exercises/exercise.h"

namespace wk {

// Pieces (`dd1` … `dd<n>`) dragged onto the targets inside `drops`, then
// evaluated on NEXT. Also the picture pages: one of six pictures onto a
// single target, with handles (`zoom<k>`) that enlarge a picture.
//
// Every drag ends exactly once, whatever happens meanwhile: by its release,
// by NEXT (as a release at the finger's point), or, when the exercise lets
// go of the page, by sending the piece home. Each end sends "DRAG_STOP" to
// pair the "DRAG_START" that began it.
class DragDropExercise : public Exercise {
 public:
  static constexpr const char* kDragStart = "DRAG_START";
  static constexpr const char* kDragStop = "DRAG_STOP";
  // How far an enlarging handle moves aside while its picture is enlarged.
  static constexpr double kZoomShift = 50;
  // A picture taken up small is enlarged beside the finger by this much.
  static constexpr double kPickUpShift = 55;

  explicit DragDropExercise(platform::ClipDataPtr data);

  void evalAction() override;

  const DragDropPage& page() const { return page_; }
  // Per target the number of the piece on it, 0 for empty; picture pages
  // have one entry, the number of the picture on the target.
  std::vector<unsigned> dropped;

  unsigned pieceCount() const { return static_cast<unsigned>(posi_.size()); }
  unsigned targetCount() const;
  bool dragging() const { return drag_.has_value(); }
  bool checkAllDone();

 protected:
  lms::InteractionType answerType() const override;
  lms::Answer answerGiven() const override;
  lms::Answer answerKey() const override;
  std::vector<lms::Answer> answersAccepted() const override;
  void setUp() override;
  void audioDone() override;
  void audioCue() override;
  void releaseInput() override;

 private:
  struct Drag {
    unsigned piece = 0;
    platform::Point finger;  // window coordinates
  };

  platform::Clip* piece(unsigned n) const;
  platform::DisplayObject* target(unsigned k) const;
  platform::DisplayObject* zoom(unsigned k) const;
  unsigned markOf(unsigned k) const { return page_.kind == DragDropPage::Kind::Targets ? k : 0; }
  platform::Point targetPosition(unsigned k) const;
  bool accepts(unsigned k, unsigned n) const;
  bool isRight(unsigned k) const;
  std::string arrangementText() const;

  void releaseDrags();
  void lockDrags();
  void doDrag(unsigned n, const platform::Event& event);
  void startFollowing(platform::Clip& p);
  void endDrag(platform::Point finger);
  void stopFollowing();
  void dropOnTargets(unsigned n, platform::Point finger);
  void dropPicture(unsigned n, platform::Point finger);
  unsigned hitTarget(unsigned n, platform::Point finger) const;
  void sendHome(unsigned n);
  void placeOn(unsigned n, unsigned k, platform::Point offset);
  void clearMarks();
  void valuesAndResult();
  void resetDrags();
  void touchZoom(unsigned k);

  void evalTargets();
  void evalArrangement();
  void evalPictures();
  void finishEvaluation(bool right);
  void showResult();
  void showSolution();

  const DragDropPage& page_;
  std::vector<platform::Point> posi_;
  std::vector<double> zoomBaseX_;
  bool zoomLive_ = false;
  std::optional<Drag> drag_;
};

}  // namespace wk
