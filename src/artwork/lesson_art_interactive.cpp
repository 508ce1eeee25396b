// The lesson pages that take input of their own: the cloud-type explorers,
// the hub of the weather situations, the summaries' sub-menus and the two
// pages with a web link.
#include "artwork/art_helpers.h"
#include "artwork/artwork.h"
#include "artwork/lesson_art_kit.h"
#include "artwork/lesson_art_parts.h"
#include "artwork/page_parts.h"
#include "platform/library.h"

namespace artwork::lesson {

using namespace platform;

namespace {

// One row per cloud type, feeding the picture clip below. The abbreviation does triple duty: it
// picks the drawing, becomes the frame's label and opens the caption, so it has to match the names
// the explorers give their hot spots. Width and height are the size of the drawing, while the
// height text is only printed.
struct CloudType {
  const char* abbr;
  const char* name;
  const char* height;
  double w;
  double h;
};
// Row order fixes the frames: row i lands on frame 2 + i, so Cb is on 2 and Ci on 11. Sizes have
// to fit the 420 x 320 sky with the cloud's foot at y 290; the tallest, Cb at 240, starts at y 50.
const CloudType kTypes[] = {
    // Heights of the bases in the mid-latitudes; Cb reaches up to the
    // tropopause.
    {"Cb", "Gewitterwolke", "Basis unter 2\u00a0km, Gipfel bis 12\u00a0km", 180, 240},
    {"Cu", "Haufenwolke", "0,5 bis 2\u00a0km", 200, 130},
    {"Ac", "Grobe Sch\u00e4fchenwolke", "2 bis 7\u00a0km", 260, 90},
    {"Sc", "Haufenschichtwolke", "0,5 bis 2\u00a0km", 300, 90},
    {"Ns", "Regenschichtwolke", "1 bis 5\u00a0km", 320, 130},
    {"St", "Hochnebel", "bis 0,5\u00a0km", 320, 60},
    {"As", "Mittelhohe Schichtwolke", "2 bis 7\u00a0km", 320, 70},
    {"Cs", "Schleierwolke", "5 bis 13\u00a0km", 320, 50},
    {"Cc", "Feine Sch\u00e4fchenwolke", "5 bis 13\u00a0km", 240, 60},
    {"Ci", "Federwolke", "5 bis 13\u00a0km", 220, 50},
};

// Frame 1 holds the invitation to choose and each later frame one cloud, which makes 11 frames for
// ten types. The count comes from the table, so a new row brings its own frame, label and stop.
void registerCloudPictures(Library& library) {
  // One picture per cloud type, labelled with its abbreviation.
  addClip(library, "Wolkenbilder", 1 + static_cast<int>(std::size(kTypes)), [](ClipData& pics) {
    show(pics, "sky", panelArt(420, 320, 0xCFE3F5, ""), 1, pics.frames, {0, 0});
    show(pics, "hint", boxArt("W\u00e4hle eine Wolke, um sie zu sehen.", 18, kInk, 380, 60), 1, 1, {20, 130});
    pics.stopAt(1);
    for (std::size_t i = 0; i < std::size(kTypes); ++i) {
      const auto& t = kTypes[i];
      int frame = 2 + static_cast<int>(i);
      pics.label(t.abbr, frame);
      // Every frame is a stop, so the clip rests on the chosen picture instead of running on into
      // the next type.
      pics.stopAt(frame);
      // Centred on x 210, the middle of the sky, and standing on y 290 whatever its size: St at
      // 320 x 60 goes to {50, 230}.
      show(pics, "cloud", genusArt(t.abbr, t.w, t.h), frame, frame, {210 - t.w / 2, 290 - t.h});
      show(pics, "name", labelArt(std::string(t.abbr) + " \u2013 " + t.name, 20, kInk, true), frame, frame, {0, 332});
      show(pics, "height", labelArt(std::string("H\u00f6he: ") + t.height, 15, kGrey), frame, frame, {0, 362});
    }
  });
}

// Both explorers follow one pattern: hot spots or buttons named by bare abbreviation, next to a
// "Wolkenbilder" instance called "wolkentypen" whose frame labels are the same abbreviations.
// Renaming either side breaks that match.
void registerExplorers(Library& library) {
  // Hot spots over a drawing of the three storeys with their ten clouds.
  addClip(library, "4430_Wolkentypen", 1, [](ClipData& hot) {
    const char* levels[] = {"hoch", "mittelhoch", "tief"};
    // Each storey is 160 high at a pitch of 170, so they span y 130 to 290, 300 to 460 and 470 to
    // 630. The cloud positions below are absolute and have to move along with them.
    for (int i = 0; i < 3; ++i) {
      show(hot, "storey", panelArt(470, 160, i % 2 ? 0xEEF3F8 : 0xE4ECF4, ""), 1, 1, {40, 130.0 + 170 * i});
      show(hot, "storeyName", labelArt(levels[i], 13, kGrey, true), 1, 1, {46, 134.0 + 170 * i});
    }
    const struct {
      const char* abbr;
      double x;
      double y;
    } spots[] = {{"Cb", 410, 150}, {"Cu", 60, 500},  {"Ac", 90, 340},  {"Sc", 190, 515}, {"Ns", 240, 380},
                 {"St", 270, 575}, {"As", 240, 320}, {"Cs", 240, 170}, {"Cc", 90, 210},  {"Ci", 100, 150}};
    for (const auto& s : spots) {
      // The std::string makes this compare the text; two plain char pointers would compare
      // addresses.
      bool tall = std::string(s.abbr) == "Cb";
      double w = tall ? 90 : 120;
      // The thunder cloud reaches from the low storey to the high one.
      double h = tall ? 470 : 48;
      // The "drawn" prefix keeps the picture apart from the tappable panel, which carries the bare
      // abbreviation. Labels sit at mid-height, y 15 in a 48 high cloud, except for Ns, whose
      // white label sits near the top.
      show(hot, std::string("drawn") + s.abbr,
           group({{genusArt(s.abbr, w, h), {0, 0}},
                  {labelArt(s.abbr, 15, std::string(s.abbr) == "Ns" ? 0xFFFFFF : kInk, true),
                   {w / 2 - 10, std::string(s.abbr) == "Ns" ? 2 : h / 2 - 9}}}),
           1, 1,
           {s.x, s.y});
      // The tappable area over the drawn cloud; the explorer makes it all but
      // invisible.
      show(hot, s.abbr, panelArt(w, h, 0xFFFFFF, ""), 1, 1, {s.x, s.y});
    }
    hot.place("wolkentypen", "Wolkenbilder", 1, 1, 550, 150);
  });

  addClip(library, "6230_Wolkentypen", 1, [](ClipData& buttons) {
    // Eight of the ten types: St and Cc have no button here, though the shared picture clip still
    // has their frames. Each abbreviation must exist as a label there.
    const struct {
      const char* abbr;
      const char* name;
    } order[] = {{"Cb", "Cumulonimbus"}, {"Cu", "Cumulus"},     {"Ac", "Altocumulus"},  {"Sc", "Stratocumulus"},
                 {"Ns", "Nimbostratus"}, {"As", "Altostratus"}, {"Cs", "Cirrostratus"}, {"Ci", "Cirrus"}};
    show(buttons, "intro", labelArt("Die Wolken eines Tiefs", 16, kGrey, true), 1, 1, {60, 130});
    for (std::size_t i = 0; i < std::size(order); ++i) {
      show(buttons, order[i].abbr,
           buttonArt(360, 50, std::string(order[i].abbr) + " \u2013 " + order[i].name, kAccent, 17), 1, 1,
           {60, 160.0 + 60 * i});
    }
    buttons.place("wolkentypen", "Wolkenbilder", 1, 1, 550, 150);
  });

  // Each explorer sits in its page's animation, the page's first child, which
  // the app stage tells when the screen's scale changes.
  addClip(library, "4425", 30, [](ClipData& genera) {
    genera.stopAt(1);
    // The explorer spans all 30 frames, so it is on the page from the start and stays while the
    // narration's texts change.
    genera.place("explorer", "4430_Wolkentypen", 1, 30, 0, 0);
    steps(genera, {6, 11, 16, 21, 26},
          {"Es gibt zehn Wolkengattungen.", "Sie sind nach ihrer H\u00f6he geordnet.",
           "Und nach ihrer Form: Haufen oder Schicht.", "W\u00e4hle eine Wolke im Bild.",
           "Rechts erscheint sie mit ihrem Namen."});
  });
  addPagePart("4425", part("animation", "4425"));

  addClip(library, "6235", 10, [](ClipData& low) {
    low.stopAt(1);
    low.place("explorer", "6230_Wolkentypen", 1, 10, 0, 0);
    steps(low, {6}, {"W\u00e4hle eine Wolkengattung, um sie zu sehen."});
  });
  addPagePart("6235", part("animation", "6235"));
  // Page 6423 shows the same clip as 6235, so a change to it appears on both pages.
  addPagePart("6423", part("animation", "6235"));
}

// The mark under a page's button: frame 1 not yet seen, frame 2 seen.
void addSeenMark(Library& library, const std::string& symbol, double w, double h, double size) {
  // Both frames are stops, so the mark stays in whichever state it was sent to. Size values are
  // captured by copy, as each caller's mark has its own.
  addClip(library, symbol, 2, [w, h, size](ClipData& mark) {
    mark.stopAt(1);
    mark.stopAt(2);
    show(mark, "open", panelArt(w, h, 0xEEF1F4, "offen", size, kGrey), 1, 1, {0, 0});
    show(mark, "seen", panelArt(w, h, 0xD8EFD3, "\u2713 gesehen", size, 0x2E7D32), 2, 2, {0, 0});
  });
}

void registerHub(Library& library) {
  addSeenMark(library, "Hubmarke", 280, 30, 14);

  addClip(library, "WeatherHub", 1, [](ClipData& hub) {
    const struct {
      const char* code;
      const char* name;
    } situations[] = {{"6305", "Westlage"},
                      {"6310", "Hochdrucklage"},
                      {"6315", "Tief \u00fcber Mitteleuropa"},
                      {"6320", "Nordwestlage"},
                      {"6325", "S\u00fcdlage mit F\u00f6hn"},
                      {"6330", "Ostlage"}};
    // Three to a row, with i / 3 as an integer division on purpose: i = 4 gives column 1 and row
    // 1, so x 370 and y 390.
    for (int i = 0; i < 6; ++i) {
      double x = 60 + 310.0 * (i % 3);
      double y = 190 + 200.0 * (i / 3);
      show(hub, std::string("_") + situations[i].code, buttonArt(280, 70, situations[i].name, kAccent, 18), 1, 1,
           {x, y});
      // Button and mark share the page code in their names, "_6305" and "state_6305", which ties
      // the two together. The mark starts 10 below the 70 high button and has its width of 280.
      hub.place(std::string("state_") + situations[i].code, "Hubmarke", 1, 1, x, y + 80);
    }
    show(hub, "intro", labelArt("W\u00e4hle eine Wetterlage.", 17, kInk, true), 1, 1, {60, 140});
  });

  addClip(library, "6300", 40, [](ClipData& page) {
    page.stopAt(1);
    page.place("action", "WeatherHub", 1, 40, 0, 0);
    steps(page, {6, 11, 16, 21, 26, 31, 36},
          {"Die Wetterlage beschreibt das Wetter \u00fcber einem gro\u00dfen Gebiet.",
           "Sie h\u00e4ngt von der Lage der Hochs und Tiefs ab.", "Sechs Wetterlagen sind bei uns h\u00e4ufig.",
           "Jede bringt ihr eigenes Wetter.", "W\u00e4hle eine Wetterlage.", "Sieh dir alle sechs an.",
           "Erst dann erscheint \u201EWeiter\u201C, und es geht zu den \u00dcbungen."});
  });
  addPagePart("6300", part("animation", "6300"));
}

// A summary's overview page lists its add-on pages below its text, two to
// a row, each with its mark, as the hub lists its weather situations. The
// mark stands beside its button, so that a screen reader reads the two
// together. The titles are the rows' own; add-ons the index keeps hidden
// are left out.
void registerSubMenus(Library& library) {
  addSeenMark(library, "Untermarke", 110, 36, 13);
  for (const char* code : {"2300", "3300", "4500", "5300", "6400"}) {
    // The theme is the code's first two characters, "23" for "2300". The capture owns its string,
    // so it does not depend on the loop variable.
    addClip(library, std::string("SubMenu_") + code, 1, [theme = std::string(code, 2)](ClipData& menu) {
      show(menu, "intro", labelArt("W\u00e4hle ein Thema, um mehr dar\u00fcber zu erfahren.", 16, kInk, true), 1, 1,
           {48, 316});
      // Counts only the rows that are shown, so skipped ones leave no gap in the grid.
      int i = 0;
      for (const auto& row : courseRows()) {
        // Keeps active add-ons whose target starts with the theme. A target shorter than two
        // characters simply fails to match.
        if (row.type != "addon" || !row.active || row.target.compare(0, 2, theme) != 0) continue;
        double x = 48 + 472.0 * (i % 2);
        // The fourth add-on, i = 3, goes to x 520 and y 394.
        double y = 348 + 46.0 * (i / 2);
        // Drops the spaces in front of the index's label.
        std::string title = row.label.substr(row.label.find_first_not_of(' '));
        show(menu, "_" + row.target, buttonArt(340, 36, title, kAccent, 15), 1, 1, {x, y});
        // The mark begins 8 past the 340 wide button and, at 110 wide, ends 14 short of the next
        // column.
        menu.place("state_" + row.target, "Untermarke", 1, 1, x + 348, y);
        ++i;
      }
    });
    addPagePart(code, part("subMenu", std::string("SubMenu_") + code));
  }
}

void registerLinks(Library& library) {
  addClip(library, "7105", 70, [](ClipData& legend) {
    // Frames and texts pair up by position, twelve of each, so an entry has to be added to both
    // lists.
    listSteps(
        legend, {6, 11, 16, 21, 26, 31, 36, 41, 46, 51, 56, 61},
        {"H \u2013 Hochdruckgebiet", "T \u2013 Tiefdruckgebiet", "Isobaren: Linien gleichen Luftdrucks",
         "Rote Linie mit Halbkreisen: Warmfront", "Blaue Linie mit Dreiecken: Kaltfront", "Violette Linie: Okklusion",
         "Punkte: Regen", "Sternchen: Schnee", "Blitz: Gewitter", "Waagrechte Striche: Nebel",
         "Pfeil mit Fiedern: Windrichtung und -st\u00e4rke", "Gef\u00fcllter Kreis: Bew\u00f6lkung"},
        60, 140, 40, 6, 460);
    // Frame 66 keeps the spacing of five frames after the last entry at 61, so the button appears
    // only once the whole legend has had its turn.
    legend.label("_13", 66);
    show(legend, "_7105", buttonArt(420, 50, "Legende der Wetterkarte im Browser \u00f6ffnen", kAccent, 17), 66, 70,
         {300, 600});
  });
  addPagePart("7105", part("animation", "7105"));

  addClip(library, "7210", 10, [](ClipData& check) {
    const char* items[] = {"Wie ist das Wetter jetzt?",          "Wo liegen Hochs und Tiefs?",
                           "Welche Fronten ziehen heran?",       "Woher weht der Wind?",
                           "Wie entwickelt sich der Luftdruck?", "Was zeigen die Wolken?"};
    for (int i = 0; i < 6; ++i) {
      // All six rows share the name "item", so a single row cannot be told apart by name.
      show(check, "item",
           group({{labelArt("\u2610", 18, kAccent, true), {0, 0}}, {labelArt(items[i], 17, kInk), {30, 2}}}), 1, 10,
           {80, 150.0 + 50 * i});
    }
    // Unlike the legend's button, this one is there from the first frame.
    show(check, "_7210", buttonArt(420, 50, "Checkliste Wetter im Browser \u00f6ffnen", kAccent, 17), 1, 10,
         {300, 600});
  });
  addPagePart("7210", part("animation", "7210"));
}

}  // namespace

// The parts find each other by symbol name: the explorers place the "Wolkenbilder" clip that the
// first call registers.
void registerInteractiveArt(Library& library) {
  registerCloudPictures(library);
  registerExplorers(library);
  registerHub(library);
  registerSubMenus(library);
  registerLinks(library);
}

}  // namespace artwork::lesson
