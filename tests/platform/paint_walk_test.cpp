/*
 * The tests paint a small stage through PaintWalk onto a canvas that draws nothing and writes each
 * call down as text, then compare the lines. Every drawing line carries the transform and opacity
 * last set, so one comparison covers the order of calls, the placement and the inherited opacity.
 * The last test checks the fingerprint instead: it must change when the picture would, and return
 * to its former value when the stage does.
 */
#include "platform/paint_walk.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/film_view.h"
#include "platform/picture.h"
#include "platform/shape.h"
#include "platform/text_field.h"
#include "support/sim_fixture.h"

namespace {

using namespace platform;

// Writes down every call with the transform and opacity it applies under,
// one line a call.
class RecordingCanvas : public Canvas {
 public:
  std::vector<std::string> calls;
  int depth = 0;

  void save() override {
    ++depth;
    calls.push_back("save");
  }
  void restore() override {
    --depth;
    calls.push_back("restore");
  }
  // Replaces the transform instead of multiplying it, and restore() does not bring the old one
  // back. The walk must therefore set the full transform again for whatever it draws after a
  // restore.
  void setTransform(const Affine& m) override { at_ = m; }
  void setOpacity(double opacity) override { opacity_ = opacity; }
  void clipRect(const Rect& r) override { note("clip", r.x, r.y, r.width, r.height); }
  void fillRect(const Rect& r, const Shape::Fill&) override { note("fill", r.x, r.y, r.width, r.height); }
  void strokeRect(const Rect& r, const Shape::Stroke&) override { note("frame", r.x, r.y, r.width, r.height); }
  void line(Point a, Point b, const Shape::Stroke&) override { note("line", a.x, a.y, b.x, b.y); }
  void polygon(const std::vector<Point>& pts, const Shape::Fill*, const Shape::Stroke*) override {
    note("polygon", static_cast<double>(pts.size()), 0, 0, 0);
  }
  void ellipse(Point c, double rx, double ry, const Shape::Fill*, const Shape::Stroke*) override {
    note("ellipse", c.x, c.y, rx, ry);
  }
  // Every character 10 wide at size 10.
  double textWidth(const TextFormat& f, const std::string& line) override {
    return static_cast<double>(line.size()) * f.size;
  }
  void textLine(const TextFormat&, double x, double y, const std::string& line) override {
    note("text " + line, x, y, 0, 0);
  }
  void picture(const ImagePtr& image) override { note("picture", image->width, image->height, 0, 0); }
  void film(int stream, double w, double h) override { note("film", stream, w, h, 0); }

 private:
  void note(const std::string& what, double a, double b, double c, double d) {
    std::ostringstream s;
    // Tiny errors are not hidden: a cosine of 6e-17 would print as such, so the turned text below
    // needs an exact 0 in its matrix.
    s << what << " " << a << " " << b << " " << c << " " << d << " @" << at_.m11 << "," << at_.m12 << ","
      << at_.m21 << "," << at_.m22 << "," << at_.dx << "," << at_.dy << " a" << opacity_;
    calls.push_back(s.str());
  }
  Affine at_;
  double opacity_ = 1;
};

class PaintWalkTest : public wktest::SimFixture {
 protected:
  std::vector<std::string> paint() {
    RecordingCanvas canvas;
    // The view doubles everything, so an object without a scale of its own is drawn at @2,0,0,2.
    walk.paint(canvas, stage(), Affine::placement(0, 0, 2, 2));
    EXPECT_EQ(canvas.depth, 0) << "every save is restored";
    return canvas.calls;
  }
  PaintWalk walk;
};

TEST_F(PaintWalkTest, DrawsInStackingOrderWithPlacementOpacityAndClip) {
  auto group = make<Container>("group");
  group->x = 10;
  group->y = 5;
  // With the view's 2 the group's horizontal scale becomes 6 and the vertical stays 2; its
  // position 10,5 becomes 20,10. That is the @6,0,0,2,20,10 expected below.
  group->scaleX = 3;
  group->alpha = 0.5;
  // In the group's own coordinates. Its line shows a1 although the group's alpha is 0.5, because
  // no opacity has been set on the canvas by then.
  group->clipRect = Rect{0, 0, 20, 20};
  auto shape = make<Shape>();
  shape->rect(1, 2, 3, 4, fill(0xFF0000), stroke(0)).line(0, 0, 5, 5, stroke(0));
  // Multiplies with the group's alpha: 0.5 times 0.5 gives the a0.25 below.
  shape->alpha = 0.5;
  group->addChild(shape);
  auto hidden = makeRect(0, 0, 9, 9, 0);
  hidden->visible = false;
  group->addChild(hidden);
  auto faint = makeRect(0, 0, 8, 8, 0);
  // Not hidden, but too faint to matter: it must leave no call at all, just like the invisible one
  // before it.
  faint->alpha = 0.001;
  group->addChild(faint);
  stage().addChild(group);
  auto image = std::make_shared<Image>(4, 3);
  stage().addChild(std::make_shared<Picture>(image));
  stage().addChild(make<FilmView>(7, 160, 120));

  const std::vector<std::string> expected = {
      "save",
      "clip 0 0 20 20 @6,0,0,2,20,10 a1",
      "fill 1 2 3 4 @6,0,0,2,20,10 a0.25",
      "frame 1 2 3 4 @6,0,0,2,20,10 a0.25",
      "line 0 0 5 5 @6,0,0,2,20,10 a0.25",
      "restore",
      "picture 4 3 0 0 @2,0,0,2,0,0 a1",
      "film 7 160 120 0 @2,0,0,2,0,0 a1",
  };
  EXPECT_EQ(paint(), expected);
}

TEST_F(PaintWalkTest, TextIsPlacedCentredTurnedAndCutOnlyWhenItOverflows) {
  struct Case {
    const char* what;
    std::string text;
    // Size before turning. Two characters are 20 wide, so centring puts them at (100 - 20) / 2 =
    // 40, or at 10 in a box of 40. Left-aligned text starts at 2. Fourteen characters take 140,
    // more than 100, and so bring the clip.
    double boxW, boxH, rotation;
    bool centre;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"fits, left", "ab", 100, 40, 0, false, {"text ab 2 2 0 0 @2,0,0,2,0,0 a1"}},
      {"fits, centred", "ab", 100, 40, 0, true, {"text ab 40 2 0 0 @2,0,0,2,0,0 a1"}},
      {"too wide: cut to the box",
       "abcdefghijklmn",
       100,
       40,
       0,
       false,
       {"save", "clip 0 0 100 40 @2,0,0,2,0,0 a1", "text abcdefghijklmn 2 2 0 0 @2,0,0,2,0,0 a1", "restore"}},
      {"turned", "ab", 40, 100, 90, true, {"text ab 10 2 0 0 @0,2,-2,0,0,0 a1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto field = make<TextField>(c.text, TextFormat{"Roboto", 10}, TextField::Size::Fixed, c.boxW, c.boxH);
    field->rotation = c.rotation;
    field->align = c.centre ? TextField::Align::Center : TextField::Align::Left;
    stage().addChild(field);
    EXPECT_EQ(paint(), c.expected);
    // Otherwise the next case would paint this field as well.
    field->discard();
  }
}

TEST_F(PaintWalkTest, FingerprintFollowsWhatIsDrawnAndTheFilmsPictures) {
  auto rect = makeRect(0, 0, 10, 10, 0x112233);
  stage().addChild(rect);
  stage().addChild(make<FilmView>(3, 10, 10));
  std::uint64_t serial = 1;
  // Reads `serial` by reference, so raising it stands for a new picture in stream 3 without
  // touching the stage.
  auto films = [&](int stream) { return stream == 3 ? serial : 0; };
  const std::uint64_t first = walk.fingerprint(stage(), films);
  EXPECT_EQ(walk.fingerprint(stage(), films), first);
  ++serial;
  const std::uint64_t newFrame = walk.fingerprint(stage(), films);
  EXPECT_NE(newFrame, first);
  rect->x = 1;
  EXPECT_NE(walk.fingerprint(stage(), films), newFrame);
  rect->x = 0;
  // Moving the rectangle back gives the earlier value again: the fingerprint depends on the
  // present state, not on how many changes led to it.
  EXPECT_EQ(walk.fingerprint(stage(), films), newFrame);
  rect->visible = false;
  EXPECT_NE(walk.fingerprint(stage(), films), newFrame);
}

}  // namespace
