/*
 * Registers drawn symbols in a Library and returns builder closures for artwork that an exercise
 * clip draws inline. Each register function fills a ClipData, stops it on every frame and hands it
 * to the library; the drawing itself sits in lambdas that create fresh display objects when
 * called. Those lambdas hold their texts, sizes and colours by value, so they don't depend on the
 * arguments of the call that made them. Exercise clips take a lazy route: addExercise stores a
 * builder, and when the library runs it the page's clip is built first and then given its verdict.
 */
#include "artwork/exercise_art_kit.h"

#include <algorithm>

#include "artwork/art_helpers.h"
#include "artwork/artwork.h"
#include "platform/runtime.h"
#include "platform/shape.h"
#include "platform/text_field.h"

namespace artwork::exercise_kit {

using namespace platform;

namespace {

// A wrapped text box of width w, vertically centred in a band of height h
// starting at y0; never taller than the band.
enum class Weight { Regular, Bold };
enum class Lines { Left, Centred };

// The field is made at full band height, measured, then shrunk to its text plus a gutter above and
// below. With h = 56 and a needed height of 24, th is 24 and y becomes y0 + 16. Text taller than
// the band gets th = h, so the offset is 0 and never negative.
std::shared_ptr<TextField> centredText(const std::string& s, double x0, double y0, double w, double h, double size,
                                       unsigned color, Weight weight, Lines lines) {
  bool bold = weight == Weight::Bold;
  bool centre = lines == Lines::Centred;
  auto t = box(s, size, color, w, h, bold);
  if (centre) t->align = TextField::Align::Center;
  double th = std::min(h, t->textHeight() + 2 * kTextGutter);
  t->setFixedSize(w, th);
  t->x = x0;
  t->y = y0 + (h - th) / 2;
  return t;
}

// The height a wrapped text needs; measured by the host where one runs.
double textBlockHeight(const std::string& s, double size, bool bold, double w) {
  // Without a runtime nothing can be measured, so one line is assumed: size 16 gives 19.2 plus the
  // two gutters, however long the text is.
  if (!Runtime::exists()) return size * 1.2 + 2 * kTextGutter;
  auto t = box(s, size, kInk, w, 1000, bold);
  return t->textHeight() + 2 * kTextGutter;
}

// The verdict's place: the right end of the page's title row, clear of
// the longest exercise title.
constexpr double kVerdictW = 340;
constexpr double kVerdictH = 36;
// 1024 - 24 - 340 = 660, so the verdict spans x 660 to 1000.
constexpr double kVerdictX = 1024 - 24 - kVerdictW;
constexpr double kVerdictY = 62;

// The strong colour of a tone, used for the hint's border and left bar; toneFill gives the
// matching pale background, so a new Tone needs a case in both.
unsigned toneColor(Tone tone) {
  switch (tone) {
    case Tone::Hint:
      return kAccent;
    case Tone::Retry:
      return kRetry;
    case Tone::Closing:
      return kMuted;
  }
  // Reached only by a value outside the enumerators; without it the function could end with no
  // result.
  return kAccent;
}

unsigned toneFill(Tone tone) {
  switch (tone) {
    case Tone::Hint:
      return 0xE8F0FA;
    case Tone::Retry:
      return 0xFCEFE2;
    case Tone::Closing:
      return 0xEEF1F5;
  }
  return 0xE8F0FA;
}

}  // namespace

void registerMark(Library& library) {
  addClip(library, kMarkSymbol, 3, [](ClipData& mark) {
    mark.label("OK", 2).label("NOK", 3);
    for (int f = 1; f <= 3; ++f) mark.stopAt(f);
    // With r = 18 the tick runs from (9, 18) down to (15.3, 25.2) and up to (27, 10.8), inside the
    // 36 by 36 disc.
    const double r = kMarkSize / 2;
    mark.draw("tick", 2, 2, [r]() -> DisplayPtr {
      auto s = std::make_shared<Shape>();
      s->ellipse(r, r, r, r, fill(kRight), stroke(0xFFFFFF, 2));
      s->line(r * 0.5, r * 1.0, r * 0.85, r * 1.4, stroke(0xFFFFFF, 4));
      s->line(r * 0.85, r * 1.4, r * 1.5, r * 0.6, stroke(0xFFFFFF, 4));
      return s;
    });
    mark.draw("cross", 3, 3, [r]() -> DisplayPtr {
      auto s = std::make_shared<Shape>();
      s->ellipse(r, r, r, r, fill(kWrong), stroke(0xFFFFFF, 2));
      s->line(r * 0.6, r * 0.6, r * 1.4, r * 1.4, stroke(0xFFFFFF, 4));
      s->line(r * 1.4, r * 0.6, r * 0.6, r * 1.4, stroke(0xFFFFFF, 4));
      return s;
    });
  });
}

// Hint i goes on frame i + 2 because frame 1 stays empty: three hints give four frames, with hints
// on 2, 3 and 4. An empty list still registers a clip with its one empty frame. The returned name
// is what a page needs to place the clip.
std::string registerFeedback(Library& library, const std::string& code, const std::vector<Hint>& hints) {
  std::string symbol = "Exercise_" + code + "_feedback";
  int frames = static_cast<int>(hints.size()) + 1;
  ClipData fb(symbol, frames);
  for (int f = 1; f <= frames; ++f) fb.stopAt(f);
  for (std::size_t i = 0; i < hints.size(); ++i) {
    // Copied so that the builder keeps its own hint and doesn't refer to the caller's vector.
    const Hint h = hints[i];
    int frame = static_cast<int>(i) + 2;
    fb.draw("hint", frame, frame, [h]() -> DisplayPtr {
      auto c = std::make_shared<Container>();
      unsigned tone = toneColor(h.tone);
      c->addChild(makeRect(0, 0, kFeedbackW, kFeedbackH, toneFill(h.tone), 1, stroke(tone, 1)));
      c->addChild(makeRect(0, 0, 6, kFeedbackH, tone));
      // Text starts at 18, clear of the 6 wide bar, and is 630 wide, which leaves 12 free at the
      // right of the 660 wide panel.
      c->addChild(centredText(h.text, 18, 0, kFeedbackW - 30, kFeedbackH, 17, kInk,
                              h.tone != Tone::Hint ? Weight::Bold : Weight::Regular, Lines::Left));
      c->mouseEnabled = false;
      c->mouseChildren = false;
      return c;
    });
  }
  library.add(std::move(fb));
  return symbol;
}

// The first entry takes the default tone Hint, so registerFeedback puts the start text on frame 2
// and the retry text on frame 3.
std::vector<Hint> severalPartsHints(const std::string& start) {
  return {{start},
          {"Nicht alles ist richtig. Die roten Kreuze zeigen, was noch nicht stimmt. Versuche es noch einmal!",
           Tone::Retry}};
}

// A single-choice answer is plainly wrong; an answer of several parts may
// be right in some of them.
void registerVerdict(Library& library, const std::string& symbol, const std::string& wrong) {
  addClip(library, symbol, 3, [wrong](ClipData& verdict) {
    verdict.label("OK", 2).label("NOK", 3);
    for (int f = 1; f <= 3; ++f) verdict.stopAt(f);
    // A factory for builders: the outer call fixes right or wrong, and the lambda it returns does
    // the drawing later. Each level copies the text, since the outer lambdas are gone by then.
    auto pill = [wrong](bool right) {
      return [right, wrong]() -> DisplayPtr {
        const unsigned tone = right ? kRight : kWrong;
        auto c = std::make_shared<Container>();
        auto s = std::make_shared<Shape>();
        s->rect(0, 0, kVerdictW, kVerdictH, fill(right ? 0xE6F4E8 : 0xFBE8E6), stroke(tone, 2));
        const double r = 11;
        // The disc covers x 8 to 30, and the text begins at 40 and ends 8 before the pill's right
        // edge.
        s->ellipse(8 + r, kVerdictH / 2, r, r, fill(tone));
        if (right) {
          s->line(8 + r * 0.5, kVerdictH / 2, 8 + r * 0.85, kVerdictH / 2 + r * 0.4, stroke(0xFFFFFF, 3));
          s->line(8 + r * 0.85, kVerdictH / 2 + r * 0.4, 8 + r * 1.5, kVerdictH / 2 - r * 0.4, stroke(0xFFFFFF, 3));
        } else {
          s->line(8 + r * 0.6, kVerdictH / 2 - r * 0.4, 8 + r * 1.4, kVerdictH / 2 + r * 0.4, stroke(0xFFFFFF, 3));
          s->line(8 + r * 1.4, kVerdictH / 2 - r * 0.4, 8 + r * 0.6, kVerdictH / 2 + r * 0.4, stroke(0xFFFFFF, 3));
        }
        c->addChild(s);
        c->addChild(centredText(right ? "Richtig \u2013 gut gemacht!" : wrong, 40, 0,
                                kVerdictW - 48, kVerdictH, 16, kInk, Weight::Bold, Lines::Left));
        c->mouseEnabled = false;
        c->mouseChildren = false;
        return c;
      };
    };
    verdict.draw("pill", 2, 2, pill(true));
    verdict.draw("pill", 3, 3, pill(false));
  });
}

void registerVerdict(Library& library) {
  registerVerdict(library, kVerdictSymbol, "Leider nicht ganz richtig.");
  registerVerdict(library, kVerdictOneSymbol, "Leider falsch.");
}

// Must run after the clip's own children are placed, since their names decide the symbol. One name
// that begins with "sc" is enough for the single-choice verdict; a clip without any, or with no
// placements, gets the general one.
void placeVerdict(ClipData& clip) {
  bool single = std::any_of(clip.placements.begin(), clip.placements.end(),
                            [](const Placement& p) { return p.name.rfind("sc", 0) == 0; });
  clip.place("verdict", single ? kVerdictOneSymbol : kVerdictSymbol, 1, clip.frames, kVerdictX, kVerdictY);
}

void registerOption(Library& library, const std::string& symbol, const std::string& label, double w, double h,
                    double size) {
  ClipData opt(symbol, 3);
  for (int f = 1; f <= 3; ++f) opt.stopAt(f);
  // The default copy capture copies the strings behind the reference parameters too, so the stored
  // builders own their label.
  auto look = [=](bool chosen) {
    return [=]() -> DisplayPtr {
      auto c = std::make_shared<Container>();
      auto card = std::make_shared<Shape>();
      card->rect(0, 0, w, h, fill(chosen ? kChosen : kCard), stroke(kAccent, chosen ? 3 : 1.5));
      // A round selector at the left shows the choice at a glance.
      card->ellipse(22, h / 2, 9, 9, fill(0xFFFFFF), stroke(kAccent, 2));
      if (chosen) card->ellipse(22, h / 2, 5, 5, fill(kAccent));
      c->addChild(card);
      c->addChild(
          centredText(label, 42, 0, w - 50, h, size, kInk, chosen ? Weight::Bold : Weight::Regular, Lines::Left));
      return c;
    };
  };
  opt.draw("look", 2, 2, look(false));
  opt.draw("look", 3, 3, look(true));
  library.add(std::move(opt));
}

void registerTapOption(Library& library, const std::string& symbol, const std::string& label, double w, double h) {
  ClipData opt(symbol, 4);
  for (int f = 1; f <= 4; ++f) opt.stopAt(f);
  struct Look {
    unsigned fill;
    unsigned outline;
    double width;
    unsigned ink;
    bool bold;
    // Must point to a string that outlives the builders, as the literals below do, and must not be
    // null because its first character is read.
    const char* note;
  };
  auto draw = [=](Look l) {
    return [=]() -> DisplayPtr {
      auto c = std::make_shared<Container>();
      c->addChild(makeRect(0, 0, w, h, l.fill, 1, stroke(l.outline, l.width)));
      c->addChild(
          centredText(label, 14, 0, w - 130, h, 20, l.ink, l.bold ? Weight::Bold : Weight::Regular, Lines::Left));
      if (*l.note) c->addChild(centredText(l.note, w - 116, 0, 106, h, 13, l.ink, Weight::Regular, Lines::Centred));
      return c;
    };
  };
  opt.draw("look", 2, 2, draw({0xF1F4F8, 0xB8C4D2, 1, kMuted, false, ""}));
  opt.draw("look", 3, 3, draw({kCard, kAccent, 2.5, kInk, false, "w\u00e4hlen"}));
  opt.draw("look", 4, 4, draw({kAccent, kAccent, 2.5, 0xFFFFFF, true, "gewählt"}));
  library.add(std::move(opt));
}

void registerPiece(Library& library, const std::string& symbol, const std::string& label, double w, double h,
                   unsigned fillColor, double size) {
  ClipData piece(symbol, 1);
  piece.stopAt(1);
  piece.draw("card", 1, 1, [=]() -> DisplayPtr {
    auto s = std::make_shared<Shape>();
    s->rect(0, 0, w, h, fill(fillColor), stroke(kAccent, 2));
    return s;
  });
  // The label is a direct child too, so its place is the placement's.
  double th = std::min(h, textBlockHeight(label, size, true, w - 4));
  piece.draw(
      "label", 1, 1,
      [=]() -> DisplayPtr { return centredText(label, 0, 0, w - 4, th, size, kInk, Weight::Bold, Lines::Centred); }, 2,
      (h - th) / 2);
  library.add(std::move(piece));
}

// The glyph is copied into the builder and called each time the card is drawn, so whatever it
// captures by reference must live as long as the registered clip. It must hold a callable, as
// calling an empty std::function throws.
void registerDrawnPiece(Library& library, const std::string& symbol, double w, double h,
                        const std::function<void(Shape&)>& glyph, const std::string& caption) {
  ClipData piece(symbol, 1);
  piece.stopAt(1);
  piece.draw("card", 1, 1, [=]() -> DisplayPtr {
    auto s = std::make_shared<Shape>();
    s->rect(0, 0, w, h, fill(kCard), stroke(kAccent, 2));
    // Runs after the card's rectangle, so the strokes lie on top of the fill.
    glyph(*s);
    return s;
  });
  if (!caption.empty()) {
    piece.draw(
        "label", 1, 1,
        [=]() -> DisplayPtr { return centredText(caption, 0, 0, w - 4, 20, 11, kInk, Weight::Bold, Lines::Centred); },
        2, h - 21);
  }
  library.add(std::move(piece));
}

// A non-zero top shifts the slot and its caption down within the symbol, while the symbol's own
// origin stays at 0.
void registerSlot(Library& library, const std::string& symbol, double w, double h, double top,
                  const std::string& caption) {
  ClipData slot(symbol, 1);
  slot.stopAt(1);
  slot.draw("slot", 1, 1, [=]() -> DisplayPtr {
    auto c = std::make_shared<Container>();
    auto s = std::make_shared<Shape>();
    s->rect(0, top, w, h, fill(kSlot), stroke(0x8FA3B8, 1.5));
    c->addChild(s);
    if (!caption.empty())
      c->addChild(centredText(caption, 2, top, w - 4, h, 12, 0x8FA3B8, Weight::Regular, Lines::Centred));
    c->mouseEnabled = false;
    c->mouseChildren = false;
    return c;
  });
  library.add(std::move(slot));
}

void registerGroup(Library& library, const std::string& symbol, const std::string& childPrefix,
                   const std::vector<Placed>& children) {
  ClipData group(symbol, 1);
  group.stopAt(1);
  for (std::size_t i = 0; i < children.size(); ++i) {
    // Names count from 1 in list order: prefix "drop" gives "drop1" for children[0]. Reordering
    // the list therefore changes which target a name means.
    group.place(childPrefix + std::to_string(i + 1), children[i].symbol, 1, 1, children[i].x, children[i].y);
  }
  library.add(std::move(group));
}

// The clip's name has to match the key addExercise registers for the same code; both are built as
// "Exercise_" plus code.
ClipData exerciseClip(const std::string& code) {
  ClipData clip("Exercise_" + code, kExerciseFrames);
  for (int f = 1; f <= kExerciseFrames; ++f) clip.stopAt(f);
  return clip;
}

void addExercise(Library& library, const std::string& code, std::function<ClipData(Library&)> build) {
  // The builder belongs to the library, so the library outlives it.
  library.addLazy("Exercise_" + code, [&library, build = std::move(build)] {
    ClipData clip = build(library);
    // Comes after build because placeVerdict reads the finished clip's placement names.
    placeVerdict(clip);
    return clip;
  });
}

// The text is inset by 12 at the sides and 4 above and below, then centred in what remains, so a
// short text sits in the middle of a tall panel.
std::function<DisplayPtr()> panelArt(const std::string& text, double w, double h, unsigned fillColor, unsigned outline,
                                     double size, bool bold) {
  return [=]() -> DisplayPtr {
    auto c = std::make_shared<Container>();
    c->addChild(makeRect(0, 0, w, h, fillColor, 1, stroke(outline, 1)));
    c->addChild(
        centredText(text, 12, 4, w - 24, h - 8, size, kInk, bold ? Weight::Bold : Weight::Regular, Lines::Left));
    c->mouseEnabled = false;
    c->mouseChildren = false;
    return c;
  };
}

std::function<DisplayPtr()> titledPanelArt(const std::string& title, const std::string& message, double w, double h,
                                           unsigned tone) {
  return [=]() -> DisplayPtr {
    auto c = std::make_shared<Container>();
    c->addChild(makeRect(0, 0, w, h, 0xFFFFFF, 1, stroke(tone, 2)));
    c->addChild(makeRect(0, 0, w, 30, tone));
    // Calls the text helper, which a parameter named `text` would hide here.
    auto t = text(title, 16, 0xFFFFFF, true);
    t->x = 10;
    t->y = 4;
    c->addChild(t);
    // The message isn't centred: it starts at y 36, under the 30 high title bar, and its box ends
    // 4 above the panel's edge. The panel must be higher than 40 for the box to have any height.
    auto body = box(message, 16, kInk, w - 20, h - 40);
    body->x = 10;
    body->y = 36;
    c->addChild(body);
    c->mouseEnabled = false;
    c->mouseChildren = false;
    return c;
  };
}

// Returns the bare text field with the centring offset in its own y, so the caller places it by
// the band's top left corner.
std::function<DisplayPtr()> labelArt(const std::string& s, double w, double h, double size, unsigned color, bool bold) {
  return [=]() -> DisplayPtr {
    return centredText(s, 0, 0, w, h, size, color, bold ? Weight::Bold : Weight::Regular, Lines::Left);
  };
}

// Always spans frames 1 to kExerciseFrames, whatever the clip's own length, so it suits clips made
// by exerciseClip. The returned reference lets the caller adjust the placement.
Placement& placeAll(ClipData& clip, const std::string& name, const std::string& symbol, double x, double y) {
  return clip.place(name, symbol, 1, kExerciseFrames, x, y);
}

// Both first and last are included; equal values show the drawing on a single frame.
Placement& drawOn(ClipData& clip, const std::string& name, int first, int last, std::function<DisplayPtr()> builder,
                  double x, double y) {
  return clip.draw(name, first, last, std::move(builder), x, y);
}

}  // namespace artwork::exercise_kit
