/*
 * Registers one factory per page code; the captured row pointer stays valid because pageFor points
 * into a static table holding both codes.
 */
#include "exercises/pulldown_exercise.h"
#include "platform/library.h"

namespace wk {

void registerPulldownBehaviours(platform::Library& library) {
  for (const char* code : {"6520", "7300"}) {
    const PulldownPage* page = PulldownExercise::pageFor(code);
    library.addBehaviour(std::string("Exercise_") + code, [page](platform::ClipDataPtr data) -> platform::ClipPtr {
      return std::make_shared<PulldownExercise>(std::move(data), *page);
    });
  }
}

}  // namespace wk
