// Looks of the navigation buttons and the imprint dialog.
#include "artwork/art_helpers.h"
#include "artwork/artwork.h"
#include "platform/library.h"

namespace artwork {

using namespace platform;

namespace {

// The bar's buttons: 72 x 44, a coloured plate with a symbol and a word.
ClipData barButton(const std::string& symbol, const std::string& glyph, const std::string& word, Rgb plate) {
  ClipData d(symbol, 1);
  d.draw("face", 1, 1, [=]() -> DisplayPtr {
    auto c = std::make_shared<Container>();
    auto s = std::make_shared<Shape>();
    s->rect(0, 0, 72, 44, fill(plate), stroke(0xFFFFFF, 1));
    c->addChild(s);
    auto g = text(glyph, 16, 0xFFFFFF, true);
    g->x = 36 - g->width() / 2;
    g->y = 2;
    c->addChild(g);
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
  library.add(barButton("buttonMENU", "\u2630", "Men\u00fc", 0x3D6FA8));
  library.add(barButton("buttonPREV", "\u25C0", "Zur\u00fcck", kAccent));
  library.add(barButton("buttonREDO", "\u21BB", "Nochmal", 0x4F8A3C));
  library.add(barButton("buttonHALT", "\u25A0", "Stopp", 0xB5452E));
  library.add(barButton("buttonNEXT", "\u25B6", "Weiter", kAccent));
  library.add(barButton("buttonEXIT", "\u2715", "Ende", 0x555555));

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

  ClipData imprint("ImprintText", 1);
  imprint.draw("card", 1, 1, []() -> DisplayPtr {
    auto c = std::make_shared<Container>();
    c->addChild(makeRect(-20, -20, 520, 380, 0xFFFFFF, 1, stroke(kAccent, 2)));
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
