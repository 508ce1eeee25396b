// The main menu's progress line, its offer to go on where the learner left
// off, and the note that progress cannot be saved just now.
#include "artwork/art_helpers.h"
#include "artwork/artwork.h"
#include "artwork/page_parts.h"
#include "platform/library.h"

namespace artwork {

using namespace platform;

namespace {
constexpr double kSavingNoteW = 380;
constexpr double kSavingNoteH = 30;
constexpr unsigned kWarning = 0xC0392B;
}  // namespace

void registerExtrasArt(Library& library) {
  ClipData badge("ProgressBadge", 1);
  badge.draw("label", 1, 1, textArt("Fortschritt: 0\u00a0%", 16, kAccent, true));
  library.add(std::move(badge));

  // The offer names the page it leads to, and page titles run long: the
  // label wraps onto a second line within the plate, clear of the arrow.
  ClipData offer("ResumeOffer", 1);
  offer.draw("plate", 1, 1, []() -> DisplayPtr {
    auto s = std::make_shared<Shape>();
    s->rect(0, 0, 560, 50, fill(0xFFF4C2), stroke(0xC9A400, 1));
    s->polygon({{530, 17}, {544, 25}, {530, 33}}, fill(kAccent));
    s->mouseEnabled = true;
    return s;
  });
  auto& label = offer.draw("label", 1, 1, boxArt("Weiter, wo ich aufgehört habe", 15, kInk, 506, 46, true));
  label.x = 10;
  label.y = 2;
  library.add(std::move(offer));

  // One line between the title and the progress, above the sub-menus.
  ClipData note("SavingNote", 1);
  note.draw("plate", 1, 1, []() -> DisplayPtr {
    auto s = std::make_shared<Shape>();
    s->rect(0, 0, kSavingNoteW, kSavingNoteH, fill(0xFBE7E4), stroke(kWarning, 1));
    s->ellipse(16, kSavingNoteH / 2, 9, 9, fill(kWarning));
    return s;
  });
  auto& bang = note.draw("mark", 1, 1, textArt("!", 13, 0xFFFFFF, true));
  bang.x = 13;
  bang.y = 6;
  auto& words = note.draw("label", 1, 1, textArt("Dein Fortschritt kann gerade nicht gespeichert werden.", 13, kInk, true));
  words.x = 34;
  words.y = 6;
  library.add(std::move(note));

  addPagePart("0500", part("progress", "ProgressBadge", 820, 66));
  addPagePart("0500", part("resume", "ResumeOffer", 40, 666));
  addPagePart("0500", part("savingNote", "SavingNote", 370, 60));
}

}  // namespace artwork
