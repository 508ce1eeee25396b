/*
 * Draws small hand-built stages into images and reads back pixels, to pin down how placement,
 * opacity, clipping, text, pictures and films come out. The fixture's draw() paints its stage over
 * white, so the expected colours are blends with white. Tests share the fixture's plain painter,
 * while the film tests build their own with a callback that hands out a frame for a stream number.
 * Beyond painting, the tests check a region rendered to raw RGBA bytes and the fingerprint, a
 * number that must tell whether the picture has changed.
 */
#include "host_qt/tree_painter.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <functional>

#include "host_qt/font_book.h"
#include "host_qt/qt_test_support.h"
#include "platform/film_view.h"
#include "platform/picture.h"
#include "platform/shape.h"
#include "platform/text_field.h"
#include "support/sim_fixture.h"

namespace {

using namespace platform;
using wk::qt::TreePainter;

class TreePainterTest : public wktest::SimFixture {
 protected:
  // Qt needs its application object before it can work with fonts, so it is made before anything
  // is drawn.
  void SetUp() override { wkqt::application(); }

  QImage draw(TreePainter& with, int w = 200, int h = 200) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // Starting from opaque white makes an untouched pixel read as exactly white and half-opaque
    // black as a middle grey.
    image.fill(Qt::white);
    QPainter p(&image);
    with.paint(p, stage());
    return image;
  }
  QImage draw(int w = 200, int h = 200) { return draw(painter, w, h); }
  // Counts dark pixels. QRect's right and bottom are the last pixels inside, hence <= in both
  // loops. Pale antialiased edges stay out with the limit of 160, but pure red, with a grey of
  // about 87, and pure green, about 127, count as ink.
  static int ink(const QImage& image, QRect area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        if (qGray(image.pixel(x, y)) < 160) ++n;
      }
    }
    return n;
  }
  // The field starts at the stage's origin, and callers move it afterwards through the returned
  // pointer.
  std::shared_ptr<TextField> addText(const std::string& s, double size, Rgb color = 0x000000, bool bold = false) {
    auto t = make<TextField>(s, TextFormat{"Roboto", size, color, bold});
    stage().addChild(t);
    return t;
  }

  TreePainter painter;
};

TEST_F(TreePainterTest, OpacityMultipliesDownTheTree) {
  struct Case {
    double containerAlpha, shapeAlpha, fillAlpha;
    int grey;
  };
  // The three opacities multiply, and black over white leaves 255 * (1 - product). So 0.5 * 0.5 *
  // 1 = 0.25 gives 191, and 0.5 alone gives 128.
  const Case cases[] = {
      {1, 1, 1, 0}, {1, 0.5, 1, 128}, {0.5, 0.5, 1, 191}, {1, 1, 0.5, 128}, {0.5, 1, 0.5, 191},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.grey);
    auto group = make<Container>("group");
    group->alpha = c.containerAlpha;
    auto rect = makeRect(10, 10, 50, 50, 0x000000, c.fillAlpha);
    rect->alpha = c.shapeAlpha;
    group->addChild(rect);
    stage().addChild(group);
    QImage image = draw();
    EXPECT_NEAR(qGray(image.pixel(30, 30)), c.grey, 2);
    EXPECT_EQ(qGray(image.pixel(70, 30)), 255);
    // Takes the group off again, or the next case would blend over this one's rectangle.
    group->discard();
  }
}

TEST_F(TreePainterTest, PlacementAndScaleComposeFromParentToChild) {
  auto outer = make<Container>("outer");
  outer->x = 20;
  outer->y = 10;
  outer->scaleX = 2;
  outer->scaleY = 3;
  auto inner = makeRect(5, 5, 10, 10, 0xFF0000);
  // This offset lies inside the outer container, so it is scaled as well and moves the rectangle
  // by 20 on the window, not 10.
  inner->x = 10;
  outer->addChild(inner);
  stage().addChild(outer);
  QImage image = draw();
  // x: 20 + 2 * (10 + 5) = 50 to 70; y: 10 + 3 * 5 = 25 to 55.
  EXPECT_TRUE(wkqt::near(wkqt::pixel(image, 51, 26), Qt::red));
  EXPECT_TRUE(wkqt::near(wkqt::pixel(image, 68, 53), Qt::red));
  EXPECT_TRUE(wkqt::near(wkqt::pixel(image, 48, 40), Qt::white));
  EXPECT_TRUE(wkqt::near(wkqt::pixel(image, 72, 40), Qt::white));
  EXPECT_TRUE(wkqt::near(wkqt::pixel(image, 60, 57), Qt::white));
}

TEST_F(TreePainterTest, ClipRectCutsOwnContentAndChildren) {
  auto clipped = make<Container>("clipped");
  clipped->x = 10;
  // The clip is in the container's own coordinates, so with x 10 it covers 10 to 60 on the window.
  // The child would reach to 110, which makes x 65 and y 55 points that the clip alone keeps
  // white.
  clipped->clipRect = Rect{0, 0, 50, 50};
  clipped->addChild(makeRect(0, 0, 100, 100, 0x0000FF));
  stage().addChild(clipped);
  stage().addChild(makeRect(120, 0, 20, 20, 0x00FF00));
  QImage image = draw();
  EXPECT_TRUE(wkqt::near(wkqt::pixel(image, 55, 25), Qt::blue));
  EXPECT_TRUE(wkqt::near(wkqt::pixel(image, 65, 25), Qt::white));
  EXPECT_TRUE(wkqt::near(wkqt::pixel(image, 30, 55), Qt::white));
  // The clip ends with its subtree: a later sibling is drawn.
  EXPECT_TRUE(wkqt::near(wkqt::pixel(image, 130, 10), Qt::green));
}

TEST_F(TreePainterTest, HiddenAndAllButTransparentObjectsDrawNothing) {
  auto hidden = makeRect(0, 0, 50, 50, 0x000000);
  hidden->visible = false;
  auto group = make<Container>("hiddenGroup");
  group->visible = false;
  // The child is itself visible; it must vanish because its parent is hidden.
  group->addChild(makeRect(60, 0, 50, 50, 0x000000));
  // The pointer lock: hit-testable, but never seen.
  auto lock = makeRect(0, 60, 200, 100, 0x000000, 0.001);
  stage().addChild(hidden);
  stage().addChild(group);
  stage().addChild(lock);
  QImage image = draw();
  EXPECT_EQ(ink(image, QRect(0, 0, 200, 200)), 0);
  // ink() would let a pale grey pass, so one pixel under the lock is compared exactly: an opacity
  // of 0.001 takes about a quarter of a step from 255, which rounds away.
  EXPECT_EQ(image.pixel(100, 100), qRgb(255, 255, 255));
}

TEST_F(TreePainterTest, OutlinesLinesPolygonsAndEllipses) {
  auto s = make<Shape>();
  s->rect(10, 10, 40, 40, std::nullopt, platform::stroke(0xFF0000, 2));
  s->line(60, 10, 60, 50, platform::stroke(0x0000FF, 3));
  s->polygon({{80, 10}, {120, 10}, {100, 50}}, platform::fill(0x00FF00));
  s->ellipse(160, 30, 20, 10, platform::fill(0x000000));
  stage().addChild(s);
  QImage image = draw();
  // Samples on thin strokes get a wider tolerance, since antialiasing may mix in the background.
  EXPECT_TRUE(wkqt::near(wkqt::pixel(image, 10, 30), Qt::red, 60));
  EXPECT_TRUE(wkqt::near(wkqt::pixel(image, 30, 30), Qt::white)) << "an outline does not fill";
  EXPECT_TRUE(wkqt::near(wkqt::pixel(image, 60, 30), Qt::blue, 60));
  EXPECT_TRUE(wkqt::near(wkqt::pixel(image, 100, 20), Qt::green));
  // At y 40 the triangle's left edge has come in to x 95, so x 85 is outside it though inside its
  // bounding box.
  EXPECT_TRUE(wkqt::near(wkqt::pixel(image, 85, 40), Qt::white)) << "outside the triangle";
  EXPECT_TRUE(wkqt::near(wkqt::pixel(image, 160, 30), Qt::black));
  // The ellipse is given by its centre and radii: from y 30 with a radius of 10 it ends at 40.
  EXPECT_TRUE(wkqt::near(wkqt::pixel(image, 160, 43), Qt::white)) << "outside the ellipse";
}

TEST_F(TreePainterTest, TextIsDrawnInItsColourAndWeight) {
  auto regular = addText("Wetterkurs", 24, 0xFF0000);
  regular->y = 10;
  auto bold = addText("Wetterkurs", 24, 0xFF0000, true);
  bold->y = 60;
  QImage image = draw();
  int regularInk = wkqt::count(image, QRect(0, 10, 200, 40), Qt::red, 60);
  int boldInk = wkqt::count(image, QRect(0, 60, 200, 40), Qt::red, 60);
  EXPECT_GT(regularInk, 60);
  // Same words, size and area, so the counts compare directly: bold must have over a quarter more
  // ink than regular.
  EXPECT_GT(boldInk, regularInk * 5 / 4) << "bold is drawn heavier";
}

TEST_F(TreePainterTest, TextIsPaintedAsWideAsTheHostMeasuresIt) {
  // The host's measurement, not the simulated one, lays this text out.
  for (double size : {13.0, 30.0}) {
    SCOPED_TRACE(size);
    TextFormat format{"Roboto", size, 0x000000, false};
    // The width comes from the font book and the drawing from the painter. If the two used
    // different fonts or sizes, laid-out text would not fit its place.
    double advance = wk::qt::FontBook::instance().measure(format, "HHHHHHHH").width;
    auto t = make<TextField>("HHHHHHHH", format);
    t->x = 10;
    stage().addChild(t);
    QImage image = draw(400, 100);
    int left = -1, right = -1;
    // Scans column by column: the first with ink sets left once, and right moves on to the last.
    for (int x = 0; x < 400; ++x) {
      if (ink(image, QRect(x, 0, 1, 100)) > 0) {
        if (left < 0) left = x;
        right = x;
      }
    }
    ASSERT_GE(left, 0);
    // Ink lies inside the advance, short of it by the side bearings only.
    EXPECT_NEAR(right - left + 1, advance, 0.12 * advance);
    // The text starts a gutter's width inside the field, which stands at x 10. One pixel is
    // allowed for antialiasing.
    EXPECT_GE(left, 10 + static_cast<int>(kTextGutter) - 1);
    t->discard();
  }
}

TEST_F(TreePainterTest, QuarterTurnedTextRunsDownwardsLeftOfItsOrigin) {
  auto t = addText("Wetter", 24);
  // With y pointing down, 90 degrees is a clockwise turn: the reading direction becomes downwards,
  // and the height of the line extends to the left of the origin.
  t->rotation = 90;
  t->x = 100;
  t->y = 20;
  QImage image = draw();
  Rect b = t->windowBounds();
  ASSERT_LT(b.x, 100);
  EXPECT_GT(ink(image, QRect(static_cast<int>(b.x), 20, static_cast<int>(b.width), static_cast<int>(b.height))), 50);
  // The area starts two pixels beyond the origin, to leave room for soft glyph edges.
  EXPECT_EQ(ink(image, QRect(102, 0, 98, 200)), 0) << "nothing right of the origin";
  EXPECT_EQ(ink(image, QRect(0, 0, 200, 18)), 0) << "nothing above it";
}

TEST_F(TreePainterTest, LinesOfAFixedBoxStackAndTheBoxCutsTheRest) {
  auto box = make<TextField>("Eins\nZwei\nDrei\nVier", TextFormat{"Roboto", 20, 0x000000, false},
                             TextField::Size::Fixed, 150, 60);
  stage().addChild(box);
  QImage image = draw();
  double lineH = box->lineHeight();
  // Two lines must fit and a third must cross the lower edge. Otherwise the last check would hold
  // without any cutting, or the second line would be cut as well.
  ASSERT_LT(2 * lineH, 60);
  ASSERT_GT(3 * lineH, 60);
  EXPECT_GT(ink(image, QRect(0, 0, 150, static_cast<int>(lineH))), 20);
  // Starts two pixels into the second line, so that what hangs down from the first is not taken
  // for it.
  EXPECT_GT(ink(image, QRect(0, static_cast<int>(lineH) + 2, 150, static_cast<int>(lineH) - 2)), 20);
  EXPECT_EQ(ink(image, QRect(0, 61, 200, 139)), 0) << "lines below the box are cut";
}

TEST_F(TreePainterTest, PicturesAreDrawnWithTheirOwnPixelsAndScale) {
  // Two columns of red and two of blue, written as RGBA bytes.
  auto img = std::make_shared<Image>(4, 2);
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 2; ++y) {
      std::uint8_t* p = img->pixel(x, y);
      p[0] = x < 2 ? 255 : 0;
      p[1] = 0;
      p[2] = x < 2 ? 0 : 255;
      p[3] = 255;
    }
  }
  auto picture = make<Picture>(img);
  picture->x = 20;
  picture->y = 20;
  picture->scaleX = 10;
  picture->scaleY = 10;
  stage().addChild(picture);
  QImage image = draw();
  // Ten times enlarged, the picture covers x 20 to 60 and y 20 to 40. The samples sit in the
  // middle of the outer columns, away from the blending that smooth scaling would bring where red
  // meets blue.
  EXPECT_TRUE(wkqt::near(wkqt::pixel(image, 25, 30), Qt::red, 20));
  EXPECT_TRUE(wkqt::near(wkqt::pixel(image, 55, 30), Qt::blue, 20));
  EXPECT_TRUE(wkqt::near(wkqt::pixel(image, 30, 45), Qt::white));
}

TEST_F(TreePainterTest, FilmViewsShowTheStreamsLatestPictureFittedToTheView) {
  QImage frame(16, 9, QImage::Format_RGB32);
  frame.fill(Qt::green);
  bool hasPicture = false;
  // hasPicture is captured by reference, so the same painter goes from an empty frame to a real
  // one between the two drawings. Only stream 7, the view's own, gets a picture.
  TreePainter films([&](int stream) {
    return stream == 7 && hasPicture ? TreePainter::FilmFrame{&frame, 1} : TreePainter::FilmFrame{};
  });
  auto view = make<FilmView>(7, 160, 90);
  view->x = 10;
  view->y = 10;
  stage().addChild(view);
  // Green counts as ink here, and so would black, so this also rules out a black box in place of
  // the missing picture.
  EXPECT_EQ(ink(draw(films), QRect(0, 0, 200, 200)), 0) << "a stream without a picture shows nothing";
  hasPicture = true;
  QImage image = draw(films);
  // 16 x 9 fills 160 x 90 exactly, with no bars: the view spans x 10 to 170 and y 10 to 100, and
  // the samples lie two pixels inside opposite corners.
  EXPECT_TRUE(wkqt::near(wkqt::pixel(image, 12, 12), Qt::green));
  EXPECT_TRUE(wkqt::near(wkqt::pixel(image, 168, 98), Qt::green));
  EXPECT_TRUE(wkqt::near(wkqt::pixel(image, 172, 50), Qt::white));
}

// A 4:3 film in the film page's 1024 x 672 and a wide one in a gallery
// slot: at their own proportions, centred, the rest of the view black.
TEST_F(TreePainterTest, AFilmOfOtherProportionsIsLetterboxedInItsView) {
  struct Case {
    QSize film;
    QSize view;
    QRect picture;  // where the film must stand in the view
  };
  // The smaller ratio sets the scale. For 320 x 240 in 1024 x 672 it is 2.8 and not 3.2, so the
  // film is 896 wide with (1024 - 896) / 2 = 64 beside it. For 160 x 90 in 300 x 225 it is 1.875,
  // so the film is 168.75 high, starts at 28.125 and is rounded to whole pixels. The last case
  // fits without bars.
  const Case cases[] = {
      {{320, 240}, {1024, 672}, {64, 0, 896, 672}},
      {{160, 90}, {300, 225}, {0, 28, 300, 169}},
      {{300, 225}, {300, 225}, {0, 0, 300, 225}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.film.width());
    QImage frame(c.film, QImage::Format_RGB32);
    frame.fill(Qt::green);
    TreePainter films([&](int) { return TreePainter::FilmFrame{&frame, 1}; });
    auto view = make<FilmView>(1, c.view.width(), c.view.height());
    // Moves the view off the stage's origin, so a film placed relative to the window and not to
    // its view would be noticed.
    view->y = 50;
    stage().addChild(view);
    QImage image = draw(films, 1100, 800);
    QRect at = c.picture.translated(0, 50);
    for (QPoint p : {at.topLeft(), at.bottomRight(), at.center()}) {
      EXPECT_TRUE(wkqt::near(wkqt::pixel(image, p.x(), p.y()), Qt::green, 20)) << p.x() << "," << p.y();
    }
    if (at.left() > 1) {
      EXPECT_TRUE(wkqt::near(wkqt::pixel(image, at.left() - 2, at.center().y()), Qt::black)) << "a bar beside";
    }
    // The view begins at y 50, so a top beyond 51 means there is a bar above the film. In the
    // second case the film begins at 78 and the bar is sampled at 76.
    if (at.top() > 51) {
      EXPECT_TRUE(wkqt::near(wkqt::pixel(image, at.center().x(), at.top() - 2), Qt::black)) << "a bar above";
    }
    EXPECT_TRUE(wkqt::near(wkqt::pixel(image, c.view.width() + 2, 60), Qt::white)) << "nothing beyond the view";
    // Clears the stage for the next case, whose film is owned by another painter's callback.
    stage().removeChild(view.get());
  }
}

TEST_F(TreePainterTest, ARenderedRegionIsTransparentWhereNothingIsAndNotPremultiplied) {
  auto source = make<Container>("source");
  source->x = 500;  // the source's own placement does not count
  source->scaleX = 3;
  source->addChild(makeRect(10, 20, 30, 30, 0xFF0000, 0.5));
  stage().addChild(source);
  // The region is in the source's own coordinates, and its corner becomes pixel (0, 0). Pixel (5,
  // 5) is then the source's (15, 25), inside the rectangle, and (35, 35) is (45, 55), beyond its
  // 30 x 30.
  Image shot = painter.renderImage(*source, Rect{10, 20, 40, 40});
  ASSERT_EQ(shot.width, 40);
  ASSERT_EQ(shot.height, 40);
  const std::uint8_t* inside = shot.pixel(5, 5);
  // Red stays at full strength and the half opacity is in the alpha byte alone. Premultiplied
  // bytes would have about 128 here.
  EXPECT_NEAR(inside[0], 255, 2);
  EXPECT_EQ(inside[1], 0);
  EXPECT_NEAR(inside[3], 128, 2);
  const std::uint8_t* outside = shot.pixel(35, 35);
  EXPECT_EQ(outside[3], 0);
}

TEST_F(TreePainterTest, TheFingerprintChangesExactlyWhenThePictureWould) {
  auto group = make<Container>("group");
  auto rect = makeRect(0, 0, 10, 10, 0x000000);
  auto text = make<TextField>("a", TextFormat{});
  group->addChild(rect);
  group->addChild(text);
  stage().addChild(group);
  auto hidden = make<Container>("hidden");
  hidden->visible = false;
  auto inHidden = makeRect(0, 0, 5, 5, 0x000000);
  hidden->addChild(inHidden);
  stage().addChild(hidden);

  std::uint64_t base = painter.fingerprint(stage());
  EXPECT_EQ(painter.fingerprint(stage()), base) << "stable while nothing changes";

  // Each entry makes one change when on is true and takes back exactly that when false, so the
  // entries do not depend on their order.
  const std::pair<const char*, std::function<void(bool)>> changes[] = {
      {"x", [&](bool on) { rect->x = on ? 1 : 0; }},
      {"scale", [&](bool on) { group->scaleY = on ? 2 : 1; }},
      {"alpha", [&](bool on) { group->alpha = on ? 0.5 : 1; }},
      {"visible", [&](bool on) { rect->visible = !on; }},
      {"text", [&](bool on) { text->setText(on ? "b" : "a"); }},
      {"colour", [&](bool on) { text->setColor(on ? 0xFF0000 : 0x000000); }},
      {"drawing",
       [&](bool on) {
         // The drawing is rebuilt from nothing both times. Returning to the base value shows that
         // the fingerprint follows what is drawn, not how often it was drawn anew.
         rect->clear();
         rect->rect(0, 0, on ? 11 : 10, 10, platform::fill(0x000000));
       }},
      {"child order", [&](bool on) { group->setChildIndex(text.get(), on ? 0 : 1); }},
      {"clip", [&](bool on) { group->clipRect = on ? std::optional<Rect>(Rect{0, 0, 5, 5}) : std::nullopt; }},
  };
  for (const auto& [what, apply] : changes) {
    SCOPED_TRACE(what);
    apply(true);
    EXPECT_NE(painter.fingerprint(stage()), base);
    apply(false);
    // Back at the old state the old number must return, so the fingerprint cannot be a mere count
    // of changes.
    EXPECT_EQ(painter.fingerprint(stage()), base);
  }
  // The rectangle is itself visible, but its parent is not, so moving it must not cause a repaint.
  inHidden->x = 50;
  EXPECT_EQ(painter.fingerprint(stage()), base) << "what cannot be seen does not count";
}

TEST_F(TreePainterTest, AFilmsNewPictureChangesTheFingerprint) {
  std::uint64_t serial = 1;
  QImage frame(4, 4, QImage::Format_RGB32);
  // The frame's image stays the same object and only the serial, read by reference at each call,
  // goes up. A film source must therefore raise the serial with a new picture, or the change goes
  // unnoticed.
  TreePainter films([&](int) { return TreePainter::FilmFrame{&frame, serial}; });
  stage().addChild(make<FilmView>(1, 40, 30));
  std::uint64_t before = films.fingerprint(stage());
  ++serial;
  EXPECT_NE(films.fingerprint(stage()), before);
}

}  // namespace
