#include "exercises/drag_drop_exercise.h"
#include "exercises/exercise_pages.h"
#include "exercises/multiple_choice_exercise.h"
#include "exercises/single_choice_exercise.h"
#include "platform/library.h"

namespace wk {

// Each exercise page's `action` symbol runs the class of its kind; the class
// reads the page's row from its table by the code in the symbol's name.
void registerExerciseBehaviours(platform::Library& library) {
  for (std::string_view code : singleChoicePages()) {
    library.attach<SingleChoiceExercise>("Exercise_" + std::string(code));
  }
  for (std::string_view code : multipleChoicePages()) {
    library.attach<MultipleChoiceExercise>("Exercise_" + std::string(code));
  }
  for (std::string_view code : dragDropPages()) {
    library.attach<DragDropExercise>("Exercise_" + std::string(code));
  }
}

}  // namespace wk
