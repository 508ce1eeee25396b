// The chapter menu's buttons: one symbol per index group ("MenuButton_2",
// "MenuButton_21"), titled with the group's label, with three frames: at
// rest, selected, and done (frame 3, marked "✓ erledigt").
#include "artwork/art_helpers.h"
#include "artwork/artwork.h"
#include "platform/library.h"

namespace artwork {

using namespace platform;

namespace {

// The mark around the open chapter in menu_art.cpp is drawn 328 by 64 and set 4 up and to the
// left, which leaves a rim of 4 around a button of 320 by 56. A change of this width or of the
// height below needs the same change there.
constexpr double kChapterW = 320;
// The sub-menu's plate in menu_art.cpp is 580 wide and begins 10 to the left of the buttons, so
// this width leaves a margin of 10 on both sides.
constexpr double kThemeW = 560;
// The menu sets its buttons 66 apart, so this height leaves a gap of 10 between two of them.
constexpr double kButtonH = 56;
constexpr Rgb kDone = 0x2E7D32;
constexpr Rgb kDonePlate = 0xE6F4E4;
constexpr Rgb kWhite = 0xFFFFFF;

// The values double as the frame numbers of the button's clip, so they must start at 1 and have no
// gaps.
enum class Look { Rest = 1, Selected = 2, Done = 3 };

// A wrapped title, centred in the button's height.
std::shared_ptr<TextField> title(const std::string& s, double size, Rgb color, double w) {
  // The text is first set in a field as high as the button, because its real height is known only
  // after it has been wrapped to the width.
  auto t = box(s, size, color, w, kButtonH, true);
  // The field needs the gutter above and below the text, hence twice.
  double h = t->textHeight() + 2 * kTextGutter;
  t->setFixedSize(w, h);
  // A field 24 high lands at y 16. A title too tall for the button gets a negative y, as a height
  // of 60 gives -2, and so sticks out equally at top and bottom.
  t->y = (kButtonH - h) / 2;
  return t;
}

// Draws one look of a button from back to front: plate, then disc or bar, then title, then the
// done mark. An empty number is what makes it a theme button.
DisplayPtr face(const std::string& number, const std::string& label, double w, Look look) {
  auto c = std::make_shared<Container>();
  const bool selected = look == Look::Selected;
  const bool done = look == Look::Done;
  auto plate = std::make_shared<Shape>();
  // The selected look has the dark plate, which is why the ink, the disc and the bar turn white
  // with it and the number in the disc takes the plate's colour.
  Rgb plateColor = selected ? kAccent : done ? kDonePlate : kWhite;
  // Done is shown by a thicker green outline as well as by the pale plate, so it does not rest on
  // the fill alone.
  plate->rect(0, 0, w, kButtonH, fill(plateColor), stroke(done ? kDone : kAccent, done ? 2 : 1));
  c->addChild(plate);

  const Rgb ink = selected ? kWhite : kInk;
  // Room kept free at the right for the done mark. It is taken off in every look, not just in the
  // done one, so that the title wraps the same way in all three frames and does not jump between
  // them.
  const double markW = number.empty() ? 90 : 80;
  double textX = 20;
  if (!number.empty()) {
    // Chapters carry their number in a disc.
    auto disc = std::make_shared<Shape>();
    // The disc covers x 10 to 46, which leaves 8 before the title at 54.
    disc->ellipse(28, kButtonH / 2, 18, 18, fill(selected ? kWhite : done ? kDone : kAccent));
    c->addChild(disc);
    auto n = text(number, 18, selected ? kAccent : kWhite, true);
    // Centred by the measured width, so the digit sits in the middle of the disc whatever the font
    // gives: 12 wide puts it at x 22.
    n->x = 28 - n->width() / 2;
    n->y = kButtonH / 2 - n->height() / 2;
    c->addChild(n);
    textX = 54;
  } else {
    auto bar = std::make_shared<Shape>();
    // A theme has no number; a bar of 6 along the left edge takes the disc's place and shows the
    // state by its colour. The title keeps its start at x 20.
    bar->rect(0, 0, 6, kButtonH, fill(done ? kDone : selected ? kWhite : kAccent));
    c->addChild(bar);
  }
  // The title is made, moved and handed over in one expression. The lambda is called on the spot,
  // so its references to the local values cannot outlive them.
  c->addChild([&] {
    // What is left between the title's start and the mark's room: 320 - 54 - 80 = 186 for a
    // chapter, 560 - 20 - 90 = 450 for a theme.
    auto t = title(label, number.empty() ? 16 : 14, ink, w - textX - markW);
    t->x = textX;
    return t;
  }());
  if (done) {
    // The no-break space keeps the tick and the word together on one line.
    auto mark = text("\u2713\u00a0erledigt", 12, kDone, true);
    // Set from the right edge by its measured width, with 8 to spare. To stay clear of the title
    // it may be at most 72 wide on a chapter and 82 on a theme, which is the kept room less those
    // 8.
    mark->x = w - mark->width() - 8;
    mark->y = (kButtonH - mark->height()) / 2;
    c->addChild(mark);
  }
  return c;
}

// The length of the target tells the two kinds apart: one character, as "2", is a chapter,
// anything longer, as "21", a theme. That choice settles the width and whether a number is shown.
ClipData button(const std::string& target, const std::string& label) {
  const bool chapter = target.size() == 1;
  const double w = chapter ? kChapterW : kThemeW;
  // Empty for a theme, which is the sign for face to draw the bar instead of the disc.
  const std::string number = chapter ? target : "";
  ClipData d("MenuButton_" + target, 3);
  // Each look gets a frame of its own with a stop on it, so the button stays in a look until it is
  // sent to another frame.
  for (Look look : {Look::Rest, Look::Selected, Look::Done}) {
    int frame = static_cast<int>(look);
    d.stopAt(frame);
    // The builder copies the texts and the width, so it can draw the face without the arguments of
    // this function.
    d.draw("face", frame, frame, [=] { return face(number, label, w, look); });
  }
  return d;
}

}  // namespace

void registerMenuButtons(Library& library) {
  // The lazy builders below keep a reference to their row instead of a copy. The rows that
  // courseRows() gives must therefore stay where they are for as long as a button may still have
  // to be built.
  for (const auto& row : courseRows()) {
    // Rows of other types get no button. The menu places "MenuButton_1" to "MenuButton_8" and the
    // themes of its sub-menus by name, so each of those needs a group row with that target.
    if (row.type == "group")
      library.addLazy("MenuButton_" + row.target, [&row] { return button(row.target, row.label); });
  }
}

}  // namespace artwork
