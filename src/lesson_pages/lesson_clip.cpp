/*
 * Carries out the helpers that move, start, stop and dim the named children of a lesson clip. Each
 * looks its child up through kid at the moment of the call and does nothing when the path leads to
 * no clip, so scripts need no checks of their own.
 */
#include "lesson_pages/lesson_clip.h"

#include "course_screen/course_screen.h"
#include "lesson_pages/wind_clip.h"

namespace wk {

using namespace platform;

// Climbs from the parent upwards; the object itself is not considered.
CourseScreen* screenAbove(const DisplayObject& object) {
  for (DisplayObject* o = object.parent(); o; o = o->parent()) {
    if (auto* screen = dynamic_cast<CourseScreen*>(o)) return screen;
  }
  return nullptr;
}

// A child that is no Clip gives null, just like a missing one. The pointer does not own the child,
// so use it at once.
Clip* LessonClip::kid(const std::string& path) const { return dynamic_cast<Clip*>(find(path).get()); }

void LessonClip::shows(const std::string& path, int frame) {
  if (Clip* c = kid(path)) c->gotoAndStop(frame);
}

void LessonClip::shows(const std::string& path, const std::string& label) {
  if (Clip* c = kid(path)) c->gotoAndStop(label);
}

void LessonClip::playsFrom(const std::string& path, int frame) {
  if (Clip* c = kid(path)) c->gotoAndPlay(frame);
}

void LessonClip::playsFrom(const std::string& path, const std::string& label) {
  if (Clip* c = kid(path)) c->gotoAndPlay(label);
}

void LessonClip::playsOn(const std::string& path) {
  if (Clip* c = kid(path)) c->play();
}

void LessonClip::toEnd(const std::string& path) {
  if (Clip* c = kid(path)) c->gotoLastAndStop();
}

void LessonClip::playsFromEnd(const std::string& path) {
  if (Clip* c = kid(path)) c->gotoAndPlay(c->totalFrames());
}

void LessonClip::dimAndHalt(const std::string& path) {
  Clip* c = kid(path);
  if (!c) return;
  c->alpha = 0.25;
  // Only a wind clip is halted; any other child is dimmed but keeps running.
  if (auto* wind = dynamic_cast<WindClip*>(c)) wind->halt();
}

void LessonClip::restoreAndContinue(const std::string& path) {
  Clip* c = kid(path);
  if (!c) return;
  c->alpha = 1;
  if (auto* wind = dynamic_cast<WindClip*>(c)) wind->cont();
}

bool LessonClip::onFrameBelow(const std::string& path, int frame) const {
  Clip* c = kid(path);
  return c && c->currentFrame() < frame;
}

}  // namespace wk
