// The drag-and-drop pages with several targets: pieces in a pool, the
// targets inside `drops` (named drop1 … in child order), a mark beside each
// target and the pages' own displays. Every child spans all frames of the
// exercise clip; the exercise lies at the design origin, so these are
// window pixels, and `drops` lies at the origin too.
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "artwork/art_helpers.h"
#include "artwork/artwork.h"
#include "artwork/exercise_art_kit.h"
#include "platform/library.h"
#include "platform/shape.h"

namespace artwork {

using namespace platform;
using namespace exercise_kit;

namespace {

struct Spot {
  double x = 0;
  double y = 0;
};

void task(ClipData& clip, const std::string& text, int first = 1, int last = kExerciseFrames, double w = 928) {
  drawOn(clip, "task", first, last, labelArt(text, w, 60, 20, kInk, true), 48, 128);
}

void feedbackOn(Library& library, ClipData& clip, const std::string& code, const std::vector<Hint>& hints) {
  placeAll(clip, "feedback", registerFeedback(library, code, hints), kFeedbackX, kFeedbackY);
}

// Targets of one symbol each, gathered in `drops` at the exercise origin.
void targets(Library& library, ClipData& clip, const std::string& code, const std::vector<Spot>& at, double w, double h,
             double top = 0, const std::vector<std::string>& captions = {}) {
  std::vector<Placed> placed;
  for (std::size_t k = 0; k < at.size(); ++k) {
    std::string symbol = "Exercise_" + code + "_drop" + std::to_string(k + 1);
    registerSlot(library, symbol, w, h, top, k < captions.size() ? captions[k] : "");
    placed.push_back({symbol, at[k].x, at[k].y});
  }
  registerGroup(library, "Exercise_" + code + "_drops", "drop", placed);
  placeAll(clip, "drops", "Exercise_" + code + "_drops", 0, 0);
}

void marks(ClipData& clip, const std::vector<Spot>& at) {
  for (std::size_t k = 0; k < at.size(); ++k) {
    placeAll(clip, "signEval" + std::to_string(k + 1), kMarkSymbol, at[k].x, at[k].y);
  }
}

void pieces(Library& library, ClipData& clip, const std::string& code, const std::vector<std::string>& labels,
            const std::vector<Spot>& at, double w, double h) {
  for (std::size_t n = 0; n < labels.size(); ++n) {
    std::string name = "dd" + std::to_string(n + 1);
    std::string symbol = "Exercise_" + code + "_" + name;
    registerPiece(library, symbol, labels[n], w, h);
    placeAll(clip, name, symbol, at[n].x, at[n].y);
  }
}

DisplayPtr caption(const std::string& s, double size = 14, unsigned color = kMuted, bool bold = false) {
  return text(s, size, color, bold);
}

// 4135: the relative-humidity formula with three fields; the field left
// empty is computed, and what the result means is said below.
ClipData page4135(Library& library) {
  const std::string code = "4135";
  ClipData clip = exerciseClip(code);
  task(clip,
       "Gemessen: 8\u00a0g Wasserdampf pro m³ Luft. Bei 18\u00a0°C passen höchstens 15,4\u00a0g hinein. Ziehe beide Zahlen in "
       "die Formel – das leere Feld wird berechnet.");
  const Spot slots[] = {{60, 290}, {360, 290}, {700, 290}};
  const char* heads[] = {"Wasserdampf (g/m³)", "Höchstmenge (g/m³)", "relative Feuchte (%)"};
  drawOn(
      clip, "formula", 1, kExerciseFrames,
      [slots, heads]() -> DisplayPtr {
        auto c = std::make_shared<Container>();
        for (int k = 0; k < 3; ++k) {
          auto t = caption(heads[k], 15, kInk, true);
          t->x = slots[k].x;
          t->y = slots[k].y - 28;
          c->addChild(t);
        }
        auto divide = caption(":", 34, kInk, true);
        divide->x = 282;
        divide->y = 292;
        c->addChild(divide);
        auto times = caption("· 100\u00a0% =", 24, kInk, true);
        times->x = 565;
        times->y = 300;
        c->addChild(times);
        return c;
      },
      0, 0);
  targets(library, clip, code, {slots[0], slots[1], slots[2]}, 180, 56);

  // Value displays under the fields; frames follow the number on the field.
  struct ValueText {
    int frame;
    const char* text;
    bool computed;
  };
  const std::vector<std::vector<ValueText>> values = {
      {{2, "8\u00a0g/m³", false}, {3, "15,4\u00a0g/m³", false}, {10, "= 1,23\u00a0g/m³", true}},
      {{2, "8\u00a0g/m³", false}, {3, "15,4\u00a0g/m³", false}, {6, "= 52\u00a0g/m³", true}, {8, "= 193\u00a0g/m³", true}},
      {{4, "8\u00a0%", false}, {5, "15,4\u00a0%", false}, {7, "= 52\u00a0%", true}, {9, "= 193\u00a0%", true}},
  };
  for (int k = 0; k < 3; ++k) {
    std::string name = "value" + std::to_string(k + 1);
    ClipData v("Exercise_4135_" + name, 10);
    for (int f = 1; f <= 10; ++f) {
      v.stopAt(f);
      std::string shown = "?";
      bool computed = false;
      for (const auto& vt : values[k]) {
        if (vt.frame == f) {
          shown = vt.text;
          computed = vt.computed;
        }
      }
      v.draw("value", f, f, labelArt(shown, 180, 30, 18, computed ? kAccent : kMuted, computed));
    }
    library.add(std::move(v));
    placeAll(clip, name, "Exercise_4135_" + name, slots[k].x, slots[k].y + 64);
  }

  // Result displays: each lies on its field and outlines it; its sentence
  // stands in the line reserved for it below the formula.
  struct ResultText {
    int frame;
    const char* text;
    unsigned tone;
  };
  const std::vector<std::vector<ResultText>> results = {
      {{2, "So wäre der Wasserdampf nur 1,23\u00a0g/m³ – gemessen wurden aber 8\u00a0g/m³.", kRetry}},
      {{2, "Dieses Feld wird aus den beiden anderen berechnet.", kAccent},
       {3, "So wäre die Höchstmenge 52\u00a0g/m³ – so viel fasst Luft erst bei rund 40\u00a0°C, nicht bei 18\u00a0°C.", kRetry},
       {4, "So wäre die Höchstmenge 193\u00a0g/m³ – so viel fasst Luft erst bei rund 70\u00a0°C.", kRetry}},
      {{2, "Dieses Feld wird aus den beiden anderen berechnet.", kAccent},
       {3, "Die Luft ist gut zur Hälfte gesättigt: Die relative Feuchte beträgt rund 52\u00a0%.", kRight},
       {4, "193\u00a0% relative Feuchte gibt es nicht: Mehr als gesättigt kann Luft nicht sein.", kRetry}},
  };
  for (int k = 0; k < 3; ++k) {
    std::string name = "result" + std::to_string(k + 1);
    int frames = static_cast<int>(results[k].size()) + 1;
    ClipData r("Exercise_4135_" + name, frames);
    for (int f = 1; f <= frames; ++f) r.stopAt(f);
    double lineX = 60 - slots[k].x;
    double lineY = 440 + 40.0 * k - slots[k].y;
    for (const auto& rt : results[k]) {
      r.draw("result", rt.frame, rt.frame, [rt, lineX, lineY]() -> DisplayPtr {
        auto c = std::make_shared<Container>();
        auto s = std::make_shared<Shape>();
        s->rect(-5, -5, 190, 66, std::nullopt, stroke(rt.tone, 3));
        s->rect(lineX - 12, lineY + 4, 6, 22, fill(rt.tone));
        c->addChild(s);
        auto t = text(rt.text, 16, kInk);
        t->x = lineX;
        t->y = lineY;
        c->addChild(t);
        c->mouseEnabled = false;
        c->mouseChildren = false;
        return c;
      });
    }
    library.add(std::move(r));
    placeAll(clip, name, "Exercise_4135_" + name, slots[k].x, slots[k].y);
  }
  placeAll(clip, "signEval", kMarkSymbol, 900, 300);
  drawOn(
      clip, "pool", 1, kExerciseFrames, [] { return caption("Zahlen zum Ziehen:", 15, kInk, true); }, 60, 590);
  pieces(library, clip, code, {"8", "15,4"}, {{260, 582}, {460, 582}}, 170, 36);
  feedbackOn(library, clip, code,
             {{"Ziehe beide Zahlen auf ihre Felder in der Formel, dann wähle „Weiter“."},
              {"Das stimmt noch nicht: Der gemessene Wasserdampf wird durch die Höchstmenge geteilt. Versuche es "
               "noch einmal!",
               Tone::Retry}});
  return clip;
}

// 4200: cloud names onto the three heights; the clouds rise into place
// while the narration tells how they form.
ClipData page4200(Library& library) {
  const std::string code = "4200";
  ClipData clip = exerciseClip(code);
  task(clip, "Hör zu, wie Wolken in verschiedenen Höhen entstehen.", 1, 1);
  task(clip, "Ziehe jeden Wolkennamen in das Stockwerk, in dem diese Wolke entsteht, dann wähle „Weiter“.", 2,
       kExerciseFrames);
  struct Band {
    const char* name;
    double y;
    unsigned color;
  };
  // The heights of the cloud bases in the mid-latitudes, as the lessons give them.
  const Band bands[] = {{"hoch\n5 bis 13\u00a0km", 200, 0xDCE9F6},
                        {"mittelhoch\n2 bis 7\u00a0km", 320, 0xE6EFF8},
                        {"tief\nunter 2\u00a0km", 440, 0xF0F5FA}};
  drawOn(
      clip, "heights", 1, kExerciseFrames,
      [bands]() -> DisplayPtr {
        auto c = std::make_shared<Container>();
        for (const auto& b : bands) {
          c->addChild(makeRect(40, b.y, 640, 110, b.color));
          auto t = box(b.name, 15, kInk, 170, 44, true);
          t->x = 50;
          t->y = b.y + 6;
          c->addChild(t);
        }
        c->addChild(makeRect(40, 550, 640, 10, 0x6E8B3D));
        return c;
      },
      0, 0);

  // Three cloud icons rise from the ground to their heights.
  constexpr int kRiseFrames = 24;
  ClipData clouds("Exercise_4200_clouds", kRiseFrames + 1);
  clouds.label("arrange", 2);
  clouds.stopAt(1);
  clouds.stopAt(kRiseFrames + 1);
  const double goal[] = {282, 402, 522};
  for (int f = 1; f <= kRiseFrames + 1; ++f) {
    double t = f == 1 ? 0 : static_cast<double>(f - 1) / kRiseFrames;
    clouds.draw("icons", f, f, [t, goal]() -> DisplayPtr {
      auto s = std::make_shared<Shape>();
      for (int i = 0; i < 3; ++i) {
        double y = 545 + (goal[i] - 545) * t;
        double x = 80 + 50.0 * i;
        s->ellipse(x, y, 22, 10, fill(0xFFFFFF), stroke(0x9FB3C8, 1));
        s->ellipse(x + 12, y - 6, 14, 9, fill(0xFFFFFF), stroke(0x9FB3C8, 1));
      }
      return s;
    });
  }
  library.add(std::move(clouds));
  placeAll(clip, "clouds", "Exercise_4200_clouds", 0, 0);

  const std::vector<Spot> at = {{240, 230}, {470, 230}, {240, 350}, {470, 350}, {240, 470}, {470, 470}};
  // Each storey has two fields, and either of its two clouds may lie in either.
  targets(library, clip, code, at, 170, 50);
  std::vector<Spot> markAt;
  for (const auto& s : at) markAt.push_back({s.x + 176, s.y + 7});
  marks(clip, markAt);
  drawOn(
      clip, "pool", 1, kExerciseFrames, [] { return caption("Wolkennamen:", 15, kInk, true); }, 720, 196);
  pieces(library, clip, code, {"Cirrus", "Cirrocumulus", "Altostratus", "Altocumulus", "Stratus", "Stratocumulus"},
         {{720, 330}, {720, 226}, {720, 434}, {720, 278}, {720, 486}, {720, 382}}, 160, 34);
  feedbackOn(library, clip, code,
             severalPartsHints("Ziehe jeden Wolkennamen auf ein Feld seines Stockwerks, dann wähle „Weiter“."));
  return clip;
}

// 4640: the ten cloud genera: a description card per genus with the slot
// for its name beneath.
ClipData page4640(Library& library) {
  const std::string code = "4640";
  ClipData clip = exerciseClip(code);
  task(clip, "Die zehn Wolkengattungen: Ziehe jeden Namen unter die passende Beschreibung.");
  const char* descriptions[] = {"hoch: feine, weiße Federn",
                                "hoch: viele kleine Schäfchen",
                                "hoch: dünner, milchiger Schleier",
                                "mittelhoch: grobe Schäfchen, Ballen",
                                "mittelhoch: graue Schicht, Sonne blass",
                                "dunkle Schicht mit Dauerregen",
                                "tief: große graue Ballen",
                                "tief: graue Schicht, Hochnebel",
                                "Haufenwolke mit flachem Boden",
                                "Gewitterturm mit Amboss"};
  std::vector<Spot> slots;
  std::vector<Spot> markAt;
  for (int k = 0; k < 10; ++k) {
    double x = 40 + 192.0 * (k % 5);
    double cardY = k < 5 ? 190 : 340;
    drawOn(clip, "card" + std::to_string(k + 1), 1, kExerciseFrames,
           panelArt(descriptions[k], 176, 84, 0xFFFFFF, 0xB8C4D2, 15), x, cardY);
    // The slot's drawn top lies 10 px above its origin, where a piece sits.
    slots.push_back({x, cardY + 100});
    markAt.push_back({x + 148, cardY - 14});
  }
  targets(library, clip, code, slots, 176, 34, -10);
  marks(clip, markAt);
  const char* names[] = {"Cirrus",       "Cirrocumulus",  "Cirrostratus", "Altocumulus", "Altostratus",
                         "Nimbostratus", "Stratocumulus", "Stratus",      "Cumulus",     "Cumulonimbus"};
  // The pool mixes the names up.
  const int poolPlace[] = {7, 2, 9, 0, 5, 3, 8, 1, 6, 4};
  std::vector<std::string> labels(names, names + 10);
  std::vector<Spot> at;
  for (int n = 0; n < 10; ++n) {
    int p = poolPlace[n];
    at.push_back({40 + 192.0 * (p % 5), p < 5 ? 500.0 : 548.0});
  }
  pieces(library, clip, code, labels, at, 176, 34);
  feedbackOn(library, clip, code, severalPartsHints("Ziehe die Namen auf die Felder, dann wähle „Weiter“."));
  return clip;
}

// Arrow glyphs for 5215, drawn inside a w x h card.
std::function<void(Shape&)> arrowGlyph(double x1, double y1, double x2, double y2) {
  return [=](Shape& s) {
    s.line(x1, y1, x2, y2, stroke(kAccent, 4));
    double a = std::atan2(y2 - y1, x2 - x1);
    const double len = 12;
    const double spread = 0.5;
    s.polygon({{x2, y2},
               {x2 - len * std::cos(a - spread), y2 - len * std::sin(a - spread)},
               {x2 - len * std::cos(a + spread), y2 - len * std::sin(a + spread)}},
              fill(kAccent));
  };
}

// 5215: winds around high and low. Every arrow card has one size and every
// weather picture another: an arrow drops on any arrow's place, a picture
// on either weather place, so the size tells nothing of the answer.
ClipData page5215(Library& library) {
  const std::string code = "5215";
  ClipData clip = exerciseClip(code);
  task(clip, "Wie strömt die Luft um Hoch und Tief? Ziehe jeden Pfeil und jedes Bild an seinen Platz.", 1,
       kExerciseFrames, 760);
  drawOn(
      clip, "map", 1, kExerciseFrames,
      []() -> DisplayPtr {
        auto c = std::make_shared<Container>();
        auto s = std::make_shared<Shape>();
        for (double r : {80.0, 60.0}) {
          s->ellipse(230, 400, r, r, std::nullopt, stroke(0x9FB3C8, 1.5));
          s->ellipse(640, 400, r, r, std::nullopt, stroke(0x9FB3C8, 1.5));
        }
        c->addChild(s);
        auto h = text("H", 44, kAccent, true);
        h->x = 214;
        h->y = 372;
        c->addChild(h);
        auto t = text("T", 44, kWrong, true);
        t->x = 626;
        t->y = 372;
        c->addChild(t);
        struct Note {
          const char* s;
          double x;
          double y;
        };
        for (const Note& n : {Note{"Luft über dem Hoch:", 60, 262}, Note{"Luft über dem Tief:", 470, 262},
                              Note{"Wetter im Hoch:", 175, 496}, Note{"Wetter im Tief:", 585, 496}}) {
          auto l = text(n.s, 14, kMuted);
          l->x = n.x;
          l->y = n.y;
          c->addChild(l);
        }
        return c;
      },
      0, 0);

  struct Kind {
    double w;
    double h;
    std::function<void(Shape&)> glyph;
    const char* caption;
  };
  auto sun = [](Shape& s) {
    s.ellipse(55, 24, 12, 12, fill(0xFFC933));
    for (int i = 0; i < 8; ++i) {
      double a = i * 3.14159265 / 4;
      s.line(55 + 15 * std::cos(a), 24 + 15 * std::sin(a), 55 + 20 * std::cos(a), 24 + 20 * std::sin(a),
             stroke(0xE0A800, 2));
    }
  };
  auto rain = [](Shape& s) {
    s.ellipse(45, 22, 22, 12, fill(0x8E9BAA));
    s.ellipse(65, 18, 18, 12, fill(0x8E9BAA));
    for (int i = 0; i < 4; ++i) s.line(36 + 12.0 * i, 36, 32 + 12.0 * i, 44, stroke(kAccent, 2));
  };
  // Near the ground the air spirals clockwise out of the high and
  // anticlockwise into the low (northern hemisphere): east of the high and
  // west of the low it flows south-east (A), west of the high and east of
  // the low north-west (C).
  const Kind A{64, 64, arrowGlyph(12, 14, 52, 50), ""};
  const Kind B{64, 64, arrowGlyph(32, 8, 32, 56), ""};
  const Kind C{64, 64, arrowGlyph(52, 50, 12, 14), ""};
  const Kind D{110, 64, sun, "Sonne"};
  const Kind E{110, 64, rain, "Regen"};
  const Kind F{64, 64, arrowGlyph(32, 56, 32, 8), ""};
  // Per piece its kind; pieces 1 and 5, 3 and 7 are alike.
  const Kind* kinds[] = {&A, &B, &C, &D, &A, &E, &C, &F};
  const Spot pool[] = {{820, 210}, {892, 282}, {892, 210}, {820, 430}, {820, 354}, {820, 502}, {820, 282}, {892, 354}};
  for (int n = 0; n < 8; ++n) {
    std::string name = "dd" + std::to_string(n + 1);
    registerDrawnPiece(library, "Exercise_5215_" + name, kinds[n]->w, kinds[n]->h, kinds[n]->glyph, kinds[n]->caption);
    placeAll(clip, name, "Exercise_5215_" + name, pool[n].x, pool[n].y);
  }
  drawOn(
      clip, "pool", 1, kExerciseFrames, [] { return caption("Teile:", 15, kInk, true); }, 820, 180);

  // Per target its kind, as the key says: 1 and 5 take A, 3 and 7 take C.
  const Kind* slotKinds[] = {&A, &B, &C, &D, &A, &E, &C, &F};
  const Spot at[] = {{322, 368}, {198, 240}, {70, 368}, {175, 520}, {482, 368}, {585, 520}, {732, 368}, {608, 240}};
  std::vector<Placed> placed;
  std::vector<Spot> markAt;
  for (int k = 0; k < 8; ++k) {
    std::string symbol = "Exercise_5215_drop" + std::to_string(k + 1);
    registerSlot(library, symbol, slotKinds[k]->w, slotKinds[k]->h);
    placed.push_back({symbol, at[k].x, at[k].y});
    markAt.push_back({at[k].x + slotKinds[k]->w + 4, at[k].y});
  }
  registerGroup(library, "Exercise_5215_drops", "drop", placed);
  placeAll(clip, "drops", "Exercise_5215_drops", 0, 0);
  marks(clip, markAt);
  drawOn(clip, "explanation", kExerciseFrames, kExerciseFrames,
         titledPanelArt("Gut zu wissen",
                        "Aus dem Hoch strömt die Luft im Uhrzeigersinn heraus, ins Tief gegen den Uhrzeigersinn "
                        "hinein. Im Hoch sinkt sie ab, im Tief steigt sie auf.",
                        180, 250, kRight),
         836, 430);
  feedbackOn(library, clip, code, severalPartsHints("Ziehe die Pfeile und Bilder an ihre Plätze, dann wähle „Weiter“."));
  return clip;
}

// 5230: wind names onto the four arrows of a compass.
ClipData page5230(Library& library) {
  const std::string code = "5230";
  ClipData clip = exerciseClip(code);
  task(clip, "Ein Wind heißt nach der Richtung, aus der er kommt. Ziehe die Namen zu den Pfeilen.");
  drawOn(
      clip, "compass", 1, kExerciseFrames,
      []() -> DisplayPtr {
        auto c = std::make_shared<Container>();
        auto s = std::make_shared<Shape>();
        s->ellipse(330, 400, 40, 40, fill(0xE8F0FA), stroke(kMuted, 1));
        arrowGlyph(330, 220, 330, 340)(*s);
        arrowGlyph(560, 400, 400, 400)(*s);
        arrowGlyph(330, 580, 330, 460)(*s);
        arrowGlyph(100, 400, 260, 400)(*s);
        c->addChild(s);
        for (auto [l, x, y] : {std::tuple{"N", 323.0, 190.0}, std::tuple{"O", 572.0, 390.0},
                               std::tuple{"S", 324.0, 588.0}, std::tuple{"W", 76.0, 390.0}}) {
          auto t = text(l, 18, kInk, true);
          t->x = x;
          t->y = y;
          c->addChild(t);
        }
        return c;
      },
      0, 0);
  ClipData init("Exercise_5230_init", 1);
  init.stopAt(1);
  init.draw("hint", 1, 1, labelArt("Gleich erscheinen die Windnamen.", 300, 30, 16, kMuted), 0, 0);
  library.add(std::move(init));
  placeAll(clip, "init", "Exercise_5230_init", 700, 200);
  const std::vector<Spot> at = {{350, 232}, {430, 340}, {350, 520}, {90, 340}};
  targets(library, clip, code, at, 150, 40);
  std::vector<Spot> markAt;
  for (const auto& s : at) markAt.push_back({s.x + 154, s.y + 2});
  marks(clip, markAt);
  pieces(library, clip, code, {"Nordwind", "Ostwind", "Südwind", "Westwind"},
         {{760, 370}, {760, 250}, {760, 430}, {760, 310}}, 150, 40);
  feedbackOn(library, clip, code, severalPartsHints("Ziehe jeden Windnamen an seinen Pfeil, dann wähle „Weiter“."));
  return clip;
}

// 6500: the parts of a low with its fronts; the task changes in the page's
// own frame 2, when the hint clip shows what to do.
ClipData page6500(Library& library) {
  const std::string code = "6500";
  ClipData clip = exerciseClip(code);
  task(clip, "Hör zu: So sieht ein Tief mit seinen Fronten aus.", 1, 1);
  task(clip, "Ziehe die Begriffe an die passenden Stellen des Tiefs, dann wähle „Weiter“.", 2, kExerciseFrames);
  drawOn(
      clip, "low", 1, kExerciseFrames,
      []() -> DisplayPtr {
        auto c = std::make_shared<Container>();
        auto s = std::make_shared<Shape>();
        s->rect(40, 200, 700, 420, fill(0xF2F6FA));
        // The low moves east: the warm sector lies between its two fronts,
        // and each front's signs sit on the side it moves towards, the warm
        // front's half discs ahead in the cold air, the cold front's
        // triangles towards the warm sector.
        const Point low{330, 330}, warmEnd{600, 470}, coldEnd{200, 590};
        s->polygon({low, warmEnd, {620, 600}, coldEnd}, fill(0xFBE9E4));
        auto along = [](Point from, Point to, double t) {
          return Point{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        };
        // Unit vectors along a front and to its left on the screen (y down).
        auto frame = [](Point from, Point to) {
          double dx = to.x - from.x, dy = to.y - from.y, l = std::hypot(dx, dy);
          return std::pair{Point{dx / l, dy / l}, Point{dy / l, -dx / l}};
        };
        s->line(low.x, low.y, coldEnd.x, coldEnd.y, stroke(0x2F6FD0, 4));
        auto [coldDir, coldLeft] = frame(low, coldEnd);
        for (int i = 1; i <= 4; ++i) {
          Point m = along(low, coldEnd, i / 5.0);
          // Left of the line from the low to the south-west is the east.
          s->polygon({{m.x - coldDir.x * 9, m.y - coldDir.y * 9},
                      {m.x + coldDir.x * 9, m.y + coldDir.y * 9},
                      {m.x + coldLeft.x * 14, m.y + coldLeft.y * 14}},
                     fill(0x2F6FD0));
        }
        s->line(low.x, low.y, warmEnd.x, warmEnd.y, stroke(0xD0342C, 4));
        auto [warmDir, warmLeft] = frame(low, warmEnd);
        for (int i = 1; i <= 4; ++i) {
          Point m = along(low, warmEnd, i / 5.0);
          std::vector<Point> half;
          constexpr int kSteps = 10;
          constexpr double kPi = 3.14159265358979323846;
          for (int k = 0; k <= kSteps; ++k) {
            double a = kPi * k / kSteps;
            // From behind on the line, over the left (north-east) side, to ahead on it.
            half.push_back({m.x - warmDir.x * 9 * std::cos(a) + warmLeft.x * 9 * std::sin(a),
                            m.y - warmDir.y * 9 * std::cos(a) + warmLeft.y * 9 * std::sin(a)});
          }
          s->polygon(std::move(half), fill(0xD0342C));
        }
        c->addChild(s);
        // The letter stands beside the low's centre, where the fronts meet.
        auto t = text("T", 40, kWrong, true);
        t->x = 294;
        t->y = 272;
        c->addChild(t);
        return c;
      },
      0, 0);
  // The low's centre lies right beside the T, where the fronts meet; the
  // cold air's place lies far behind the cold front.
  const std::vector<Spot> at = {{342, 282}, {540, 372}, {380, 520}, {60, 300}, {50, 440}};
  targets(library, clip, code, at, 150, 38);
  std::vector<Spot> markAt;
  for (const auto& s : at) markAt.push_back({s.x + 154, s.y + 1});
  marks(clip, markAt);
  pieces(library, clip, code, {"Kaltfront", "Warmfront", "Warmsektor", "Tiefkern", "Kaltluft"},
         {{800, 320}, {800, 208}, {800, 432}, {800, 264}, {800, 376}}, 150, 38);
  drawOn(clip, "explanation", kExerciseFrames, kExerciseFrames,
         titledPanelArt("Gut zu wissen",
                        "Vor der Warmfront gleitet warme Luft auf, hinter der Kaltfront schiebt sich kalte Luft "
                        "unter die warme. Dazwischen liegt der Warmsektor.",
                        250, 170, kRight),
         760, 480);
  feedbackOn(library, clip, code,
             severalPartsHints("Jeder Begriff passt genau auf ein Feld."));
  return clip;
}

}  // namespace

void registerDragExerciseArt(Library& library) {
  addExercise(library, "4135", page4135);
  addExercise(library, "4200", page4200);
  addExercise(library, "4640", page4640);
  addExercise(library, "5215", page5215);
  addExercise(library, "5230", page5230);
  addExercise(library, "6500", page6500);
}

}  // namespace artwork
