// The course screen's own frames: start-up, one frame per theme holding its
// chapter clip as `container`, the closing frame, and the header.
#include "artwork/art_helpers.h"
#include "artwork/artwork.h"
#include "course_index/menu_structure.h"
#include "platform/library.h"

namespace artwork {

using namespace platform;

// The structure is built on the first call and lives until the program ends. The theme list and
// the page lists below both read its rows, so they agree on the course.
const velkaro::IndexList& courseRows() {
  static const velkaro::MenuStructure structure("APP");
  return *structure.getIndexList();
}

// The order here becomes the frame order in registerScreenArt. "05" goes first without being
// looked up; after it come the group rows with a two-character target, in index order.
const std::vector<std::string>& themeCodes() {
  static const std::vector<std::string> themes = [] {
    std::vector<std::string> out{"05"};
    for (const auto& row : courseRows()) {
      if (row.type == "group" && row.target.size() == 2) out.push_back(row.target);
    }
    return out;
  }();
  return themes;
}

// A page is a non-group row with a four-character target that starts with the theme: for "12",
// "1203" counts and "1303" does not. Without a match the list is empty.
std::vector<std::string> pagesOfTheme(const std::string& theme) {
  if (theme == "05") return {"0500"};
  std::vector<std::string> out;
  for (const auto& row : courseRows()) {
    if (row.type != "group" && row.target.size() == 4 && row.target.compare(0, 2, theme) == 0) {
      out.push_back(row.target);
    }
  }
  return out;
}

static DisplayPtr headerPicture() {
  auto c = std::make_shared<Container>();
  auto band = std::make_shared<Shape>();
  band->rect(0, 0, 1024, 50, fill(kAccent));
  band->rect(0, 47, 1024, 3, fill(0x7FB2E5));
  // A small sun behind a cloud, the course's mark.
  band->ellipse(848, 20, 10, 10, fill(0xFFD34D));
  band->ellipse(834, 28, 12, 8, fill(0xFFFFFF));
  band->ellipse(821, 30, 8, 6, fill(0xFFFFFF));
  c->addChild(band);
  // The picture spans the whole header, so it and its children are kept from taking the mouse.
  c->mouseEnabled = false;
  c->mouseChildren = false;
  return c;
}

void registerScreenArt(Library& library) {
  const auto& themes = themeCodes();
  const int firstTheme = 2;
  const int lastTheme = firstTheme + static_cast<int>(themes.size()) - 1;
  const int extro = lastTheme + 1;
  ClipData screen("CourseScreen", extro);
  screen.draw("background", 1, extro, rectArt(1024, 768, kPaper));
  screen.draw("footer", firstTheme, lastTheme, rectArt(1024, 46, kBand)).y = 722;
  for (std::size_t i = 0; i < themes.size(); ++i) {
    int frame = firstTheme + static_cast<int>(i);
    screen.label("_" + themes[i], frame);
    screen.stopAt(frame);
    screen.place("container", "Chapter_" + themes[i], frame, frame);
  }
  screen.draw("headerPict", firstTheme, lastTheme, headerPicture);
  // The header's texts begin right of the index panel's tab, which stays
  // at the screen's left edge once the panel has been shown.
  auto& chapter = screen.draw("indexChapter", firstTheme, lastTheme, textArt(" ", 22, 0xFFFFFF, true));
  chapter.x = 42;
  chapter.y = 9;
  auto& modul = screen.draw("indexModul", firstTheme, lastTheme, textArt(" ", 13, 0xD6E6F7));
  modul.x = 86;
  modul.y = 3;
  auto& theme = screen.draw("indexTheme", firstTheme, lastTheme, textArt(" ", 17, 0xFFFFFF, true));
  theme.x = 86;
  theme.y = 21;
  // The page code on a plate of its own: readable in the blue band and on
  // the main menu, which shows no band.
  auto& plate = screen.draw("indexNumbPlate", firstTheme, lastTheme, rectArt(44, 22, 0x17497C));
  plate.x = 874;
  plate.y = 15;
  auto& numb = screen.draw("indexNumb", firstTheme, lastTheme, textArt(" ", 12, 0xD6E6F7));
  numb.x = 880;
  numb.y = 17;
  screen.label("extro", extro);
  screen.stopAt(extro);
  auto& goodbye = screen.draw("goodbye", extro, extro, textArt("Auf Wiedersehen!", 40, kAccent, true));
  goodbye.x = 340;
  goodbye.y = 340;
  library.add(std::move(screen));
}

}  // namespace artwork
