/*
 * Runs a page on which pieces are dragged onto targets, in one of three kinds: separate targets,
 * an arrangement judged as a whole, or a single picture on a target. The first audioDone() opens
 * the answering; from then on a press goes through doDrag() and startFollowing() to endDrag(),
 * which drops the piece or sends it home. evalAction() judges what lies on the targets, and
 * finishEvaluation() either ends the exercise or grants a second try; the next audioDone() after
 * the end shows the result. The methods share `dropped` (the piece number on each target, 0 for
 * none), `posi_` (the pieces' homes) and `drag_` (the drag under way).
 */
#include "exercises/drag_drop_exercise.h"

#include <algorithm>
#include <cmath>

#include "course_screen/course_screen.h"
#include "course_screen/record_formats.h"
#include "narration/audio_manager.h"
#include "platform/input_router.h"
#include "platform/runtime.h"

namespace wk {

using namespace platform;
using Kind = DragDropPage::Kind;
using Cue = DragDropPage::Cue;
using Result = DragDropPage::Result;

namespace {
// The design screen in the exercise's coordinates: a dragged piece stays on it.
constexpr Rect kScreen{0, 0, 1024, 768};
// Sizes are compared after placement arithmetic; anything closer is equal.
constexpr double kSizeTolerance = 0.5;
}  // namespace

DragDropExercise::DragDropExercise(ClipDataPtr data)
    : Exercise(std::move(data)), page_(DragDropPage::find(pageCode())) {
  addFrameScript(1, [this] { startUp(page_.cue == Cue::None ? Cues::Ignore : Cues::Listen); });
  if (!page_.frame2Plays.empty()) {
    addFrameScript(2, [this] {
      if (Clip* c = clipChild(page_.frame2Plays)) c->gotoAndPlay(page_.frame2Label);
    });
  }
}

// Pieces, targets and zoom handles are numbered from 1, while the vectors about them start at 0,
// hence the many n - 1 and k - 1.
Clip* DragDropExercise::piece(unsigned n) const { return clipChild("dd" + std::to_string(n)); }

DisplayObject* DragDropExercise::target(unsigned k) const {
  auto drops = childByName("drops");
  return drops && k >= 1 ? drops->childAt(k - 1).get() : nullptr;
}

DisplayObject* DragDropExercise::zoom(unsigned k) const { return childByName("zoom" + std::to_string(k)).get(); }

// Outside the picture kind, children of "drops" beyond the key's entries are no targets: six
// children and four entries give 4. Loops up to this count may therefore index the key with k - 1.
unsigned DragDropExercise::targetCount() const {
  auto drops = childByName("drops");
  unsigned n = drops ? static_cast<unsigned>(drops->numChildren()) : 0;
  if (page_.kind == Kind::Pictures) return n;
  return std::min(n, static_cast<unsigned>(page_.solution.size()));
}

// A target's x and y belong to its own parent, but the pieces are children of the exercise, so the
// point goes through window coordinates to reach theirs.
Point DragDropExercise::targetPosition(unsigned k) const {
  DisplayObject* t = target(k);
  if (!t || !t->parent()) return {};
  return windowToLocal(t->parent()->localToWindow({t->x, t->y}));
}

void DragDropExercise::setUp() {
  // Each piece is looked up by name once: a page brings them by the dozen.
  std::vector<Clip*> pieces;
  while (Clip* p = piece(static_cast<unsigned>(pieces.size()) + 1)) pieces.push_back(p);
  const auto n = static_cast<unsigned>(pieces.size());
  // The homes are only placeholders until releaseDrags() records the real ones.
  posi_.assign(n, Point{});
  auto drops = childByName("drops");
  // The picture kind has one slot whichever target is hit. The others get a slot for each child of
  // "drops", also for those that targetCount() leaves out.
  dropped.assign(page_.kind == Kind::Pictures ? 1 : (drops ? drops->numChildren() : 0), 0);
  letMarksPass();
  for (unsigned i = 1; i <= n; ++i) {
    Clip* p = pieces[i - 1];
    // The listener is in place from the start; doDrag() itself turns away a press on a piece that
    // is not live yet.
    p->addListener(events::kMouseDown, *this, "doDrag", [this, i](Event& e) { doDrag(i, e); });
    if (page_.transparentUntilCue) p->alpha = 0;
  }
  if (!page_.hiddenAtStart.empty()) {
    if (auto c = childByName(page_.hiddenAtStart)) c->visible = false;
  }
  if (page_.kind == Kind::Pictures) {
    zoomBaseX_.assign(n, 0);
    for (unsigned k = 1; k <= n; ++k) {
      DisplayObject* z = zoom(k);
      if (!z) continue;
      // The resting x must be kept, as touchZoom() tells a shifted handle from a resting one by
      // comparing with it.
      zoomBaseX_[k - 1] = z->x;
      z->visible = false;
      z->addListener(events::kMouseDown, *this, "touchZoom", [this, k](Event&) { touchZoom(k); });
    }
  }
}

void DragDropExercise::audioCue() {
  if (initialized || !main) return;
  switch (page_.cue) {
    case Cue::Frames: {
      unsigned c = main->speaker->getCuePoint();
      // Cue points 0, 1 and 2 show frames 1, 2 and 3; a later one brings the feedback instead.
      if (c < 3) {
        gotoAndStop(static_cast<int>(c) + 1);
      } else {
        feedback(2);
      }
      break;
    }
    case Cue::Reveal:
      for (unsigned n = 1; n <= pieceCount(); ++n) piece(n)->alpha = 1;
      break;
    case Cue::None:
      break;
  }
}

// The end of a sound means different things by state, and the order of the questions matters.
// After the evaluation it shows the result and opens NEXT; before the answering has begun it opens
// the exercise; at other times it opens NEXT if everything is placed.
void DragDropExercise::audioDone() {
  if (page_.endFrame) gotoAndStop(page_.endFrame);
  if (evaluated) {
    showResult();
    if (main) main->activateNext(true);
    return;
  }
  if (!initialized) {
    beginAnswering();
    if (page_.answerFrame) gotoAndStop(page_.answerFrame);
    feedback(2);
    // This comes after the jump to the answer frame, so the homes recorded are the places the
    // pieces have in that frame.
    releaseDrags();
    return;
  }
  if (checkAllDone() && main) main->activateNext(true);
}

// Records each piece's present place as its home, to which sendHome() returns it and by which
// showSolution() knows an unplaced piece. Called while pieces lie on targets, it would make those
// places their homes.
void DragDropExercise::releaseDrags() {
  letMarksPass();
  for (unsigned n = 1; n <= pieceCount(); ++n) {
    Clip* p = piece(n);
    posi_[n - 1] = {p->x, p->y};
    setLive(*p, true);
    if (page_.transparentUntilCue) p->alpha = 1;
  }
  if (page_.kind == Kind::Pictures) {
    for (unsigned k = 1; k <= pieceCount(); ++k) {
      if (DisplayObject* z = zoom(k)) z->visible = true;
    }
    zoomLive_ = true;
  }
}

void DragDropExercise::lockDrags() {
  for (unsigned n = 1; n <= pieceCount(); ++n) setLive(*piece(n), false);
  zoomLive_ = false;
}

// Separate targets have a mark each; the other kinds share mark 0.
void DragDropExercise::clearMarks() {
  if (page_.kind != Kind::Targets) {
    clearMark(0);
    return;
  }
  for (unsigned k = 1; k <= targetCount(); ++k) clearMark(k);
}

void DragDropExercise::doDrag(unsigned n, const Event& event) {
  Clip* p = piece(n);
  // One drag at a time; an inert or hidden piece takes no press.
  if (drag_ || evaluated || discarded() || !p || !isLive(*p)) return;
  // Set before the stage is told, so a press that comes in while the listeners run finds a drag
  // under way and is refused.
  drag_ = Drag{n, {event.stageX, event.stageY}};
  {
    DisplayObject& stage = Runtime::instance().stage();
    // Holds the stage alive while its listeners run.
    auto keep = stage.shared_from_this();
    stage.dispatch(kDragStart);
  }
  if (page_.kind == Kind::Pictures) {
    // The frame must be asked before resetDrags(), which puts an enlarged picture back to frame 1.
    // A picture already in frame 2 keeps its x; another is first moved to the finger.
    if (p->currentFrame() != 2) p->x = windowToLocal({event.stageX, event.stageY}).x + kPickUpShift;
    resetDrags();
    // After resetDrags(), which would show the handle again.
    if (DisplayObject* z = zoom(n)) z->visible = false;
    p->gotoAndStop(2);
    moveToTop(p);
    startFollowing(*p);
    clearMark(0);
    return;
  }
  // The lifted piece gives up its target at once, so an arrangement's values show the gap during
  // the drag. The picture kind returned above with its slot still set; dropPicture() or
  // releaseInput() settles it.
  for (auto& entry : dropped) {
    if (entry == n) entry = 0;
  }
  if (page_.kind == Kind::Arrangement) valuesAndResult();
  moveToTop(p);
  startFollowing(*p);
  clearMarks();
  if (page_.marksDownOnDrag) {
    for (unsigned k = 1; k <= targetCount(); ++k) {
      if (auto m = childByName("signEval" + std::to_string(k))) setChildIndex(m.get(), 1);
    }
  }
}

void DragDropExercise::startFollowing(Clip& p) {
  // The range is for the piece's origin, not its corner. An unscaled piece 80 wide whose bounds
  // begin at -40 may have x from 40 to 984, which keeps its edges within 0 and 1024. A piece
  // larger than the screen gets a range of zero size instead of a negative one.
  Rect lb = p.localBounds();
  Rect bounds{kScreen.x - lb.x, kScreen.y - lb.y, std::max(0.0, kScreen.width - lb.width),
              std::max(0.0, kScreen.height - lb.height)};
  Runtime& rt = Runtime::instance();
  rt.input().startDrag(p.shared_from_this(), bounds);
  DisplayObject& stage = rt.stage();
  // Heard on the stage, so the drag ends wherever the finger is lifted, also away from the piece.
  stage.addListener(events::kReleaseAnywhere, *this, "endDrag", [this](Event& e) { endDrag({e.stageX, e.stageY}); });
  stage.addListener(events::kMoveAnywhere, *this, "followFinger", [this](Event& e) {
    // Keeps the last position for evalAction(), which may have to end the drag without a release.
    if (drag_) drag_->finger = {e.stageX, e.stageY};
  });
}

void DragDropExercise::stopFollowing() {
  if (!drag_) return;
  Runtime& rt = Runtime::instance();
  Clip* p = piece(drag_->piece);
  // The router is stopped only if it still drags this very piece.
  if (auto d = rt.input().dragged(); d && d.get() == p) rt.input().stopDrag();
  DisplayObject& stage = rt.stage();
  stage.removeListener(events::kReleaseAnywhere, *this, "endDrag");
  stage.removeListener(events::kMoveAnywhere, *this, "followFinger");
  // Cleared before the stage is told, so listeners see the drag as over. Callers must take the
  // piece number out of `drag_` before they call this.
  drag_.reset();
  auto keep = stage.shared_from_this();
  stage.dispatch(kDragStop);
}

void DragDropExercise::endDrag(Point finger) {
  if (!drag_) return;
  unsigned n = drag_->piece;
  stopFollowing();
  if (page_.kind == Kind::Pictures) {
    dropPicture(n, finger);
  } else {
    dropOnTargets(n, finger);
  }
}

// Gives up a drag without a drop: the piece goes home and no target takes it. A picture may still
// be listed as lying on the target, as lifting does not clear that slot, so it is cleared here.
void DragDropExercise::releaseInput() {
  if (!drag_ || !Runtime::exists()) return;
  unsigned n = drag_->piece;
  stopFollowing();
  if (page_.kind == Kind::Pictures) {
    if (!dropped.empty() && dropped[0] == n) dropped[0] = 0;
    if (Clip* p = piece(n); p && !p->discarded()) p->gotoAndStop(1);
  }
  sendHome(n);
}

// The finger decides, not the piece's outline. The first visible target under it in child order
// wins; 0 means none.
unsigned DragDropExercise::hitTarget(unsigned n, Point finger) const {
  for (unsigned k = 1; k <= targetCount(); ++k) {
    DisplayObject* t = target(k);
    if (!t || !t->effectivelyVisible() || !t->windowBounds().contains(finger.x, finger.y)) continue;
    if (page_.sizeRule) {
      // Only a target of the piece's own size takes it; no other is tried.
      Rect tb = t->boundsIn(this);
      Rect pb = piece(n)->boundsIn(this);
      if (std::abs(tb.width - pb.width) > kSizeTolerance || std::abs(tb.height - pb.height) > kSizeTolerance) return 0;
    }
    return k;
  }
  return 0;
}

// Moves the piece only; its entry in `dropped` and its frame are left to the caller.
void DragDropExercise::sendHome(unsigned n) {
  Clip* p = piece(n);
  if (!p || n > posi_.size()) return;
  p->x = posi_[n - 1].x;
  p->y = posi_[n - 1].y;
}

void DragDropExercise::placeOn(unsigned n, unsigned k, Point offset) {
  Clip* p = piece(n);
  if (!p) return;
  Point at = targetPosition(k);
  p->x = at.x + offset.x;
  p->y = at.y + offset.y;
}

void DragDropExercise::dropOnTargets(unsigned n, Point finger) {
  if (unsigned k = hitTarget(n, finger)) {
    unsigned occupant = dropped[k - 1];
    // The new piece pushes the old one out: the occupant goes home and its entry is overwritten in
    // the next step.
    if (occupant > 0 && occupant != n) sendHome(occupant);
    dropped[k - 1] = n;
    placeOn(n, k, page_.place);
    if (page_.kind == Kind::Arrangement) valuesAndResult();
  } else {
    sendHome(n);
  }
  // An arrangement is left out because valuesAndResult() sets NEXT for it, on the drop here or
  // already when the piece was lifted.
  if (page_.kind != Kind::Arrangement && main) main->activateNext(checkAllDone());
}

void DragDropExercise::dropPicture(unsigned n, Point finger) {
  Clip* p = piece(n);
  if (hitTarget(n, finger)) {
    // The picture lying there makes room first. If it is the same one, dropped again, it passes
    // through its home and ends on the target all the same.
    if (unsigned lying = dropped[0]) {
      sendHome(lying);
      piece(lying)->gotoAndStop(1);
    }
    dropped[0] = n;
    placeOn(n, 1, page_.place);
    p->gotoAndStop(3);
  } else {
    if (dropped[0] == n) dropped[0] = 0;
    sendHome(n);
    p->gotoAndStop(1);
  }
  // Runs after the frames are set: the picture in frame 3 keeps its frame and its hidden handle,
  // while the others go back to rest with their handles shown.
  resetDrags();
  if (main) main->activateNext(checkAllDone());
}

// Being filled is not enough, the mark must also be in frame 1. For separate targets the first
// mark speaks for all, as clearMarks() clears them together.
bool DragDropExercise::checkAllDone() {
  switch (page_.kind) {
    case Kind::Targets:
      for (unsigned k = 1; k <= targetCount(); ++k) {
        if (dropped[k - 1] == 0) return false;
      }
      return targetCount() > 0 && markFrame(1) == 1;
    case Kind::Arrangement:
      // Asks for each piece on some target, not for each target filled: targets may stay empty
      // when there are fewer pieces.
      for (unsigned n = 1; n <= pieceCount(); ++n) {
        if (std::find(dropped.begin(), dropped.end(), n) == dropped.end()) return false;
      }
      return markFrame(0) == 1;
    case Kind::Pictures:
      // This question has a side effect: it also puts "over" back to its first frame.
      if (Clip* over = clipChild("over")) over->gotoAndStop(1);
      return dropped[0] != 0 && markFrame(0) == 1;
  }
  return false;
}

bool DragDropExercise::accepts(unsigned k, unsigned n) const {
  if (k == 0 || k > page_.solution.size()) return false;
  const auto& list = page_.solution[k - 1];
  return std::find(list.begin(), list.end(), n) != list.end();
}

bool DragDropExercise::isRight(unsigned k) const {
  // An empty target is never right, whatever form its key entry has.
  unsigned n = dropped[k - 1];
  return n != 0 && accepts(k, n);
}

// One number per slot in target order: "2,0,1" means piece 2 on the first target, none on the
// second, piece 1 on the third. Table rows and key are compared with it as text, so they must be
// written the same way, without blanks.
std::string DragDropExercise::arrangementText() const {
  std::string s;
  for (std::size_t i = 0; i < dropped.size(); ++i) s += (i ? "," : "") + std::to_string(dropped[i]);
  return s;
}

void DragDropExercise::valuesAndResult() {
  for (std::size_t i = 0; i < page_.valueOffsets.size() && i < dropped.size(); ++i) {
    if (Clip* v = clipChild("value" + std::to_string(i + 1))) {
      // Piece 3 with offset 1 shows frame 4; an empty target shows frame 1.
      v->gotoAndStop(dropped[i] > 0 ? static_cast<int>(dropped[i]) + page_.valueOffsets[i] : 1);
    }
    // Back to frame 1 before the rows are looked up, as a matching row may set these clips again.
    if (Clip* r = clipChild("result" + std::to_string(i + 1))) r->gotoAndStop(1);
  }
  bool complete = false;
  const std::string text = arrangementText();
  for (const auto& row : page_.arrangements) {
    if (row.dropped != text) continue;
    complete = true;
    for (const auto& s : row.shows) {
      if (Clip* c = clipChild(s.child)) c->gotoAndStop(s.frame);
    }
  }
  // NEXT opens only for an arrangement found in the page's table, not simply when the targets are
  // full.
  if (main) main->activateNext(complete);
  clearMark(0);
}

// Puts frames and handles back to rest but moves no picture. A picture in frame 3 lies on the
// target and is left alone.
void DragDropExercise::resetDrags() {
  for (unsigned k = 1; k <= pieceCount(); ++k) {
    Clip* p = piece(k);
    DisplayObject* z = zoom(k);
    if (p->currentFrame() != 3) {
      p->gotoAndStop(1);
      if (z) z->visible = true;
    }
    if (z && k <= zoomBaseX_.size()) z->x = zoomBaseX_[k - 1];
  }
}

void DragDropExercise::touchZoom(unsigned k) {
  DisplayObject* z = zoom(k);
  // A press on a handle during a drag belongs to no gesture of its own.
  if (!z || !zoomLive_ || evaluated || drag_ || !z->effectivelyVisible()) return;
  // Must be read before resetDrags(), which moves the handles back to their resting x. A second
  // touch on a shifted handle thus just closes it.
  bool enlarged = z->x != zoomBaseX_[k - 1];
  resetDrags();
  if (enlarged) return;
  z->x = zoomBaseX_[k - 1] - kZoomShift;
  if (Clip* p = piece(k); p->currentFrame() != 3) p->gotoAndStop(2);
}

void DragDropExercise::evalAction() {
  if (discarded() || !main) return;
  // Once the exercise is evaluated, the same call leads on to the next page.
  if (evaluated) {
    main->jumpNextIndex();
    return;
  }
  // A second finger on NEXT: the lifted piece is put down where its finger
  // is, so the evaluation sees a settled arrangement and no later release
  // can change it.
  if (drag_) endDrag(drag_->finger);
  main->pageLock();
  ++triesCount;
  // A wrong second try sends pieces home before its verdict.
  holdAnswer();
  switch (page_.kind) {
    case Kind::Targets:
      evalTargets();
      break;
    case Kind::Arrangement:
      evalArrangement();
      break;
    case Kind::Pictures:
      evalPictures();
      break;
  }
}

void DragDropExercise::evalTargets() {
  bool all = targetCount() > 0;
  for (unsigned k = 1; k <= targetCount(); ++k) {
    bool right = isRight(k);
    if (page_.marksToFront) {
      if (auto m = childByName("signEval" + std::to_string(k))) moveToTop(m.get());
    }
    mark(k, right ? "OK" : "NOK");
    if (right) continue;
    all = false;
    // On the first try a wrong piece stays where it lies. On the second it goes home, and its
    // target is emptied unless the page keeps it listed, in which case showSolution() passes over
    // that target.
    if (triesCount > 1) {
      if (dropped[k - 1]) sendHome(dropped[k - 1]);
      if (page_.wrongStaysListed) {
        corrections = true;
      } else {
        dropped[k - 1] = 0;
      }
    }
  }
  finishEvaluation(all);
}

void DragDropExercise::evalArrangement() {
  std::string key;
  for (std::size_t i = 0; i < page_.solution.size(); ++i) {
    // Only the first accepted piece of each entry counts, and an entry without pieces stands for
    // an empty target: {2}, {1}, {} gives "2,1,0".
    key += (i ? "," : "") + std::to_string(page_.solution[i].empty() ? 0 : page_.solution[i][0]);
  }
  bool right = arrangementText() == key;
  mark(0, right ? "OK" : "NOK");
  finishEvaluation(right);
}

void DragDropExercise::evalPictures() {
  auto m = childByName("signEval");
  if (m) moveToTop(m.get());
  // Taken before the slot may be cleared, as the mark is placed beside this picture further down.
  unsigned k = dropped[0];
  bool right = k != 0 && accepts(1, k);
  if (right) {
    mark(0, "OK");
  } else {
    if (triesCount > 1 && k) {
      dropped[0] = 0;
      sendHome(k);
      piece(k)->gotoAndStop(1);
    }
    mark(0, "NOK");
  }
  // With nothing on the target there is no picture to stand beside.
  if (Clip* p = k ? piece(k) : nullptr; p && m) {
    // Centres the mark on the picture's right edge, at half its height: x 100, width 200 and a
    // mark 40 wide give 280. The picture may have gone home just before, and the mark follows it
    // there.
    m->x = p->x + p->width() - m->width() / 2;
    m->y = p->y + p->height() / 2 - m->height() / 2;
  }
  finishEvaluation(right);
}

void DragDropExercise::finishEvaluation(bool right) {
  if (right || triesCount > 1) {
    completeRow();
    lockDrags();
    // Set before the feedback starts, so that the audioDone() following it shows the result and
    // does not treat it as a second try.
    evaluated = true;
    if (!right) corrections = true;
    giveVerdict(right);
    feedback(1);
    return;
  }
  tryAgain();
  feedback(3);
}

void DragDropExercise::showResult() {
  if (page_.resultFrame) gotoAndStop(page_.resultFrame);
  if (!corrections) return;
  switch (page_.result) {
    case Result::ShowSolution:
      showSolution();
      break;
    case Result::OwnTargets:
      for (unsigned k = 1; k <= targetCount() && k <= pieceCount(); ++k) placeOn(k, k, {});
      break;
    case Result::KeyedTargets:
      for (unsigned k = 1; k <= targetCount(); ++k) {
        // targetCount() stops at the key's size, which keeps this index in range. Of several
        // accepted pieces the first is shown.
        if (!page_.solution[k - 1].empty()) placeOn(page_.solution[k - 1][0], k, {});
      }
      break;
    case Result::Arrangement:
      for (const auto& s : page_.correctionShows) {
        if (Clip* c = clipChild(s.child)) c->gotoAndStop(s.frame);
      }
      for (const auto& mv : page_.correctionMoves) {
        auto to = childByName(mv.toPositionOf);
        if (Clip* p = piece(mv.piece); p && to) {
          // Copied without conversion, as both are children of the exercise.
          p->x = to->x;
          p->y = to->y;
        }
      }
      break;
    case Result::Picture: {
      unsigned right = page_.solution.empty() || page_.solution[0].empty() ? 0 : page_.solution[0][0];
      if (Clip* p = piece(right)) {
        placeOn(right, 1, page_.place);
        p->gotoAndStop(3);
      }
      if (Clip* over = clipChild("over")) {
        // Frame 1 is the state checkAllDone() sets, so picture 2 has frame 3.
        over->gotoAndStop(static_cast<int>(right) + 1);
        moveToTop(over);
      }
      break;
    }
    case Result::None:
      break;
  }
}

void DragDropExercise::showSolution() {
  for (unsigned n = 1; n <= pieceCount(); ++n) {
    Clip* p = piece(n);
    // A piece counts as unplaced when it stands exactly at home. Comparing for equality works
    // because sendHome() copies these same numbers.
    if (p->x != posi_[n - 1].x || p->y != posi_[n - 1].y) continue;
    for (unsigned k = 1; k <= targetCount(); ++k) {
      if (dropped[k - 1] != 0) continue;
      placeOn(n, k, page_.place);
      // Noted at once, so the next unplaced piece goes to the next empty target.
      dropped[k - 1] = n;
      break;
    }
  }
}

lms::InteractionType DragDropExercise::answerType() const {
  switch (page_.kind) {
    case Kind::Arrangement: return lms::InteractionType::Sequencing;
    case Kind::Pictures: return lms::InteractionType::Choice;
    case Kind::Targets: break;
  }
  return lms::InteractionType::Matching;
}

// Targets: piece n matched to target k (option id of k); arrangement: the
// pieces in their order (piece 0 is "a"); pictures: the picture on the target.
lms::Answer DragDropExercise::answerGiven() const {
  lms::Answer out;
  for (unsigned k = 1; k <= dropped.size(); ++k) {
    unsigned n = dropped[k - 1];
    switch (page_.kind) {
      // Empty targets are kept here, since leaving one out would shift those after it: 0 becomes
      // "a" and piece 2 becomes "c". The other kinds skip them.
      case Kind::Arrangement: out.push_back({lms::optionId(n + 1), ""}); break;
      case Kind::Pictures: if (n) out.push_back({lms::optionId(n), ""}); break;
      case Kind::Targets: if (n) out.push_back({std::to_string(n), lms::optionId(k)}); break;
    }
  }
  return out;
}

// Per target the first piece it takes; answersAccepted() gives the real
// arrangements where targets share pieces.
lms::Answer DragDropExercise::answerKey() const {
  lms::Answer out;
  for (unsigned k = 1; k <= page_.solution.size(); ++k) {
    const auto& accepted = page_.solution[k - 1];
    unsigned n = accepted.empty() ? 0 : accepted.front();
    switch (page_.kind) {
      // Shifted by one as in answerGiven(), so the same arrangement gives the same text on both
      // sides.
      case Kind::Arrangement: out.push_back({lms::optionId(n + 1), ""}); break;
      case Kind::Pictures: out.push_back({lms::optionId(n), ""}); break;
      case Kind::Targets: out.push_back({std::to_string(n), lms::optionId(k)}); break;
    }
  }
  return out;
}

namespace {

// Every way of putting a different accepted piece on each target, in key
// order, at most `limit` of them.
void arrangements(const std::vector<std::vector<unsigned>>& solution, std::vector<unsigned>& chosen,
                  std::vector<lms::Answer>& out, std::size_t limit) {
  if (out.size() >= limit) return;
  // The number of pieces chosen so far is also the index of the target to fill next.
  const std::size_t k = chosen.size();
  if (k == solution.size()) {
    lms::Answer a;
    for (std::size_t t = 0; t < chosen.size(); ++t) a.push_back({std::to_string(chosen[t]), lms::optionId(static_cast<unsigned>(t + 1))});
    out.push_back(std::move(a));
    return;
  }
  // Two targets that both take pieces 1 and 2 give two answers: 1 on the first with 2 on the
  // second, then the reverse. A target left without a usable piece ends the branch with no answer.
  for (unsigned n : solution[k]) {
    // An empty target is never right; a piece lies on one target only.
    if (n == 0 || std::find(chosen.begin(), chosen.end(), n) != chosen.end()) continue;
    chosen.push_back(n);
    arrangements(solution, chosen, out, limit);
    // Takes the piece back, so that the next candidate starts from the same choice.
    chosen.pop_back();
  }
}

}  // namespace

std::vector<lms::Answer> DragDropExercise::answersAccepted() const {
  switch (page_.kind) {
    case Kind::Arrangement:
      // The arrangement is compared with the key's first pieces alone.
      return {answerKey()};
    case Kind::Pictures: {
      std::vector<lms::Answer> out;
      if (!page_.solution.empty()) {
        for (unsigned n : page_.solution[0]) {
          if (n) out.push_back({{lms::optionId(n), ""}});
        }
      }
      return out;
    }
    case Kind::Targets: break;
  }
  std::vector<lms::Answer> out;
  std::vector<unsigned> chosen;
  // correctPatterns() keeps no more than this many, and the limit stops the search early where
  // many targets share pieces.
  arrangements(page_.solution, chosen, out, lms::kMaxPatterns);
  return out;
}

}  // namespace wk
