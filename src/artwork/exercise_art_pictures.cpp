// The picture pages 7310 and 7315: six pictures in two columns, each with
// an enlarging handle beside it, one target frame with the given picture,
// the mark and the overlay that names the right picture. Pictures show
// three frames: 1 small, 2 enlarged around the finger's place, 3 lying on
// the target. The exercise and `drops` lie at the design origin.
#include <cmath>
#include <functional>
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

constexpr double kThumbW = 100;
constexpr double kThumbH = 75;
constexpr double kBigW = 200;
constexpr double kBigH = 150;
// The enlarged picture is centred where a finger holding it would be.
constexpr double kBigX = -155;
constexpr double kBigY = -37;
constexpr double kTargetX = 40;
constexpr double kTargetY = 180;
constexpr double kTargetW = 460;
constexpr double kTargetH = 462;
// Where a picture lies on the target, relative to the target.
constexpr double kPlaceX = 250;
constexpr double kPlaceY = 300;
constexpr double kColumnX[] = {660, 830};
constexpr double kRowY[] = {190, 340, 490};

// A sketch of a satellite picture or a weather map, scaled into w x h.
using Sketch = std::function<void(Shape&, double w, double h)>;

void landAndSea(Shape& s, double w, double h, bool satellite) {
  s.rect(0, 0, w, h, fill(satellite ? 0x1D3557 : 0xD7E9F7));
  s.polygon({{w * 0.25, h}, {w * 0.3, h * 0.45}, {w * 0.55, h * 0.3}, {w * 0.85, h * 0.4}, {w, h * 0.7}, {w, h}},
            fill(satellite ? 0x4F6B3A : 0xC9DDB0));
}

std::vector<Sketch> satelliteSketches() {
  return {
      [](Shape& s, double w, double h) {  // a vortex over the North Sea
        landAndSea(s, w, h, true);
        for (int i = 0; i < 4; ++i) {
          double r = 0.08 + 0.07 * i;
          s.ellipse(w * 0.35, h * 0.3, w * r, h * r * 0.8, std::nullopt, stroke(0xFFFFFF, 3, 0.9));
        }
        s.line(w * 0.35, h * 0.6, w * 0.6, h * 0.95, stroke(0xFFFFFF, 4, 0.9));
      },
      [](Shape& s, double w, double h) { landAndSea(s, w, h, true); },  // cloudless
      [](Shape& s, double w, double h) {                                // single storm cells
        landAndSea(s, w, h, true);
        for (auto [x, y] : {std::pair{0.45, 0.55}, std::pair{0.65, 0.5}, std::pair{0.55, 0.75}, std::pair{0.8, 0.7}})
          s.ellipse(w * x, h * y, w * 0.06, w * 0.06, fill(0xFFFFFF));
      },
      [](Shape& s, double w, double h) {  // fog in the valleys
        landAndSea(s, w, h, true);
        for (auto [x, y] : {std::pair{0.5, 0.6}, std::pair{0.7, 0.55}, std::pair{0.62, 0.8}})
          s.ellipse(w * x, h * y, w * 0.1, h * 0.04, fill(0xD8DEE6, 0.9));
      },
      [](Shape& s, double w, double h) {  // a long band
        landAndSea(s, w, h, true);
        s.polygon({{0, h * 0.35}, {w, h * 0.2}, {w, h * 0.4}, {0, h * 0.55}}, fill(0xFFFFFF, 0.85));
      },
      [](Shape& s, double w, double h) {  // a grey layer everywhere
        landAndSea(s, w, h, true);
        s.rect(0, h * 0.25, w, h * 0.75, fill(0xC9CFD6, 0.85));
      },
  };
}

// "T" or "H" as the weather map writes them, drawn in strokes; a low's
// letter stands just above and left of its centre, where its fronts meet.
void pressureLetter(Shape& s, double x, double y, double r, unsigned color) {
  r *= 0.7;
  if (color == kWrong) {
    x -= r * 1.3;
    y -= r * 1.3;
  }
  auto pen = stroke(color, std::max(2.0, r * 0.28));
  if (color == kWrong) {
    s.line(x - r, y - r, x + r, y - r, pen);
    s.line(x, y - r, x, y + r, pen);
  } else {
    s.line(x - r * 0.8, y - r, x - r * 0.8, y + r, pen);
    s.line(x + r * 0.8, y - r, x + r * 0.8, y + r, pen);
    s.line(x - r * 0.8, y, x + r * 0.8, y, pen);
  }
}

// A front on a small map, three signs long.
void front(Shape& s, Point a, Point b, bool warm, double size) {
  drawFront(s, a, b, warm ? FrontKind::Warm : FrontKind::Cold, size);
}

std::vector<Sketch> mapSketches() {
  return {
      [](Shape& s, double w, double h) {  // low over the North Sea
        landAndSea(s, w, h, false);
        pressureLetter(s, w * 0.35, h * 0.3, w * 0.07, kWrong);
        // The cold front trails to the south, the warm front leads to the
        // east; the warm sector lies between them.
        front(s, {w * 0.35, h * 0.3}, {w * 0.6, h * 0.9}, false, w * 0.025);
        front(s, {w * 0.35, h * 0.3}, {w * 0.8, h * 0.45}, true, w * 0.025);
      },
      [](Shape& s, double w, double h) {  // cold front across Germany, moving east
        landAndSea(s, w, h, false);
        front(s, {w * 0.3, h * 0.1}, {w * 0.55, h * 0.72}, false, w * 0.03);
      },
      [](Shape& s, double w, double h) {  // thunderstorms: the map's sign, a flash from a bar
        landAndSea(s, w, h, false);
        for (auto [x, y] : {std::pair{0.5, 0.45}, std::pair{0.72, 0.4}, std::pair{0.62, 0.62}}) {
          double u = w * 0.05;
          s.line(w * x, h * y, w * x, h * y + 2 * u, stroke(0xB5452E, 2.5));
          s.line(w * x, h * y, w * x + 1.4 * u, h * y, stroke(0xB5452E, 2.5));
          s.line(w * x + 1.4 * u, h * y, w * x + 0.7 * u, h * y + u, stroke(0xB5452E, 2.5));
          s.line(w * x + 0.7 * u, h * y + u, w * x + 1.5 * u, h * y + 2 * u, stroke(0xB5452E, 2.5));
          s.polygon({{w * x + 1.5 * u, h * y + 2.3 * u}, {w * x + 1.05 * u, h * y + 1.85 * u},
                     {w * x + 1.75 * u, h * y + 1.7 * u}},
                    fill(0xB5452E));
        }
      },
      [](Shape& s, double w, double h) {  // westerly weather
        landAndSea(s, w, h, false);
        for (auto y : {0.3, 0.5, 0.7}) s.line(w * 0.05, h * y, w * 0.95, h * (y - 0.05), stroke(kAccent, 2));
      },
      [](Shape& s, double w, double h) {  // low over Italy
        landAndSea(s, w, h, false);
        // Clear of the caption strip along the picture's foot.
        pressureLetter(s, w * 0.6, h * 0.58, w * 0.07, kWrong);
      },
      [](Shape& s, double w, double h) {  // high over Central Europe
        landAndSea(s, w, h, false);
        pressureLetter(s, w * 0.6, h * 0.55, w * 0.08, kAccent);
        s.ellipse(w * 0.6, h * 0.55, w * 0.22, h * 0.25, std::nullopt, stroke(kAccent, 1.5));
      },
  };
}

// The parts of a framed sketch with its caption strip. A picture that is
// dragged keeps them as its own direct children, which is how swipe
// detection knows a finger lies on a draggable.
struct SketchParts {
  std::function<DisplayPtr()> sketch;
  std::function<DisplayPtr()> strip;
  std::function<DisplayPtr()> caption;
  double stripY;
};

SketchParts sketchParts(const Sketch& sketch, double w, double h, const std::string& caption, double captionSize) {
  double strip = captionSize * 1.2 + 6;
  return {[sketch, w, h]() -> DisplayPtr {
            auto s = std::make_shared<Shape>();
            sketch(*s, w, h);
            s->rect(0, 0, w, h, std::nullopt, stroke(kInk, 1.5));
            return s;
          },
          [w, strip]() -> DisplayPtr { return makeRect(0, 0, w, strip, 0xFFFFFF, 0.85); },
          [caption, captionSize, w, strip]() -> DisplayPtr {
            return box(caption, captionSize, kInk, w - 6, strip, captionSize > 10);
          },
          h - strip};
}

void drawSketch(ClipData& clip, int frame, const Sketch& sketch, double x, double y, double w, double h,
                const std::string& caption, double captionSize) {
  SketchParts parts = sketchParts(sketch, w, h, caption, captionSize);
  clip.draw("sketch", frame, frame, parts.sketch, x, y);
  clip.draw("strip", frame, frame, parts.strip, x, y + parts.stripY);
  clip.draw("caption", frame, frame, parts.caption, x + 3, y + parts.stripY + 1);
}

// The same, as one inline piece of artwork that takes no pointer input.
DisplayPtr sketchAt(const Sketch& sketch, double x, double y, double w, double h, const std::string& caption,
                    double captionSize) {
  SketchParts parts = sketchParts(sketch, w, h, caption, captionSize);
  auto c = std::make_shared<Container>();
  auto add = [&](const std::function<DisplayPtr()>& make, double px, double py) {
    auto o = make();
    o->x = px;
    o->y = py;
    c->addChild(o);
  };
  add(parts.sketch, x, y);
  add(parts.strip, x, y + parts.stripY);
  add(parts.caption, x + 3, y + parts.stripY + 1);
  c->mouseEnabled = false;
  c->mouseChildren = false;
  return c;
}

struct PicturePage {
  std::string code;
  std::string task;
  std::string given;  // what the target shows
  Sketch givenSketch;
  std::vector<Sketch> pictures;
  unsigned right;
  std::string explanation;
};

ClipData picturePage(Library& library, const PicturePage& page) {
  ClipData clip = exerciseClip(page.code);
  drawOn(clip, "task", 1, kExerciseFrames, labelArt(page.task, 928, 40, 19, kInk, true), 48, 132);

  // The target: the given picture above, the place for the answer below.
  ClipData target("Exercise_" + page.code + "_drop1", 1);
  target.stopAt(1);
  Sketch given = page.givenSketch;
  std::string givenCaption = page.given;
  target.draw("frame", 1, 1, [given, givenCaption]() -> DisplayPtr {
    auto c = std::make_shared<Container>();
    c->addChild(makeRect(0, 0, kTargetW, kTargetH, 0xFFFFFF, 1, stroke(kAccent, 2)));
    c->addChild(sketchAt(given, 10, 10, kTargetW - 20, 270, givenCaption, 15));
    c->addChild(makeRect(kPlaceX - 4, kPlaceY - 4, kBigW + 8, kBigH + 8, kSlot, 1, stroke(0x8FA3B8, 1.5)));
    auto hint = box("Ziehe das passende Bild hierher.", 16, kMuted, 220, 60);
    hint->x = 14;
    hint->y = kPlaceY + 40;
    c->addChild(hint);
    c->mouseEnabled = false;
    c->mouseChildren = false;
    return c;
  });
  library.add(std::move(target));
  registerGroup(library, "Exercise_" + page.code + "_drops", "drop",
                {{"Exercise_" + page.code + "_drop1", kTargetX, kTargetY}});
  placeAll(clip, "drops", "Exercise_" + page.code + "_drops", 0, 0);

  // Pictures: the first column first, so that an enlarged picture of the
  // second column lies above its neighbour.
  std::vector<unsigned> order;
  for (unsigned col = 0; col < 2; ++col) {
    for (unsigned row = 0; row < 3; ++row) order.push_back(row * 2 + col + 1);
  }
  for (unsigned k : order) {
    std::string name = "dd" + std::to_string(k);
    std::string symbol = "Exercise_" + page.code + "_" + name;
    ClipData pic(symbol, 3);
    for (int f = 1; f <= 3; ++f) pic.stopAt(f);
    Sketch sk = page.pictures[k - 1];
    // The pictures are only numbered: a name would tell the answer.
    std::string cap = "Bild " + std::to_string(k);
    std::string shortCap = cap;
    drawSketch(pic, 1, sk, 0, 0, kThumbW, kThumbH, shortCap, 9);
    drawSketch(pic, 2, sk, kBigX, kBigY, kBigW, kBigH, cap, 13);
    drawSketch(pic, 3, sk, 0, 0, kBigW, kBigH, cap, 13);
    library.add(std::move(pic));
    unsigned col = (k - 1) % 2;
    unsigned row = (k - 1) / 2;
    placeAll(clip, name, symbol, kColumnX[col], kRowY[row]);
  }
  for (unsigned k = 1; k <= 6; ++k) {
    unsigned col = (k - 1) % 2;
    unsigned row = (k - 1) / 2;
    placeAll(clip, "zoom" + std::to_string(k), "ExerciseZoom", kColumnX[col] + kThumbW + 5, kRowY[row] + 4);
  }
  placeAll(clip, "signEval", kMarkSymbol, kTargetX + kPlaceX + kBigW - kMarkSize / 2, kTargetY + kPlaceY + 57);

  ClipData over("Exercise_" + page.code + "_over", 7);
  for (int f = 1; f <= 7; ++f) over.stopAt(f);
  for (int k = 1; k <= 6; ++k) {
    over.draw("answer", k + 1, k + 1, [k]() -> DisplayPtr {
      auto c = std::make_shared<Container>();
      auto s = std::make_shared<Shape>();
      s->rect(0, 30, kBigW + 20, kBigH + 20, std::nullopt, stroke(kRight, 4));
      c->addChild(s);
      c->addChild(makeRect(0, 0, kBigW + 20, 28, kRight));
      auto t = text("Richtig ist Bild " + std::to_string(k), 15, 0xFFFFFF, true);
      t->x = 8;
      t->y = 4;
      c->addChild(t);
      c->mouseEnabled = false;
      c->mouseChildren = false;
      return c;
    });
  }
  library.add(std::move(over));
  placeAll(clip, "over", "Exercise_" + page.code + "_over", kTargetX + kPlaceX - 10, kTargetY + kPlaceY - 40);

  drawOn(clip, "explanation", kExerciseFrames, kExerciseFrames,
         panelArt("Gut zu wissen: " + page.explanation, 470, 66, 0xE6F4E8, kRight, 14), 530, 576);
  placeAll(clip, "feedback",
           registerFeedback(library, page.code,
                            {{"Die Lupe vergrößert ein Bild. Ziehe das passende Bild auf den Rahmen, dann wähle "
                              "„Weiter“."},
                             {"Das passt nicht. Versuche es mit einem anderen Bild!", Tone::Retry}}),
           kFeedbackX, kFeedbackY);
  return clip;
}

void registerZoomHandle(Library& library) {
  addClip(library, "ExerciseZoom", 1, [](ClipData& zoom) {
    zoom.stopAt(1);
    zoom.draw("lens", 1, 1, []() -> DisplayPtr {
      auto s = std::make_shared<Shape>();
      s->rect(0, 0, 28, 28, fill(0xFFFFFF), stroke(kAccent, 1.5));
      s->ellipse(12, 12, 7, 7, fill(0xE8F0FA), stroke(kAccent, 2));
      s->line(17, 17, 24, 24, stroke(kAccent, 3));
      s->line(9, 12, 15, 12, stroke(kAccent, 1.5));
      s->line(12, 9, 12, 15, stroke(kAccent, 1.5));
      return s;
    });
  });
}

}  // namespace

void registerPictureExerciseArt(Library& library) {
  registerZoomHandle(library);
  addExercise(library, "7310", [](Library& lib) {
    return picturePage(lib, {"7310",
                             "Welches Satellitenbild passt zu dieser Wetterkarte? Ziehe es auf den Rahmen.",
                             "Wetterkarte: Tief über der Nordsee mit Fronten",
                             mapSketches()[0],
                             satelliteSketches(),
                             1,
                             "Um ein Tief drehen sich die Wolken zu einem Wirbel; seine Fronten sind lange "
                             "Wolkenbänder."});
  });
  addExercise(library, "7315", [](Library& lib) {
    return picturePage(lib, {"7315",
                             "Welche Wetterkarte passt zu diesem Satellitenbild? Ziehe sie auf den Rahmen.",
                             "Satellitenbild: wolkenlos über Mitteleuropa",
                             satelliteSketches()[1],
                             mapSketches(),
                             6,
                             "Unter einem Hoch sinkt die Luft ab; die Wolken lösen sich auf und der Himmel "
                             "bleibt klar."});
  });
}

}  // namespace artwork
