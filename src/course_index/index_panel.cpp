// The panel half of the index menu: the slide-out tree of the course.
#include "course_index/index_menu.h"

namespace velkaro {

void IndexMenu::showTheMenu() { x = geometry_.left; }

void IndexMenu::hideTheMenu() { x = geometry_.left - geometry_.width; }

}  // namespace velkaro
