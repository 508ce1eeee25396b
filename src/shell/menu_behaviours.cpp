/*
 * Ties the main menu page, the chapter menu and the info panel to their library symbols.
 */
#include "platform/library.h"
#include "shell/chapter_menu.h"
#include "shell/info_panel.h"

namespace wk {

void registerMenuBehaviours(platform::Library& library) {
  library.attach<MainMenuPage>(MainMenuPage::kSymbol);
  library.attach<ChapterMenu>(ChapterMenu::kSymbol);
  library.attach<InfoPanel>(InfoPanel::kSymbol);
}

}  // namespace wk
