// The two gap texts, 6520 (weather in Central Europe) and 7300 (the weather
// map): a numbered sentence per gap with its placeholder box, the choice
// lists as hidden multi-line texts, a mark per gap and the result frame.
// The exercise lies at the design origin, so these are window pixels.
#include <string>
#include <vector>

#include "artwork/art_helpers.h"
#include "artwork/artwork.h"
#include "artwork/exercise_art_kit.h"
#include "platform/library.h"

namespace artwork {

using namespace platform;

namespace {

constexpr double kSentenceX = 60;
constexpr double kSentenceW = 560;
constexpr double kRowTop = 156;
constexpr double kRowStep = 58;
// The result stands below the last gap, inside the exercise's area, which
// ends at 585.
constexpr double kResultY = 510;
constexpr double kResultH = 64;
constexpr double kFieldX = 640;
constexpr double kFieldW = 230;
// One line of the boxes' 18-point text with its gutter fits.
constexpr double kFieldH = 28;
constexpr double kMarkX = 882;
constexpr unsigned kGreen = 0x2E9E44;
constexpr unsigned kRed = 0xD0342C;

double rowY(unsigned gap) { return kRowTop + kRowStep * (gap - 1); }
double fieldY(unsigned gap) { return rowY(gap) + 8; }

std::string joinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
  return out;
}

// Artwork that shows but never takes the pointer, so clicks on it reach
// the exercise's free area beneath.
DisplayPtr inert(DisplayPtr d) {
  d->mouseEnabled = false;
  d->mouseChildren = false;
  return d;
}

void registerMark(Library& library) {
  addClip(library, "PulldownMark", 3, [](ClipData& mark) {
    mark.label("OK", 2);
    mark.label("NOK", 3);
    for (int f = 1; f <= 3; ++f) mark.stopAt(f);
    mark.draw("tick", 2, 2, [] {
      auto s = std::make_shared<Shape>();
      s->ellipse(14, 14, 14, 14, fill(0xE6F4E8));
      s->line(6, 15, 12, 21, stroke(kGreen, 4));
      s->line(12, 21, 23, 7, stroke(kGreen, 4));
      return inert(s);
    });
    mark.draw("cross", 3, 3, [] {
      auto s = std::make_shared<Shape>();
      s->ellipse(14, 14, 14, 14, fill(0xFBE6E4));
      s->line(8, 8, 20, 20, stroke(kRed, 4));
      s->line(20, 8, 8, 20, stroke(kRed, 4));
      return inert(s);
    });
  });
}

// A panel with a coloured band and a wrapped text.
std::function<DisplayPtr()> panelArt(const std::string& s, double w, double h, unsigned back, unsigned edge) {
  return [=] {
    auto c = std::make_shared<Container>();
    c->addChild(makeRect(0, 0, w, h, back, 1, stroke(edge, 1)));
    auto t = box(s, 16, kInk, w - 24, h - 16);
    t->x = 12;
    t->y = 8;
    c->addChild(t);
    return inert(c);
  };
}

// "So ist es richtig:" and the numbered answers; a number never stands at a
// line's end apart from its answer.
std::string solutionLine(const std::vector<std::string>& answers) {
  std::string out = "So ist es richtig:";
  for (std::size_t i = 0; i < answers.size(); ++i) {
    out += i == 0 ? "  " : "  \u00b7  ";
    out += std::to_string(i + 1) + "\u00a0" + answers[i];
  }
  return out;
}

struct GapText {
  std::string code;
  std::string task;
  std::string done;
  std::vector<std::string> sentences;
  // One list for all gaps, or one per gap.
  std::vector<std::vector<std::string>> lists;
  std::string solution;
  int frames;
};

ClipData gapText(const GapText& g, const std::function<void(ClipData&)>& extra) {
  const int last = g.frames;
  const int result = g.frames;
  ClipData ex("Exercise_" + g.code, last);
  ex.stopAt(1);
  ex.stopAt(result);

  ex.draw(
      "task", 1, result - 1, [s = g.task] { return inert(box(s, 18, kAccent, 900, 30, true)); }, kSentenceX, 120);
  ex.draw(
      "done", result, result, [s = g.done] { return inert(box(s, 18, kAccent, 900, 30, true)); }, kSentenceX, 120);
  for (unsigned n = 1; n <= g.sentences.size(); ++n) {
    // The closing dots keep to the word before them.
    std::string s = std::to_string(n) + ".  " + g.sentences[n - 1];
    if (auto dots = s.rfind(" \u2026"); dots != std::string::npos) s.replace(dots, 1, "\u00a0");
    ex.draw(
        "gap" + std::to_string(n), 1, last, [s] { return inert(box(s, 18, kInk, kSentenceW, 56)); }, kSentenceX,
        rowY(n));
    ex.draw(
        "field" + std::to_string(n), 1, last, [] { return inert(makeRect(0, 0, kFieldW, kFieldH, 0xE8EDF3)); }, kFieldX,
        fieldY(n));
  }
  // The choice lists are read by the exercise, never shown.
  for (std::size_t i = 0; i < g.lists.size(); ++i) {
    std::string name = g.lists.size() == 1 ? "cb" : "cb" + std::to_string(i + 1);
    auto& p = ex.draw(
        name, 1, last, [s = joinLines(g.lists[i])] { return inert(text(s, 18, kInk)); }, kFieldX,
        fieldY(static_cast<unsigned>(i) + 1));
    p.visible = false;
  }
  for (unsigned n = 1; n <= g.sentences.size(); ++n) {
    ex.place("signEval" + std::to_string(n), "PulldownMark", 1, last, kMarkX, fieldY(n));
  }
  extra(ex);
  return ex;
}

ClipData weatherPage() {
  GapText weather;
  weather.code = "6520";
  weather.task = "Wähle für jede Lücke den passenden Begriff. Jeder Begriff passt genau einmal.";
  weather.done = "Ausgewertet: ein grüner Haken heißt richtig, ein rotes Kreuz falsch.";
  weather.sentences = {
      "Strömt milde, feuchte Meeresluft vom Atlantik heran und bringt wechselhaftes Wetter, herrscht eine …",
      "Das Hochdruckgebiet über dem Atlantik bei den Azoren nennt man …",
      "Das Tiefdruckgebiet über dem Nordatlantik bei Island nennt man …",
      "Trockene Festlandsluft aus dem Osten bringt strenge Kälte im Winter und Hitze im Sommer bei einer …",
      "Der warme, trockene Fallwind an der Nordseite der Alpen heißt …",
      "Liegt ein Hoch direkt über Mitteleuropa, ist das Wetter ruhig und sonnig: eine …",
  };
  weather.lists = {{"Föhn", "Westlage", "Azorenhoch", "Ostlage", "Islandtief", "Hochdrucklage"}};
  weather.solution = solutionLine({"Westlage", "Azorenhoch", "Islandtief", "Ostlage", "Föhn", "Hochdrucklage"});
  weather.frames = 5;
  return gapText(weather, [&](ClipData& ex) {
    ex.draw("solution", 5, 5, panelArt(weather.solution, 820, kResultH, 0xE6F4E8, kGreen), kSentenceX, kResultY);
  });
}

ClipData mapPage() {
  GapText map;
  map.code = "7300";
  map.task = "Ergänze die Sätze zur Wetterkarte: Wähle für jede Lücke den passenden Begriff.";
  map.done = "Ausgewertet: ein grüner Haken heißt richtig, ein rotes Kreuz falsch.";
  map.sentences = {
      "Eine Linie mit blauen Dreiecken auf der Wetterkarte zeigt eine …",
      "Eine Linie mit roten Halbkreisen zeigt eine …",
      "Wechseln Dreiecke und Halbkreise auf derselben Seite einer violetten Linie, ist das eine …",
      "Linien, die Orte gleichen Luftdrucks verbinden, heißen …",
      "Ein großes „H“ auf der Wetterkarte kennzeichnet ein …",
      "Liegen die Isobaren dicht beieinander, weht der Wind …",
  };
  map.lists = {
      {"Warmfront", "Okklusion", "Kaltfront"},
      {"Kaltfront", "Warmfront"},
      {"Kaltfront", "Warmfront", "stationäre Front", "Isobare", "Okklusion"},
      {"Isothermen", "Isobaren"},
      {"Tief", "Randtief", "Sturmtief", "Hoch"},
      {"schwach", "stark"},
  };
  map.solution = solutionLine({"Kaltfront", "Warmfront", "Okklusion", "Isobaren", "Hoch", "stark"});
  map.frames = 2;
  return gapText(map, [&](ClipData& ex) {
    ex.place("info", "PulldownInfo_7300", 1, 2, kSentenceX, kResultY);
    // Beside the hint's button, not over it.
    ex.draw("solution", 2, 2, panelArt(map.solution, 570, kResultH, 0xE6F4E8, kGreen), 330, kResultY);
  });
}

// The hint of 7300: closed, a small button; open, the button and a panel.
void registerMapHint(Library& library) {
  addClip(library, "PulldownInfo_7300", 2, [](ClipData& info) {
    info.stopAt(1);
    info.stopAt(2);
    auto hintButton = [](const std::string& label) {
      return [label]() -> DisplayPtr {
        auto c = std::make_shared<Container>();
        c->addChild(makeRect(0, 0, 262, 34, 0xFFF4CC, 1, stroke(0xC9A227, 1)));
        auto i = std::make_shared<Shape>();
        i->ellipse(17, 17, 11, 11, fill(kAccent));
        c->addChild(i);
        auto mark = text("i", 16, 0xFFFFFF, true);
        mark->x = 13;
        mark->y = 6;
        c->addChild(mark);
        auto t = text(label, 16, kInk, true);
        t->x = 36;
        t->y = 6;
        c->addChild(t);
        return c;
      };
    };
    info.draw("button", 1, 1, hintButton("Hinweis zur Wetterkarte"));
    info.draw("button", 2, 2, hintButton("Hinweis schließen"));
    // The open panel takes clicks too: a click on it closes the hint. It
    // opens upwards, over the last sentences, to stay inside the exercise.
    constexpr double kPanelH = 102;
    auto panel = panelArt(
        "Tipp: Auf der Wetterkarte ist kalte Luft blau und warme Luft rot gezeichnet. Die Zeichen einer "
        "Front zeigen in die Richtung, in die sie zieht. Der Luftdruck wird in Hektopascal (hPa) "
        "angegeben.",
        570, kPanelH, 0xFFFBEA, 0xC9A227);
    info.draw(
        "hint", 2, 2,
        [panel] {
          auto d = panel();
          d->mouseEnabled = true;
          return d;
        },
        0, -kPanelH - 6);
  });
}

}  // namespace

void registerPulldownArt(Library& library) {
  registerMark(library);
  registerMapHint(library);
  using Page = ClipData (*)();
  for (auto [code, build] : {std::pair<const char*, Page>{"6520", weatherPage}, {"7300", mapPage}}) {
    // A named copy: the WebAssembly build's compiler captures no structured
    // binding.
    Page page = build;
    std::string hints = exercise_kit::registerFeedback(
        library, code, exercise_kit::severalPartsHints("Wähle für jede Lücke einen Begriff, dann wähle „Weiter“."));
    library.addLazy(std::string("Exercise_") + code, [page, hints] {
      ClipData clip = page();
      exercise_kit::placeVerdict(clip);
      exercise_kit::placeAll(clip, "feedback", hints, exercise_kit::kFeedbackX, exercise_kit::kFeedbackY);
      return clip;
    });
  }
}

}  // namespace artwork
