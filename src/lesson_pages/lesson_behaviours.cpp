/*
 * Ties symbols of the lesson artwork to the classes that drive them, so that the library makes the
 * right clip for each symbol. Classes that need only the clip data are attached directly; those
 * with further arguments get a small factory.
 */
#include "lesson_pages/cloud_explorer.h"
#include "lesson_pages/film_buttons.h"
#include "lesson_pages/film_gallery.h"
#include "lesson_pages/film_page.h"
#include "lesson_pages/lesson_catalogue.h"
#include "lesson_pages/link_page.h"
#include "lesson_pages/sub_menu.h"
#include "lesson_pages/weather_hub.h"
#include "platform/library.h"

namespace wk {

using namespace platform;

void registerLessonBehaviours(Library& library) {
  library.attach<FilmGallery>(FilmGallery::kSymbol);
  library.attach<FilmButtons>(FilmButtons::kSymbol);
  library.attach<FilmPage>(FilmPage::kSymbol);
  registerLessonAnimations(library);
  library.attach<WeatherHub>(WeatherHub::kSymbol);
  // One class serves five symbols, "SubMenu_2300" for page 2300 and so on.
  for (const auto& code : SubMenu::pages()) library.attach<SubMenu>(SubMenu::symbolOf(code));
  library.addBehaviour("4430_Wolkentypen", [](ClipDataPtr d) {
    return std::make_shared<CloudExplorer>(
        d, CloudExplorer::Look::HotSpots,
        std::vector<std::string>{"Cb", "Cu", "Ac", "Sc", "Ns", "St", "As", "Cs", "Cc", "Ci"});
  });
  // Eight cloud types here against ten above: St and Cc are left out.
  library.addBehaviour("6230_Wolkentypen", [](ClipDataPtr d) {
    return std::make_shared<CloudExplorer>(d, CloudExplorer::Look::Buttons,
                                           std::vector<std::string>{"Cb", "Cu", "Ac", "Sc", "Ns", "As", "Cs", "Ci"});
  });
  // Frame 1 halts the clip; the link works from frame 66 on.
  library.addBehaviour("7105", [](ClipDataPtr d) {
    return std::make_shared<LinkPage>(d, 66, "_7105", "Legende_Wetterkarte.html");
  });
  // Live frame 1 makes the link work at once.
  library.addBehaviour("7210", [](ClipDataPtr d) {
    return std::make_shared<LinkPage>(d, 1, "_7210", "Checkliste_Wetter.html");
  });
}

}  // namespace wk
