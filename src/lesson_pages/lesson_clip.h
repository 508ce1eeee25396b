#pragma once

#include <functional>
#include <string>

#include "platform/clip.h"

namespace wk {

class CourseScreen;

// The course screen that a page behaviour stands under, or null when the
// behaviour is shown elsewhere (a test's stage, a clip not yet placed).
CourseScreen* screenAbove(const platform::DisplayObject& object);

// A clip of the lesson artwork with actions on frames of its own timeline.
// The helpers are the words the lesson animations are written in; each one
// leaves a child that the artwork lacks, or a frame or label that the child
// does not have, exactly as it is.
class LessonClip : public platform::Clip {
 public:
  explicit LessonClip(platform::ClipDataPtr data) : Clip(std::move(data)) {}

  // Attaches an action to a frame; open so that a clip can be described by
  // a script from outside (the catalogue of the lesson animations).
  void at(int frame, std::function<void()> action) { addFrameScript(frame, std::move(action)); }

  // A named child clip, or a path of names through child clips ("air/arrow").
  platform::Clip* kid(const std::string& path) const;

  void shows(const std::string& path, int frame);
  void shows(const std::string& path, const std::string& label);
  void playsFrom(const std::string& path, int frame);
  void playsFrom(const std::string& path, const std::string& label);
  void playsOn(const std::string& path);
  void toEnd(const std::string& path);
  void playsFromEnd(const std::string& path);
  // Dims the child to a quarter and halts it (a wind clip's `halt`);
  // restoring brings it back to full and lets it continue (`cont`).
  void dimAndHalt(const std::string& path);
  void restoreAndContinue(const std::string& path);
  // Whether the child exists and stands on a frame below `frame`.
  bool onFrameBelow(const std::string& path, int frame) const;
};

// A lesson clip whose frame actions a script attaches when it is made.
class ScriptedClip : public LessonClip {
 public:
  using Script = std::function<void(LessonClip&)>;
  ScriptedClip(platform::ClipDataPtr data, const Script& script) : LessonClip(std::move(data)) {
    if (script) script(*this);
  }
};

}  // namespace wk
