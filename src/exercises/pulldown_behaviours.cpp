/*
 * Registers a factory for each pulldown page that builds the exercise from its static table row;
 * each listed code needs a row, since it is dereferenced there.
 */
#include "exercises/exercise_pages.h"
#include "exercises/pulldown_exercise.h"
#include "platform/library.h"

namespace wk {

void registerPulldownBehaviours(platform::Library& library) {
  for (std::string_view code : pulldownPages()) {
    const PulldownPage* page = PulldownExercise::pageFor(std::string(code));
    library.addBehaviour("Exercise_" + std::string(code), [page](platform::ClipDataPtr data) -> platform::ClipPtr {
      return std::make_shared<PulldownExercise>(std::move(data), *page);
    });
  }
}

}  // namespace wk
