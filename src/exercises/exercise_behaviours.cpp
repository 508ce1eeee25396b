#include "exercises/drag_drop_exercise.h"
#include "exercises/multiple_choice_exercise.h"
#include "exercises/single_choice_exercise.h"
#include "platform/library.h"

namespace wk {

// Each exercise page's `action` symbol runs the class of its kind; the class
// reads the page's row from its table by the code in the symbol's name.
void registerExerciseBehaviours(platform::Library& library) {
  for (const char* code : {"2400", "3420", "4600", "5400", "5420", "6510"}) {
    library.attach<SingleChoiceExercise>(std::string("Exercise_") + code);
  }
  for (const char* code : {"2410", "3400", "3410"}) {
    library.attach<MultipleChoiceExercise>(std::string("Exercise_") + code);
  }
  for (const char* code : {"4135", "4200", "4640", "5215", "5230", "6500", "7310", "7315"}) {
    library.attach<DragDropExercise>(std::string("Exercise_") + code);
  }
}

}  // namespace wk
