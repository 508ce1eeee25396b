#pragma once

namespace wk {

// Each area of the course adds its own console commands and JSON keys.
void registerStageConsole();
void registerLessonConsole();
void registerExerciseConsole();
void registerMenuConsole();
void registerCaptionConsole();
void registerAccessibilityConsole();
// The random learner and the course walk.
void registerMonkeyConsole();

}  // namespace wk
