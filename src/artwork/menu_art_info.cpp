// The main menu's info area: closed, a small "Info" field to double-tap;
// open, a panel with the system figures and the switch between keeping the
// screen's proportions and stretching it over the window.
#include "artwork/art_helpers.h"
#include "artwork/artwork.h"
#include "platform/library.h"

namespace artwork {

using namespace platform;

namespace {

constexpr double kPanelW = 560;
constexpr double kPanelH = 150;
constexpr double kSwitchW = 320;
constexpr double kSwitchH = 44;

DisplayPtr closedArea() {
  auto c = std::make_shared<Container>();
  // As high as the resume offer beside it.
  c->addChild(makeRect(0, 0, 214, 50, 0xFFFFFF, 1, stroke(kAccent, 1)));
  auto disc = std::make_shared<Shape>();
  disc->ellipse(20, 25, 12, 12, fill(kAccent));
  c->addChild(disc);
  auto i = text("i", 16, 0xFFFFFF, true, "Verdana");
  i->x = 20 - i->width() / 2;
  i->y = 25 - i->height() / 2;
  c->addChild(i);
  auto word = text("Info", 15, kInk, true);
  word->x = 40;
  word->y = 5;
  c->addChild(word);
  auto hint = text("doppelt tippen oder klicken", 11, 0x56606B);
  hint->x = 40;
  hint->y = 26;
  c->addChild(hint);
  return c;
}

DisplayPtr openPanel() {
  auto c = std::make_shared<Container>();
  c->addChild(makeRect(0, 0, kPanelW, kPanelH, 0xFFFFFF, 1, stroke(kAccent, 2)));
  c->addChild(makeRect(0, 0, kPanelW, 30, kBand));
  auto heading = text("Info", 16, kAccent, true);
  heading->x = 16;
  heading->y = 4;
  c->addChild(heading);
  // The figures that the line above this one gives, for a question to the
  // course's support.
  auto legend = text("Fenstergr\u00f6\u00dfe in Pixeln / Bildpunkte pro Zoll / belegter Arbeitsspeicher", 12, 0x56606B);
  legend->x = 16;
  legend->y = 54;
  c->addChild(legend);
  auto caption = text("Darstellung des Bildschirms (zum Umschalten w\u00e4hlen):", 12, 0x56606B);
  caption->x = 16;
  caption->y = 78;
  c->addChild(caption);
  auto note = box("Der Schalter zeigt, wie der Kurs gerade angezeigt wird.", 11, 0x56606B, 200, 40);
  note->x = 348;
  note->y = 100;
  c->addChild(note);
  return c;
}

// Above the panel, where the browser can keep the course: a line that
// says how much of it is kept, and its button.
constexpr double kOfflineH = 62;
constexpr double kOfflineGap = 6;
constexpr double kOfflineButtonW = 150;
constexpr double kOfflineButtonH = 40;

DisplayPtr offlineBox() {
  return makeRect(0, 0, kPanelW, kOfflineH, 0xFFFFFF, 1, stroke(kAccent, 2));
}

DisplayPtr offlineButtonFace() {
  return makeRect(0, 0, kOfflineButtonW, kOfflineButtonH, kAccent, 1, stroke(0x0F3A66, 1));
}

// The close mark in the panel's top right corner: a cross on a square
// large enough for a finger.
DisplayPtr closeMark() {
  auto s = std::make_shared<Shape>();
  s->rect(0, 0, 28, 28, fill(kBand), stroke(kAccent, 1));
  s->line(8, 8, 20, 20, stroke(kAccent, 3));
  s->line(20, 8, 8, 20, stroke(kAccent, 3));
  s->mouseEnabled = true;
  return s;
}

DisplayPtr switchFace(const std::string& glyph, const std::string& word) {
  auto c = std::make_shared<Container>();
  c->addChild(makeRect(0, 0, kSwitchW, kSwitchH, kAccent, 1, stroke(0x0F3A66, 1)));
  auto g = text(glyph, 20, 0xFFFFFF, true);
  g->x = 12;
  g->y = (kSwitchH - g->height()) / 2;
  c->addChild(g);
  auto w = text(word, 15, 0xFFFFFF, true);
  w->x = 46;
  w->y = (kSwitchH - w->height()) / 2;
  c->addChild(w);
  return c;
}

}  // namespace

void registerInfoArt(Library& library) {
  // Frame 1 of the switch: stretched over the window; frame 2: proportions
  // kept.
  ClipData sw("InfoSwitch", 2);
  sw.stopAt(1);
  sw.stopAt(2);
  sw.draw("face", 1, 1, [] { return switchFace("\u2194", "Bild gestreckt"); });
  sw.draw("face", 2, 2, [] { return switchFace("\u25A3", "Seitenverh\u00e4ltnis beibehalten"); });
  library.add(std::move(sw));

  ClipData offline("InfoOfflineButton", 1);
  offline.draw("face", 1, 1, offlineButtonFace);
  offline.draw("label", 1, 1, [] {
    auto t = box(" ", 14, 0xFFFFFF, kOfflineButtonW, 26, true);
    t->align = TextField::Align::Center;
    return std::static_pointer_cast<DisplayObject>(t);
  }, 0, 8);
  library.add(std::move(offline));

  ClipData mark("InfoClose", 1);
  mark.draw("face", 1, 1, closeMark);
  library.add(std::move(mark));

  ClipData info("InfoPanel", 2);
  // Closed, the field sits in the page's bottom row; open, the panel fills
  // the space between the sub-menus and that row.
  info.draw("area", 1, 1, closedArea, 244, 140);
  info.draw("panel", 2, 2, openPanel);
  info.draw("sysInfo", 2, 2, textArt(" ", 15, kInk), 16, 35);
  info.place("scrInfo", "InfoSwitch", 2, 2, 16, 96);
  info.place("closeInfo", "InfoClose", 2, 2, kPanelW - 30, 1);
  const double offlineY = -kOfflineH - kOfflineGap;
  info.draw("offlineBox", 2, 2, offlineBox, 0, offlineY);
  info.draw("offlineLine", 2, 2, [] {
    return std::static_pointer_cast<DisplayObject>(box(" ", 13, kInk, kPanelW - kOfflineButtonW - 48, 44));
  }, 16, offlineY + 9);
  info.place("offlineButton", "InfoOfflineButton", 2, 2, kPanelW - kOfflineButtonW - 14,
             offlineY + (kOfflineH - kOfflineButtonH) / 2);
  library.add(std::move(info));
}

}  // namespace artwork
