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

  ClipData offer("ResumeOffer", 1);
  offer.draw("plate", 1, 1, []() -> DisplayPtr {
    auto s = std::make_shared<Shape>();
    s->rect(0, 0, 560, 40, fill(0xFFF4C2), stroke(0xC9A400, 1));
    s->polygon({{530, 12}, {544, 20}, {530, 28}}, fill(kAccent));
    s->mouseEnabled = true;
    return s;
  });
  auto& label = offer.draw("label", 1, 1, textArt("Weiter, wo ich aufgehört habe", 15, kInk, true));
  label.x = 12;
  label.y = 9;
  library.add(std::move(offer));

  addPagePart("0500", part("progress", "ProgressBadge", 820, 66));
  addPagePart("0500", part("resume", "ResumeOffer", 40, 666));
}

}  // namespace artwork
