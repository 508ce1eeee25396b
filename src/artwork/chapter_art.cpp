// The chapter clips: one per theme, frame 1 empty, then one frame per page
// labelled with its code. Each page frame shows the page's title and code
// and holds the page's behaviour children by symbol name.
#include <algorithm>
#include <map>

#include "artwork/art_helpers.h"
#include "artwork/artwork.h"
#include "artwork/page_parts.h"
#include "artwork/page_texts.h"
#include "narration/narration_table.h"
#include "platform/library.h"

namespace artwork {

using namespace platform;

namespace {

// Frame of the label "_k" in a generic lesson animation.
int stepFrame(unsigned k) { return 1 + 5 * static_cast<int>(k); }

// A narrated lesson page without artwork of its own: its cue points reveal
// the page's paragraphs one by one.
ClipData lessonAnimation(const std::string& code) {
  const auto* row = velkaro::findNarration(code);
  unsigned cues = row ? static_cast<unsigned>(row->cues.size()) : 0;
  unsigned steps = std::max(cues, row ? row->end : 0u);
  // A page without cue points shows its whole text (three paragraphs) at once.
  const auto paragraphs = lessonParagraphs(code, steps == 0 ? 3u : steps);
  int last = stepFrame(steps) + 4;
  ClipData anim("Anim_" + code, last);
  anim.stopAt(1);
  for (unsigned k = 1; k <= steps; ++k) {
    anim.label("_" + std::to_string(k), stepFrame(k));
    anim.stopAt(stepFrame(k));
  }
  anim.stopAt(last);
  // Without cue points the whole text stands from the start.
  std::size_t count = steps == 0 ? paragraphs.size() : std::min<std::size_t>(steps, paragraphs.size());
  bool twoColumns = count > 9;
  double colW = twoColumns ? 440 : 900;
  int perColumn = twoColumns ? static_cast<int>((count + 1) / 2) : static_cast<int>(count);
  double rowH = std::min(56.0, 560.0 / std::max(perColumn, 1));
  double size = rowH < 40 ? 14 : 18;
  for (std::size_t i = 0; i < count; ++i) {
    int from = steps == 0 ? 1 : stepFrame(static_cast<unsigned>(i + 1));
    int col = static_cast<int>(i) / std::max(perColumn, 1);
    int rowIndex = static_cast<int>(i) % std::max(perColumn, 1);
    auto& p = anim.draw("step" + std::to_string(i + 1), from, last,
                        [text = paragraphs[i], colW, size, rowH]() -> DisplayPtr {
                          auto c = std::make_shared<Container>();
                          auto dot = std::make_shared<Shape>();
                          dot->ellipse(6, 12, 5, 5, fill(kAccent));
                          c->addChild(dot);
                          auto t = box(text, size, kInk, colW - 24, rowH - 2);
                          t->x = 18;
                          c->addChild(t);
                          return c;
                        });
    p.x = 48 + col * 470;
    p.y = 128 + rowIndex * rowH;
  }
  return anim;
}

void pageFrame(ClipData& chapter, int frame, const std::string& code, const std::string& title) {
  auto& heading = chapter.draw("title", frame, frame, textArt(title, 26, kAccent, true));
  heading.x = 40;
  heading.y = 62;
  auto& badge = chapter.draw("code", frame, frame, textArt("Seite " + code, 12, 0x56606B));
  badge.x = 42;
  badge.y = 100;
}

// The row of a page in the table of contents, or null.
const velkaro::IndexEntry* rowOf(const std::string& code) {
  static const auto rows = [] {
    std::map<std::string, const velkaro::IndexEntry*> byCode;
    for (const auto& r : courseRows()) byCode.emplace(r.target, &r);
    return byCode;
  }();
  auto it = rows.find(code);
  return it == rows.end() ? nullptr : it->second;
}

bool isExercise(const velkaro::IndexEntry* row) { return row && row->type == "action"; }

// A narrated page that is no exercise and has no animation of its own gets
// the generic one.
bool hasLessonAnimation(const std::string& code) {
  const auto* row = rowOf(code);
  return row && row->audio && !isExercise(row) && !hasPagePart(code, "animation");
}

// The main menu stands on frame 5 under each launch's menu code.
ClipData mainMenuChapter() {
  ClipData menu("Chapter_05", 5);
  menu.stopAt(1);
  menu.stopAt(5);
  for (const char* label : {"0500", "0550", "0590"}) menu.label(label, 5);
  for (Placement p : pageParts("0500")) {
    p.first = 5;
    p.last = 5;
    menu.placements.push_back(std::move(p));
  }
  pageFrame(menu, 5, "0500", "Wetterkurs \u2013 Hauptmen\u00fc");
  return menu;
}

ClipData chapterClip(const std::string& theme) {
  const auto pages = pagesOfTheme(theme);
  ClipData chapter("Chapter_" + theme, static_cast<int>(pages.size()) + 1);
  chapter.stopAt(1);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const std::string& code = pages[i];
    int frame = static_cast<int>(i) + 2;
    chapter.label(code, frame);
    chapter.stopAt(frame);
    const auto* row = rowOf(code);
    bool film = code.size() == 4 && code.compare(1, 3, "000") == 0 && code != "1000";
    if (film && !hasPagePart(code, "film")) chapter.place("film", "FilmPage", frame, frame);
    if (isExercise(row) && !hasPagePart(code, "action") && !hasPagePart(code, "animation")) {
      chapter.place("action", "Exercise_" + code, frame, frame);
    }
    if (hasLessonAnimation(code)) chapter.place("animation", "Anim_" + code, frame, frame);
    for (Placement p : pageParts(code)) {
      p.first = frame;
      p.last = frame;
      chapter.placements.push_back(std::move(p));
    }
    // The title lies above the page's children (it takes no pointer input),
    // so the first child is the page's own artwork. A film fills the whole
    // content area; the header names its page.
    if (!film) pageFrame(chapter, frame, code, row ? row->label : code);
  }
  return chapter;
}

}  // namespace

// Each clip is built on first use, from the page parts as they stand once
// the other artwork is registered.
void registerChapterArt(Library& library) {
  for (const auto& theme : themeCodes()) {
    if (theme == "05") {
      library.addLazy("Chapter_05", mainMenuChapter);
      continue;
    }
    for (const auto& code : pagesOfTheme(theme)) {
      if (hasLessonAnimation(code)) library.addLazy("Anim_" + code, [code] { return lessonAnimation(code); });
    }
    library.addLazy("Chapter_" + theme, [theme] { return chapterClip(theme); });
  }
}

}  // namespace artwork
