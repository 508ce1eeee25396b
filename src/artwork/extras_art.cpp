// The main menu's progress line and its offer to go on where the learner
// left off.
#include "artwork/art_helpers.h"
#include "artwork/artwork.h"
#include "artwork/page_parts.h"
#include "platform/library.h"

namespace artwork {

using namespace platform;

void registerExtrasArt(Library& library) {
  ClipData badge("ProgressBadge", 1);
  badge.draw("label", 1, 1, textArt("Fortschritt: 0 %", 16, kAccent, true));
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

  addPagePart("0500", part("progress", "ProgressBadge", 820, 66));
  addPagePart("0500", part("resume", "ResumeOffer", 40, 666));
}

}  // namespace artwork
