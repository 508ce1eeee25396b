// Looks of the navigation buttons and the imprint dialog.
#include <cmath>
#include <vector>

#include "artwork/art_helpers.h"
#include "artwork/artwork.h"
#include "platform/library.h"

namespace artwork {

using namespace platform;

namespace {

// The marks of the bar's buttons, white, drawn about (36, 12): shapes show
// on any system, where signs such as a circled arrow need a fallback font
// that may be missing (and cost a font search when first drawn).
enum class Mark { Menu, Back, Again, Stop, Forward, Close, Captions };

std::shared_ptr<Shape> markShape(Mark mark) {
  constexpr double cx = 36;
  constexpr double cy = 12;
  const auto white = fill(0xFFFFFF);
  auto s = std::make_shared<Shape>();
  switch (mark) {
    case Mark::Menu:
      for (double y : {cy - 6, cy - 1.25, cy + 3.5}) s->rect(cx - 7, y, 14, 2.5, white);
      break;
    case Mark::Back:
      s->polygon({{cx + 6, cy - 7}, {cx - 6, cy}, {cx + 6, cy + 7}}, white);
      break;
    case Mark::Forward:
      s->polygon({{cx - 6, cy - 7}, {cx + 6, cy}, {cx - 6, cy + 7}}, white);
      break;
    case Mark::Stop:
      s->rect(cx - 6, cy - 6, 12, 12, white);
      break;
    case Mark::Captions:
      // A screen with two lines of text at its foot.
      s->rect(cx - 9, cy - 7, 18, 14, std::nullopt, stroke(0xFFFFFF, 1.5));
      s->rect(cx - 6, cy + 0.5, 12, 2, white);
      s->rect(cx - 4, cy + 3.5, 8, 2, white);
      break;
    case Mark::Close:
      s->line(cx - 5.5, cy - 5.5, cx + 5.5, cy + 5.5, stroke(0xFFFFFF, 2.5));
      s->line(cx + 5.5, cy - 5.5, cx - 5.5, cy + 5.5, stroke(0xFFFFFF, 2.5));
      break;
    case Mark::Again: {
      // A ring open at the top, its arrow at the upper left pointing on
      // clockwise into the gap.
      constexpr double kPi = 3.14159265358979323846;
      constexpr double outer = 7;
      constexpr double inner = 4.6;
      constexpr double from = -45 * kPi / 180;
      constexpr double to = 215 * kPi / 180;
      constexpr int kSteps = 24;
      std::vector<Point> ring;
      for (int i = 0; i <= kSteps; ++i) {
        double a = from + (to - from) * i / kSteps;
        ring.push_back({cx + outer * std::cos(a), cy + outer * std::sin(a)});
      }
      for (int i = kSteps; i >= 0; --i) {
        double a = from + (to - from) * i / kSteps;
        ring.push_back({cx + inner * std::cos(a), cy + inner * std::sin(a)});
      }
      s->polygon(std::move(ring), white);
      double mid = (outer + inner) / 2;
      Point end{cx + mid * std::cos(to), cy + mid * std::sin(to)};
      Point ahead{-std::sin(to), std::cos(to)};  // clockwise, with y downwards
      Point out{std::cos(to), std::sin(to)};
      s->polygon({{end.x + ahead.x * 4.5, end.y + ahead.y * 4.5},
                  {end.x + out.x * 4, end.y + out.y * 4},
                  {end.x - out.x * 4, end.y - out.y * 4}},
                 white);
      break;
    }
  }
  return s;
}

// The bar's buttons: 72 x 44, a coloured plate with a mark and a word.
ClipData barButton(const std::string& symbol, Mark mark, const std::string& word, Rgb plate, int frames = 1,
                   int frame = 1) {
  ClipData d(symbol, frames);
  for (int f = 1; f <= frames; ++f) d.stopAt(f);
  d.draw("face", frame, frame, [=]() -> DisplayPtr {
    auto c = std::make_shared<Container>();
    auto s = std::make_shared<Shape>();
    s->rect(0, 0, 72, 44, fill(plate), stroke(0xFFFFFF, 1));
    c->addChild(s);
    c->addChild(markShape(mark));
    auto w = text(word, 11, 0xFFFFFF, true);
    w->x = 36 - w->width() / 2;
    w->y = 24;
    c->addChild(w);
    return c;
  });
  return d;
}

}  // namespace

void registerNavigationArt(Library& library) {
  library.add(barButton("buttonMENU", Mark::Menu, "Men\u00fc", 0x3D6FA8));
  library.add(barButton("buttonPREV", Mark::Back, "Zur\u00fcck", kAccent));
  library.add(barButton("buttonREDO", Mark::Again, "Nochmal", 0x4F8A3C));
  library.add(barButton("buttonHALT", Mark::Stop, "Stopp", 0xB5452E));
  library.add(barButton("buttonNEXT", Mark::Forward, "Weiter", kAccent));
  library.add(barButton("buttonEXIT", Mark::Close, "Ende", 0x555555));
  // The captions' switch: frame 1 off, a grey plate; frame 2 on, lit.
  ClipData captions = barButton("buttonCAPT", Mark::Captions, "Untertitel", 0x5B6878, 2, 1);
  captions.placements.push_back(barButton("", Mark::Captions, "Untertitel", 0x2E7D4F, 2, 2).placements.front());
  captions.placements.back().name = "lit";
  library.add(std::move(captions));

  ClipData info("buttonINFO", 1);
  info.draw("face", 1, 1, []() -> DisplayPtr {
    auto c = std::make_shared<Container>();
    auto s = std::make_shared<Shape>();
    s->ellipse(18, 20, 17, 17, fill(0xFFFFFF), stroke(0x7FB2E5, 2));
    c->addChild(s);
    auto i = text("i", 22, kAccent, true, "Verdana");
    i->x = 18 - i->width() / 2;
    i->y = 20 - i->height() / 2;
    c->addChild(i);
    return c;
  });
  library.add(std::move(info));

  // The overlay catches every press aimed at what lies beneath the dialog.
  ClipData overlay("dialogOverlay", 1);
  overlay.draw("veil", 1, 1, []() -> DisplayPtr {
    auto s = makeRect(0, 0, 1024, 768, 0x000000, 0.55);
    s->mouseEnabled = true;
    return s;
  });
  library.add(std::move(overlay));

  // The dialog's text stands at (345, 180) and its OK button at (30, 605)
  // of the screen: the card reaches from the screen's left margin to the
  // text's right end and down below the button, so that both lie on it,
  // with the course's mark in the room beside the text.
  ClipData imprint("ImprintText", 1);
  imprint.draw("card", 1, 1, []() -> DisplayPtr {
    constexpr double kAtX = 345;
    constexpr double kAtY = 180;
    auto c = std::make_shared<Container>();
    c->addChild(makeRect(10 - kAtX, 150 - kAtY, 870, 522, 0xFFFFFF, 1, stroke(kAccent, 2)));
    auto mark = std::make_shared<Shape>();
    mark->ellipse(190 - kAtX, 300 - kAtY, 50, 50, fill(0xFFD34D));
    mark->ellipse(130 - kAtX, 340 - kAtY, 60, 40, fill(kBand));
    mark->ellipse(70 - kAtX, 350 - kAtY, 40, 30, fill(kBand));
    mark->ellipse(190 - kAtX, 352 - kAtY, 34, 28, fill(kBand));
    mark->rect(70 - kAtX, 350 - kAtY, 120, 30, fill(kBand));
    c->addChild(mark);
    auto name = text("Wetterkurs", 24, kAccent, true);
    name->x = 60 - kAtX;
    name->y = 410 - kAtY;
    c->addChild(name);
    auto title = text("Impressum", 26, kAccent, true);
    c->addChild(title);
    auto body = box(
        "Wetterkurs \u2013 Wetter verstehen in acht Kapiteln\n\n"
        "Herausgeber: Lernwerk Meteorologie, Hamburg\n"
        "Redaktion und Sprecher: Team Wetterkurs\n"
        "Version 1.0.0 (Dezember 2026)\n\n"
        "Alle Texte, Bilder, Filme und Aufnahmen sind urheberrechtlich gesch\u00fctzt.",
        15, kInk, 480, 300);
    body->y = 50;
    c->addChild(body);
    return c;
  });
  library.add(std::move(imprint));

  ClipData ok("buttonSTND", 1);
  ok.draw("face", 1, 1, []() -> DisplayPtr {
    auto s = std::make_shared<Shape>();
    s->rect(0, 0, 120, 48, fill(0xFFD34D), stroke(0x8A6D00, 1));
    s->mouseEnabled = true;
    return s;
  });
  library.add(std::move(ok));
}

}  // namespace artwork
