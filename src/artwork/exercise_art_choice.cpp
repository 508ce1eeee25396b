// The single- and multiple-choice pages: task, options, marks beside them,
// hints and the states of the exercise clip. Every child spans all frames
// of the exercise clip; what a frame adds is drawn on that frame only. The
// exercise lies at the design origin, so these are window pixels.
#include <string>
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

// The task line starts at x 48 and is 928 wide, so it ends at x 976. multipleChoice reuses these
// three values as its own grid, so a change here moves the quiz pages too.
constexpr double kTaskX = 48;
constexpr double kTaskY = 128;
constexpr double kTaskW = 928;
constexpr double kOptionX = 80;
constexpr double kOptionTop = 212;
// A step of 72 with options 56 high leaves a gap of 16 px between neighbours. A fourth option
// starts at 212 + 3 * 72 = 428 and ends at 484.
constexpr double kOptionStep = 72;
constexpr double kOptionH = 56;

// A page whose wording changes calls this twice with frame ranges that must not overlap, since
// both drawings use the child name "task" and the same spot.
void task(ClipData& clip, const std::string& text, int first = 1, int last = kExerciseFrames, double y = kTaskY) {
  drawOn(clip, "task", first, last, labelArt(text, kTaskW, 64, 22, kInk, true), kTaskX, y);
}

// The panel is drawn on the last frame only, so a page may put it where something else stood on
// earlier frames.
void goodToKnow(ClipData& clip, const std::string& text, double x, double y, double w, double h) {
  drawOn(clip, "explanation", kExerciseFrames, kExerciseFrames, titledPanelArt("Gut zu wissen", text, w, h, kRight), x,
         y);
}

// A column of options with a mark beside each.
void optionColumn(Library& library, ClipData& clip, const std::string& code, const std::vector<std::string>& labels,
                  double w, bool tap = false) {
  // Numbering starts at 1: the label at index 0 becomes `sc1` and its mark `signEval1`. The
  // position in the list therefore fixes an option's name, and reordering labels changes which
  // answer each name stands for.
  for (std::size_t i = 0; i < labels.size(); ++i) {
    std::string n = std::to_string(i + 1);
    std::string symbol = "Exercise_" + code + "_sc" + n;
    // Both variants register the same symbol name, so the placement below need not know which one
    // was chosen. The tap variant is 60 high instead of 56, which cuts the gap to the next option
    // to 12 px.
    if (tap) {
      registerTapOption(library, symbol, labels[i], w, kOptionH + 4);
    } else {
      registerOption(library, symbol, labels[i], w, kOptionH);
    }
    double y = kOptionTop + kOptionStep * static_cast<double>(i);
    placeAll(clip, "sc" + n, symbol, kOptionX, y);
    // The mark stands 14 px right of the option; with a width of 500 that is x = 80 + 500 + 14 =
    // 594. Half the difference between the two heights is added to y to centre it on a 56 px
    // option.
    placeAll(clip, "signEval" + n, kMarkSymbol, kOptionX + w + 14, y + (kOptionH - kMarkSize) / 2);
  }
}

// The result of registerFeedback is the symbol name to place, so registering and placing happen in
// this one statement.
void feedbackOn(Library& library, ClipData& clip, const std::string& code, const std::vector<Hint>& hints) {
  placeAll(clip, "feedback", registerFeedback(library, code, hints), kFeedbackX, kFeedbackY);
}

// Small scenes beside the tasks.
DisplayPtr layersScene() {
  auto c = std::make_shared<Container>();
  struct Band {
    const char* height;
    unsigned color;
  };
  // The order is from the top of the atmosphere down, because the index alone sets each band's y.
  // The loop, its colour test and the cloud's position all count on four entries.
  const Band bands[] = {
      {"über 85\u00a0km", 0x1B2B4B}, {"50 bis 85\u00a0km", 0x2D4F84}, {"11 bis 50\u00a0km", 0x5C8CC7}, {"0 bis 11\u00a0km", 0xA9CDEE}};
  for (int i = 0; i < 4; ++i) {
    c->addChild(makeRect(0, 60.0 * i, 300, 60, bands[i].color));
    // White text is readable on the three darker bands; the lowest band is pale and takes the dark
    // ink instead.
    auto t = text(bands[i].height, 14, i < 3 ? 0xFFFFFF : kInk);
    t->x = 200;
    t->y = 60.0 * i + 20;
    c->addChild(t);
  }
  // The cloud and its rain stay inside the lowest band, which covers y 180 to 240: the puffs reach
  // from 190 to 226 and the drops end at 238, just above the ground strip. This matches the answer
  // the page teaches.
  auto cloud = std::make_shared<Shape>();
  cloud->ellipse(70, 212, 30, 14, fill(0xFFFFFF));
  cloud->ellipse(95, 204, 22, 14, fill(0xFFFFFF));
  cloud->line(60, 228, 55, 238, stroke(0x3C6FB0, 2));
  cloud->line(78, 228, 73, 238, stroke(0x3C6FB0, 2));
  c->addChild(cloud);
  auto ground = makeRect(0, 240, 300, 14, 0x6E8B3D);
  c->addChild(ground);
  auto caption = text("Die Schichten der Atmosphäre", 13, kMuted);
  caption->y = 260;
  c->addChild(caption);
  return c;
}

DisplayPtr landSeaScene() {
  auto c = std::make_shared<Container>();
  auto s = std::make_shared<Shape>();
  // Land and sea each take 180 of the 360 px width and both end at y 250. The sea starts 10 px
  // lower, so the land stands out above the water.
  s->rect(0, 0, 360, 170, fill(0xDCEBFA));
  s->ellipse(300, 45, 26, 26, fill(0xFFD34D));
  s->rect(0, 170, 180, 80, fill(0xB5894F));
  s->rect(180, 180, 180, 70, fill(0x3F86C6));
  c->addChild(s);
  auto land = text("Land", 16, 0xFFFFFF, true);
  land->x = 66;
  land->y = 198;
  c->addChild(land);
  auto sea = text("Meer", 16, 0xFFFFFF, true);
  sea->x = 246;
  sea->y = 204;
  c->addChild(sea);
  return c;
}

DisplayPtr fogScene() {
  auto c = std::make_shared<Container>();
  auto s = std::make_shared<Shape>();
  s->rect(0, 0, 340, 240, fill(0xE4ECF3));
  s->polygon({{0, 240}, {0, 120}, {90, 60}, {170, 150}, {250, 70}, {340, 130}, {340, 240}}, fill(0x6F8F5A));
  // Two translucent layers over the hills make the fog: a dense one from y 170 to 220 and a
  // thinner one from 150 to 174. They overlap by 4 px so that no clear strip shows between them,
  // and they must follow the hills to cover them.
  s->rect(0, 170, 340, 50, fill(0xFFFFFF, 0.8));
  s->rect(0, 150, 340, 24, fill(0xFFFFFF, 0.5));
  c->addChild(s);
  auto caption = text("Morgens im Tal", 13, kMuted);
  caption->y = 246;
  c->addChild(caption);
  return c;
}

// A sketch of Europe: Scandinavia in the north, the mainland across the
// middle, the Mediterranean in the south.
DisplayPtr pressureMap(bool highNorth) {
  auto c = std::make_shared<Container>();
  auto s = std::make_shared<Shape>();
  s->rect(0, 0, 340, 240, fill(0xD7E9F7), stroke(kMuted, 1));
  const auto land = fill(0xC9DDB0);
  // Scandinavia.
  s->polygon({{150, 0}, {300, 0}, {300, 40}, {250, 92}, {212, 84}, {178, 46}}, land);
  // The mainland from the Atlantic coast to the east.
  s->polygon({{40, 118}, {96, 100}, {180, 108}, {240, 98}, {340, 70}, {340, 176}, {250, 170}, {214, 160},
              {150, 166}, {100, 164}, {60, 180}, {30, 160}},
             land);
  // Italy and the Balkans reach into the Mediterranean.
  s->polygon({{150, 166}, {176, 164}, {196, 206}, {214, 226}, {200, 232}, {170, 200}}, land);
  s->polygon({{250, 170}, {300, 172}, {290, 214}, {262, 200}}, land);
  c->addChild(s);
  // The helper captures by reference and adds each label straight to the container, so it must not
  // be kept beyond this function.
  auto name = [&](const char* t, double x, double y) {
    auto l = text(t, 11, kMuted);
    l->x = x;
    l->y = y;
    c->addChild(l);
  };
  name("Skandinavien", 236, 48);
  name("Mittelmeer", 60, 206);
  auto h = text("H", 40, 0x1E5A96, true);
  auto t = text("T", 40, 0xC0392B, true);
  // With `highNorth` the H lies over Scandinavia and the T over the Mediterranean, the situation
  // page6510 asks about. Otherwise both stand on the mainland, H in the west and T in the east, as
  // page5400 uses it.
  if (highNorth) {
    h->x = 206;
    h->y = 0;
    t->x = 116;
    t->y = 176;
  } else {
    h->x = 80;
    h->y = 110;
    t->x = 250;
    t->y = 100;
  }
  c->addChild(h);
  c->addChild(t);
  auto caption = text(highNorth ? "Wetterkarte im Januar" : "Wetterkarte", 13, kMuted);
  caption->y = 246;
  c->addChild(caption);
  return c;
}

ClipData page2400(Library& library) {
  ClipData clip = exerciseClip("2400");
  task(clip, "In welcher Schicht der Atmosphäre spielt sich das Wetter ab?");
  // The scene ends on frame 4 because the explanation takes the same spot, 660, 212, on the last
  // frame.
  drawOn(clip, "scene", 1, 4, layersScene, 660, 212);
  goodToKnow(clip,
             "Die Troposphäre reicht an den Polen etwa 8\u00a0km, am Äquator etwa 17\u00a0km hoch. Nur in ihr gibt es "
             "Wolken, Regen und Schnee.",
             660, 212, 320, 150);
  optionColumn(library, clip, "2400", {"Stratosphäre", "Mesosphäre", "Thermosphäre", "Troposphäre"}, 500);
  // The hints run from the opening instruction through the retry text to the closing one. The
  // closing text names the fourth option, so the two have to be changed together.
  feedbackOn(library, clip, "2400",
             {{"Wähle die richtige Antwort und dann „Weiter“."},
              {"Das stimmt nicht. Versuche es noch einmal!", Tone::Retry},
              {"Das Wetter spielt sich in der Troposphäre ab, der untersten Schicht der Atmosphäre.", Tone::Closing}});
  return clip;
}

ClipData page3420(Library& library) {
  ClipData clip = exerciseClip("3420");
  task(clip, "Ein sonniger Sommertag am Meer: Was erwärmt sich schneller?");
  drawOn(clip, "scene", 1, kExerciseFrames, landSeaScene, 610, 212);
  // The last argument picks the tap variant of the options. This is the only column here that uses
  // it.
  optionColumn(library, clip, "3420", {"das Land", "das Meer"}, 460, true);
  feedbackOn(library, clip, "3420",
             {{"Wähle die richtige Antwort."},
              {"Nicht ganz: Wasser erwärmt sich langsam. Wähle die andere Antwort.", Tone::Retry},
              {"Richtig: Das Land erwärmt sich schneller als das Meer.", Tone::Closing}});
  return clip;
}

// No feedback clip is placed on this page; the explanation panel on the last frame gives the
// reason for the answer instead.
ClipData page4600(Library& library) {
  ClipData clip = exerciseClip("4600");
  task(clip, "Schau dir das Bild an und hör gut zu.", 1, 2);
  task(clip, "Nebel ist eine Wolke, die am Boden aufliegt. Stimmt das?", 3, kExerciseFrames);
  drawOn(clip, "scene", 1, kExerciseFrames, fogScene, 630, 212);
  // The two options end at y 212 + 72 + 56 = 340, so the note fits below them. It is gone by the
  // last frame, when the explanation takes nearly the same place at y 370.
  drawOn(clip, "oneTry", 3, 4, labelArt("Du hast einen Versuch.", 460, 30, 15, kMuted), kOptionX, 366);
  goodToKnow(clip,
             "Nebel besteht wie jede Wolke aus winzigen Wassertröpfchen. Er entsteht, wenn die Luft am Boden so "
             "weit abkühlt, dass der Wasserdampf kondensiert.",
             kOptionX, 370, 500, 150);
  optionColumn(library, clip, "4600", {"Ja, das stimmt.", "Nein, Nebel ist keine Wolke."}, 460);
  return clip;
}

ClipData page5400(Library& library) {
  ClipData clip = exerciseClip("5400");
  task(clip, "Bei welchem Luftdruckgebiet ist das Wetter meist sonnig und trocken?");
  drawOn(
      clip, "scene", 1, kExerciseFrames, [] { return pressureMap(false); }, 630, 212);
  drawOn(clip, "oneTry", 3, 4, labelArt("Du hast einen Versuch.", 460, 30, 15, kMuted), kOptionX, 366);
  goodToKnow(clip,
             "Im Hoch sinkt die Luft ab und erwärmt sich dabei. Wolken lösen sich auf, die Sonne scheint. Im "
             "Tief steigt die Luft auf, es bilden sich Wolken und Regen.",
             kOptionX, 370, 500, 150);
  optionColumn(library, clip, "5400", {"beim Hoch", "beim Tief"}, 460);
  // The learner has a single try, so there is no retry hint: the opening instruction is followed
  // directly by the closing text.
  feedbackOn(library, clip, "5400",
             {{"Wähle eine Antwort und dann „Weiter“."},
              {"Im Hoch sinkt die Luft ab: Das Wetter ist meist sonnig und trocken.", Tone::Closing}});
  return clip;
}

ClipData page6510(Library& library) {
  ClipData clip = exerciseClip("6510");
  // The listening text covers frames 1 to 3 and the question starts on frame 4. Both ranges have
  // to move together, or a frame shows two tasks or none.
  task(clip, "Schau dir die Wetterkarte an und hör gut zu.", 1, 3);
  task(clip,
       "Ein Hoch liegt über Skandinavien, ein Tief über dem Mittelmeer. Was bringt diese Lage im Winter nach "
       "Mitteleuropa?",
       4, kExerciseFrames);
  drawOn(
      clip, "scene", 1, kExerciseFrames, [] { return pressureMap(true); }, 640, 212);
  // Three options end at y 212 + 2 * 72 + 56 = 412, so this panel starts at 440, lower than on the
  // pages with two options.
  goodToKnow(clip,
             "Um das Hoch weht der Wind im Uhrzeigersinn. Südlich von ihm kommt er aus Osten und bringt kalte, "
             "trockene Festlandsluft zu uns.",
             kOptionX, 440, 520, 150);
  optionColumn(library, clip, "6510",
               {"milde, feuchte Luft vom Atlantik", "trockene, eisige Kälte aus Osten", "Hitze und Gewitter"}, 500);
  feedbackOn(library, clip, "6510",
             {{"Wähle die passende Antwort und dann „Weiter“."},
              {"Das stimmt nicht. Versuche es noch einmal!", Tone::Retry},
              {"Ein Hoch über Skandinavien lenkt im Winter trockene, eisige Festlandsluft aus Osten zu uns.",
               Tone::Closing}});
  return clip;
}

// The scale page: a mountain with the wind from the east, a scale to tap,
// the cloud that shows the learner's choice and one mark.
ClipData page5420(Library& library) {
  ClipData clip = exerciseClip("5420");
  task(clip, "Der Wind weht von Osten gegen das Gebirge. Wo bilden sich Wolken? Wähle die Stelle auf der Skala.");
  // The scene is placed at 0, 0, so its coordinates are window pixels and can be compared directly
  // with the positions of the scale, cloud and mark below.
  drawOn(
      clip, "scene", 1, kExerciseFrames,
      []() -> DisplayPtr {
        auto c = std::make_shared<Container>();
        auto s = std::make_shared<Shape>();
        s->rect(100, 210, 800, 220, fill(0xE3F0FB));
        s->polygon({{100, 430}, {300, 330}, {500, 240}, {700, 330}, {900, 430}}, fill(0x7E9C62));
        // The snow cap follows the slopes: they fall 90 px over 200, so 30 px from the peak the
        // edge lies about 14 px lower, at y 254. Moving the peak means moving the cap.
        s->polygon({{470, 254}, {500, 240}, {530, 254}}, fill(0xFFFFFF));
        // Wind arrow from the east.
        s->line(880, 250, 760, 250, stroke(kAccent, 4));
        s->polygon({{760, 240}, {740, 250}, {760, 260}}, fill(kAccent));
        c->addChild(s);
        auto wind = text("Wind aus Osten", 15, kAccent, true);
        wind->x = 770;
        wind->y = 220;
        c->addChild(wind);
        // The captions stand at y 478, below the scale, which covers y 430 to 470. Each x is the
        // left edge of its text, so "Gipfel" starts at 478 to sit roughly under the peak at 500.
        for (auto [label, x] : {std::pair{"Westen", 100.0}, std::pair{"Gipfel", 478.0}, std::pair{"Osten", 860.0}}) {
          auto t = text(label, 14, kMuted);
          t->x = x;
          t->y = 478;
          c->addChild(t);
        }
        return c;
      },
      0, 0);

  ClipData scale("Exercise_5420_sc", 1);
  scale.stopAt(1);
  scale.draw("band", 1, 1, []() -> DisplayPtr {
    auto s = std::make_shared<Shape>();
    s->rect(0, 0, 800, 40, fill(0xFFFFFF, 0.55), stroke(kAccent, 1.5));
    // Seventeen ticks stand 50 px apart, with every fourth one thicker. Tick 8 lies at 400 in the
    // scale, which is window x 500 once the scale is placed at 100, exactly under the peak.
    for (int i = 0; i <= 16; ++i) s->line(50.0 * i, 28, 50.0 * i, 40, stroke(kAccent, i % 4 == 0 ? 2 : 1));
    return s;
  });
  // The clip is moved into the library and must not be used afterwards; the placement refers to it
  // by its symbol name.
  library.add(std::move(scale));
  placeAll(clip, "sc", "Exercise_5420_sc", 100, 430);

  // The cloud floats just above the point its origin marks; it grows into
  // shape each time it moves.
  constexpr int kCloudFrames = 8;
  ClipData cloud("Exercise_5420_wolken", kCloudFrames);
  cloud.stopAt(kCloudFrames);
  for (int f = 1; f <= kCloudFrames; ++f) {
    // The size factor grows from 0.55 on frame 1 to 1 on frame 8; frame 4 gives 0.55 + 0.45 * 3 /
    // 7, about 0.74. The multiplication by 0.45 has to come before the division, since (f - 1) / 7
    // alone would be an integer division and stay 0 until the last frame.
    double g = 0.55 + 0.45 * (f - 1) / (kCloudFrames - 1);
    cloud.draw("puff", f, f, [g]() -> DisplayPtr {
      auto s = std::make_shared<Shape>();
      s->ellipse(30, -30, 36 * g, 18 * g, fill(0xFFFFFF), stroke(0x9FB3C8, 1));
      s->ellipse(8, -40, 22 * g, 16 * g, fill(0xFFFFFF), stroke(0x9FB3C8, 1));
      s->ellipse(48, -46, 24 * g, 18 * g, fill(0xFFFFFF), stroke(0x9FB3C8, 1));
      // This short line crosses the clip's origin and shows the exact point on the scale that the
      // cloud stands for. The puffs are drawn above and mostly to the right of it.
      s->line(0, -2, 0, 8, stroke(kAccent, 2));
      return s;
    });
  }
  library.add(std::move(cloud));
  // The cloud starts at x 930, to the right of the scene, whose background ends at x 900.
  placeAll(clip, "wolken", "Exercise_5420_wolken", 930, 330);
  placeAll(clip, "signEval", kMarkSymbol, 940, 325);
  // There are two closing texts: one confirms a right choice, the other gives the solution without
  // calling the choice right.
  feedbackOn(library, clip, "5420",
             {{"Wähle auf der Skala, wo sich Wolken bilden, und dann „Weiter“."},
              {"Das stimmt nicht. Denke daran, woher der Wind weht!", Tone::Retry},
              {"Richtig: Wo der Wind gegen den Berg weht, steigt die Luft auf und bildet Wolken.", Tone::Closing},
              {"Die Wolken bilden sich auf der Ostseite, gegen die der Wind weht.", Tone::Closing}});
  return clip;
}

// A question has room for three options: they start at x 48, 348 and 648, and a fourth would land
// at 948, where the mark stands.
struct Question {
  std::string text;
  std::vector<std::string> options;
};

ClipData multipleChoice(Library& library, const std::string& code, const std::vector<Question>& questions,
                        bool shownAtStart, const std::string& explanation, const std::vector<Hint>& hints) {
  // The step leaves room for two questions, at y 128 and 262. The second one's options end at 262
  // + 50 + 52 = 364, and the explanation is fixed at 406, so a third question would run into it.
  constexpr double kQuestionStep = 134;
  constexpr double kOptW = 288;
  constexpr double kOptGap = 12;
  ClipData clip = exerciseClip(code);
  // The listening text is needed on frame 1 only when the questions come later; it uses the place
  // where the first question then appears.
  if (!shownAtStart) task(clip, "Hör gut zu: Gleich erscheinen die Fragen.", 1, 1);
  for (std::size_t q = 0; q < questions.size(); ++q) {
    std::string qn = std::to_string(q + 1);
    double y = kTaskY + kQuestionStep * static_cast<double>(q);
    // Question q stands from the frame that reveals it (q + 1) on.
    int from = shownAtStart ? 1 : static_cast<int>(q) + 2;
    drawOn(clip, "question" + qn, from, kExerciseFrames,
           labelArt(qn + ". " + questions[q].text, kTaskW, 44, 20, kInk, true), kTaskX, y);
    for (std::size_t o = 0; o < questions[q].options.size(); ++o) {
      // The name joins question and option number, so `mc12` is option 2 of question 1. The digits
      // have no separator and stay unambiguous only while both numbers are below ten.
      std::string name = "mc" + qn + std::to_string(o + 1);
      std::string symbol = "Exercise_" + code + "_" + name;
      registerOption(library, symbol, questions[q].options[o], kOptW, 52, 17);
      placeAll(clip, name, symbol, kTaskX + (kOptW + kOptGap) * static_cast<double>(o), y + 50);
    }
    placeAll(clip, "signEval" + qn, kMarkSymbol, kTaskX + (kOptW + kOptGap) * 3, y + 58);
  }
  goodToKnow(clip, explanation, kTaskX, kTaskY + kQuestionStep * 2 + 10, kTaskW, 120);
  feedbackOn(library, clip, code, hints);
  return clip;
}

// The hints of a quiz page, closing with what its answers teach.
std::vector<Hint> quizHints(const std::string& closing) {
  return {{"Wähle bei jeder Frage eine Antwort und dann „Weiter“."},
          {"Nicht alles ist richtig. Ändere deine Antworten und versuche es noch einmal!", Tone::Retry},
          {closing, Tone::Closing}};
}

}  // namespace

void registerChoiceExerciseArt(Library& library) {
  addExercise(library, "2400", page2400);
  addExercise(library, "3420", page3420);
  addExercise(library, "4600", page4600);
  addExercise(library, "5400", page5400);
  addExercise(library, "5420", page5420);
  addExercise(library, "6510", page6510);

  // The quiz pages share multipleChoice, which takes more than the library, so a lambda supplies
  // each page's content and leaves the same one-argument form as the page functions above. With
  // `false`, the questions appear on frames 2 and 3.
  addExercise(library, "2410", [](Library& lib) {
    return multipleChoice(
        lib, "2410",
        {{"Wie hoch reicht die Troposphäre über Mitteleuropa etwa?", {"bis 2\u00a0km", "bis 50\u00a0km", "bis 11\u00a0km"}},
         {"Wo liegt die Ozonschicht?", {"in der Troposphäre", "in der Stratosphäre", "in der Thermosphäre"}}},
        false,
        "Die Troposphäre reicht bei uns etwa 11\u00a0km hoch. Darüber liegt die Stratosphäre mit der Ozonschicht, "
        "die uns vor der ultravioletten Strahlung schützt.",
        quizHints("Die Troposphäre reicht etwa 11\u00a0km hoch, die Ozonschicht liegt in der Stratosphäre."));
  });
  // Here `true` shows both questions from frame 1 and leaves out the listening text.
  addExercise(library, "3400", [](Library& lib) {
    return multipleChoice(
        lib, "3400",
        {{"Welche Strahlung der Sonne sehen wir als Licht?",
          {"die ultraviolette Strahlung", "die sichtbare Strahlung", "die Infrarotstrahlung"}},
         {"Wie viel der Sonnenstrahlung erreicht etwa den Erdboden?",
          {"fast alles", "etwa die Hälfte", "fast nichts"}}},
        true,
        "Wir sehen nur einen Teil der Sonnenstrahlung als Licht. Etwa die Hälfte der Strahlung erreicht den "
        "Boden; der Rest wird von Wolken und Luft zurückgeworfen oder verschluckt.",
        quizHints("Sichtbares Licht ist nur ein Teil der Strahlung; etwa die Hälfte kommt am Boden an."));
  });
  addExercise(library, "3410", [](Library& lib) {
    return multipleChoice(lib, "3410",
                          {{"Wovon wird die Luft in Bodennähe vor allem erwärmt?",
                            {"direkt vom Sonnenlicht", "vom warmen Erdboden", "von den Wolken"}},
                           {"Wann ist es an einem sonnigen Tag meist am wärmsten?",
                            {"um 12 Uhr mittags", "am frühen Nachmittag", "am späten Abend"}}},
                          false,
                          "Die Sonne erwärmt zuerst den Boden, der Boden dann die Luft. Deshalb ist es erst am "
                          "frühen Nachmittag am wärmsten, nicht schon zu Mittag.",
                          quizHints("Der Boden erwärmt die Luft; am wärmsten ist es am frühen Nachmittag."));
  });
}

}  // namespace artwork
