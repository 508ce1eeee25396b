// The main menu page 0500: the chapter menu with its eight chapter buttons
// and the sub-menus of theme buttons, and the info area. Also the menu
// buttons and the index panel's status icons.
#include <map>

#include "artwork/art_helpers.h"
#include "artwork/artwork.h"
#include "artwork/page_parts.h"
#include "platform/library.h"

namespace artwork {

void registerMenuButtons(platform::Library& library);
void registerInfoArt(platform::Library& library);
void registerWorkStateIcons(platform::Library& library);

using namespace platform;

namespace {

constexpr int kMenuFrames = 97;
// Each sub-menu shows on its own frame; its label lies a few frames before,
// so that playing on from the label runs the opening.
constexpr int kOpeningFrames = 5;
constexpr double kChapterX = 30;
constexpr double kSubX = 380;
constexpr double kFirstY = 132;
constexpr double kStep = 66;

struct SubMenu {
  int chapter;
  int frame;
  std::vector<std::string> themes;
};

// Chapter 1 has no sub-menu: its frame leads to the films. The summaries of
// chapters 2 to 6 gather in chapter 8.
const std::vector<SubMenu>& subMenus() {
  static const std::vector<SubMenu> menus = {
      {1, 9, {}},
      {2, 21, {"20", "21", "22", "24"}},
      {3, 33, {"30", "31", "32", "34"}},
      {4, 49, {"40", "41", "42", "43", "44", "46"}},
      {5, 61, {"50", "51", "52", "54"}},
      {6, 75, {"60", "61", "62", "63", "65"}},
      {7, 85, {"70", "71", "72", "73"}},
      {8, 97, {"23", "33", "45", "53", "64"}},
  };
  return menus;
}

double chapterY(int chapter) { return kFirstY + (chapter - 1) * kStep; }

// The frame around the open chapter's button.
std::function<DisplayPtr()> openMark() {
  return []() -> DisplayPtr {
    auto s = std::make_shared<Shape>();
    s->rect(0, 0, 328, 64, fill(kAccent));
    s->polygon({{330, 20}, {344, 32}, {330, 44}}, fill(kAccent));
    return s;
  };
}

// The sub-menu's plate unfolds downwards during the opening.
std::function<DisplayPtr()> plate(double h) {
  return [h]() -> DisplayPtr {
    auto s = std::make_shared<Shape>();
    s->rect(0, 0, 580, h, fill(kBand), stroke(0xB8C7D9, 1));
    return s;
  };
}

ClipData chapterMenu() {
  std::map<std::string, std::string> labels;
  for (const auto& row : courseRows()) labels[row.target] = row.label;
  ClipData menu("ChapterMenu", kMenuFrames);

  auto& hint = menu.draw("hint", 1, 1, [] {
    auto c = std::make_shared<Container>();
    c->addChild(text("W\u00e4hle ein Kapitel.", 20, kAccent, true));
    // The mark and its word are one: a no-break space holds them together.
    auto more = box("Jedes Kapitel \u00f6ffnet seine Themen. Erledigte Kapitel und Themen sind mit "
                    "\u201e\u2713\u00a0erledigt\u201c markiert.",
                    15, kInk, 520, 60);
    more->y = 36;
    c->addChild(more);
    c->mouseEnabled = false;
    c->mouseChildren = false;
    return std::static_pointer_cast<DisplayObject>(c);
  });
  hint.x = kSubX;
  hint.y = kFirstY;

  for (const auto& sub : subMenus()) {
    int from = sub.frame - kOpeningFrames;
    menu.label("_" + std::to_string(sub.chapter), from);
    menu.draw("open", from, sub.frame, openMark(), kChapterX - 4, chapterY(sub.chapter) - 4);
  }
  for (int chapter = 1; chapter <= 8; ++chapter) {
    std::string name = "_" + std::to_string(chapter);
    menu.place(name, "MenuButton_" + std::to_string(chapter), 1, kMenuFrames, kChapterX, chapterY(chapter));
  }

  for (const auto& sub : subMenus()) {
    int from = sub.frame - kOpeningFrames;
    if (sub.themes.empty()) {
      auto& leaving = menu.draw("leaving", from, sub.frame,
                                textArt("Die Kurzfilme werden ge\u00f6ffnet \u2026", 20, kAccent, true));
      leaving.x = kSubX;
      leaving.y = kFirstY;
      continue;
    }
    const double full = 30 + sub.themes.size() * kStep;
    for (int f = from; f <= sub.frame; ++f) {
      double share = static_cast<double>(f - from + 1) / (kOpeningFrames + 1);
      menu.draw("plate", f, f, plate(full * share), kSubX - 10, kFirstY - 34);
    }
    auto it = labels.find(std::to_string(sub.chapter));
    std::string heading = sub.chapter == 8 ? "Zusammenfassungen"
                                           : "Kapitel " + std::to_string(sub.chapter) + ": " +
                                                 (it == labels.end() ? std::string() : it->second);
    menu.draw("heading", from, sub.frame, textArt(heading, 18, kAccent, true), kSubX, kFirstY - 31);
    for (std::size_t j = 0; j < sub.themes.size(); ++j) {
      const std::string& theme = sub.themes[j];
      menu.place("_" + theme, "MenuButton_" + theme, sub.frame, sub.frame, kSubX, kFirstY + j * kStep);
    }
  }
  return menu;
}

}  // namespace

void registerMenuArt(Library& library) {
  registerMenuButtons(library);
  registerInfoArt(library);
  registerWorkStateIcons(library);
  library.addLazy("ChapterMenu", chapterMenu);

  addPagePart("0500", part("chapterMenu", "ChapterMenu"));
  addPagePart("0500", part("info", "InfoPanel", kSubX, 526));
}

}  // namespace artwork
