// The painter on the real course: headless snaps checked pixel by pixel, and
// the page slide's picture of the old page.
#include <gtest/gtest.h>

#include <QImage>
#include <sstream>

#include "artwork/artwork.h"
#include "console/console.h"
#include "course_screen/course_screen.h"
#include "host_qt/qt_app.h"
#include "host_qt/qt_test_support.h"
#include "platform/picture.h"
#include "shell/navigation.h"
#include "support/course_fixture.h"

namespace {

using wkqt::near;
using wkqt::rgb;

// The plate colour of each bar button, and a point on its plate clear of
// its glyph and word.
struct Plate {
  // The name is the bar's lookup key, and the colour is written 0xRRGGBB.
  const char* name;
  unsigned colour;
  // Pixels right of and below the top left corner of the button's window bounds.
  int dx, dy;
};
const Plate kPlates[] = {
    {"navMENU", 0x3D6FA8, 5, 22}, {"navPREV", artwork::kAccent, 5, 22}, {"navREDO", 0x4F8A3C, 5, 22},
    {"navHALT", 0xB5452E, 5, 22}, {"navNEXT", artwork::kAccent, 5, 22}, {"navINFO", 0xFFFFFF, 8, 20},
};

// A test makes its own console, drives it by command lines and judges the picture it wrote to
// disk.
class SnapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wkqt::application();
    // Static storage keeps the argument array valid after SetUp returns, and the array form gives
    // the writable char* that argv needs.
    static char name[] = "wetterkurs";
    static char* argv[] = {name, nullptr};
    wk::qt::installSnapper(1, argv);
  }

  std::unique_ptr<wk::Console> console(int w = 1024, int h = 768) {
    wk::ConsoleOptions options;
    options.storageDir = dir.path() + "/store";
    options.contentDir = std::string(WK_SOURCE_DIR) + "/course";
    options.windowW = w;
    options.windowH = h;
    return std::make_unique<wk::Console>(options);
  }
  // An empty result from execute means success, and the command's output is dropped. A failing
  // ASSERT leaves only this helper, so the calling test still runs on.
  void run(wk::Console& c, const std::string& line) {
    std::ostringstream out;
    ASSERT_EQ(c.execute(line, out), "") << line;
  }
  // The picture takes the round trip through the PNG file, so what is checked is what a user of
  // the command gets. Each call overwrites the same file, and the returned image is a copy in
  // memory.
  QImage snap(wk::Console& c) {
    std::string file = dir.path() + "/shot.png";
    run(c, "snap " + file);
    return QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_ARGB32);
  }
  // Every button of the bar is at its place when shown and absent when not.
  void expectButtons(wk::Console& c, const QImage& shot) {
    auto& bar = *c.screen().navigation;
    for (const auto& plate : kPlates) {
      SCOPED_TRACE(plate.name);
      auto button = bar.button(plate.name);
      ASSERT_TRUE(button);
      platform::Rect b = button->windowBounds();
      // A hidden button needs real bounds too, because its place is sampled in both cases.
      ASSERT_FALSE(b.empty());
      QColor seen = shot.pixelColor(static_cast<int>(b.x) + plate.dx, static_cast<int>(b.y) + plate.dy);
      if (bar.isShown(plate.name)) {
        EXPECT_TRUE(near(seen, rgb(plate.colour), 8)) << seen.name().toStdString();
      } else {
        // The same point must not have the plate's colour. For navINFO, whose plate is white, this
        // needs something other than white behind a hidden button.
        EXPECT_FALSE(near(seen, rgb(plate.colour), 8)) << seen.name().toStdString();
      }
    }
  }

  wkqt::TempDir dir;
};

TEST_F(SnapTest, MainMenuShowsItsTitleAndOnlyTheButtonsItShows) {
  auto c = console();
  run(*c, "jump 0500");
  run(*c, "settle");
  ASSERT_EQ(c->screen().clipPage, "0500");
  QImage shot = snap(*c);
  ASSERT_EQ(shot.size(), QSize(1024, 768));
  EXPECT_TRUE(near(shot.pixelColor(512, 400), rgb(artwork::kPaper)));
  // The main menu has no header band.
  EXPECT_FALSE(near(shot.pixelColor(600, 20), rgb(artwork::kAccent), 20));
  // The point lies in the bottom band, between the bar's buttons.
  EXPECT_TRUE(near(shot.pixelColor(300, 740), rgb(artwork::kBand)));
  // The title, in the accent colour, bold, from x 40 at y 62.
  EXPECT_GT(wkqt::count(shot, QRect(40, 62, 420, 36), rgb(artwork::kAccent), 50), 400);
  expectButtons(*c, shot);
}

TEST_F(SnapTest, LessonPageShowsHeaderBandTextsAndButtons) {
  auto c = console();
  run(*c, "jump 2100");
  run(*c, "settle");
  ASSERT_EQ(c->screen().clipPage, "2100");
  QImage shot = snap(*c);
  EXPECT_TRUE(near(shot.pixelColor(600, 10), rgb(artwork::kAccent)));
  EXPECT_TRUE(near(shot.pixelColor(600, 48), rgb(0x7FB2E5)));
  // White header texts: the chapter number and the theme's name.
  EXPECT_GT(wkqt::count(shot, QRect(10, 5, 40, 40), Qt::white, 60), 30);
  EXPECT_GT(wkqt::count(shot, QRect(58, 21, 400, 26), Qt::white, 60), 100);
  EXPECT_GT(wkqt::count(shot, QRect(40, 62, 500, 36), rgb(artwork::kAccent), 50), 300);
  expectButtons(*c, shot);
  // With no button shown, expectButtons would check absences alone and could pass on an empty bar.
  EXPECT_FALSE(c->screen().navigation->shownButtons().empty());
}

TEST_F(SnapTest, ASnapIsOfTheWholeWindowWithTheScreenFittedIntoIt) {
  // The smaller ratio decides: 600 / 768 = 0.78125 against 1024 / 1024 = 1. The screen is then 800
  // wide, which leaves (1024 - 800) / 2 = 112 on each side.
  auto c = console(1024, 600);
  run(*c, "jump 2100");
  run(*c, "settle");
  QImage shot = snap(*c);
  ASSERT_EQ(shot.size(), QSize(1024, 600));
  // Scale 0.78125 at x 112: bands left and right, the header band scaled.
  EXPECT_TRUE(near(shot.pixelColor(50, 300), Qt::black));
  EXPECT_TRUE(near(shot.pixelColor(1000, 300), Qt::black));
  // Window points map back by subtracting 112 and dividing by the scale: 470 / 0.78125 is about x
  // 602 and 8 / 0.78125 about y 10, inside the header. The last check's y 45 maps to about 58,
  // under it.
  EXPECT_TRUE(near(shot.pixelColor(112 + 470, 8), rgb(artwork::kAccent)));
  EXPECT_TRUE(near(shot.pixelColor(112 + 700 * 0.78125, 115 * 0.78125), rgb(artwork::kPaper)));
  EXPECT_FALSE(near(shot.pixelColor(112 + 470, 45), rgb(artwork::kAccent), 20)) << "below the scaled band";
}

class SlidePictureTest : public wktest::CourseFixture {
 protected:
  void SetUp() override {
    CourseFixture::SetUp();
    wkqt::application();
    // The renderer goes in before the test calls start(), so it is there when a slide asks for the
    // old page's picture.
    host.renderer = wk::qt::regionRenderer();
  }
};

TEST_F(SlidePictureTest, ASwipesSlideCarriesARealPictureOfTheOldPage) {
  start();
  screen().jumpDirectTo("2100");
  settle();
  ASSERT_TRUE(bar().isShown("navNEXT"));
  // The test advances no time after the swipe, so it finds the picture in the tween layer while
  // the slide is still beginning.
  runtime->input().swipe(500, 400, -1);
  auto& layer = *screen().tweenContainer;
  ASSERT_EQ(layer.numChildren(), 1u);
  auto picture = std::dynamic_pointer_cast<platform::Picture>(layer.childAt(0)->childAt(0));
  ASSERT_TRUE(picture && picture->image);
  const platform::Image& shot = *picture->image;
  ASSERT_EQ(shot.width, 1024);
  // The picture is 50 rows shorter than the 768 of the screen, so the bottom band sampled at y 740
  // in the snaps is not part of it.
  ASSERT_EQ(shot.height, 718);
  EXPECT_EQ(shot.pixel(600, 20)[3], 0) << "the header rows stay transparent";
  EXPECT_EQ(shot.pixel(600, 500)[3], 255) << "the page below the header is opaque";
  const std::uint8_t* paper = shot.pixel(700, 115);
  EXPECT_TRUE(near(QColor(paper[0], paper[1], paper[2], paper[3]), rgb(artwork::kPaper)));
  // The old page's title is in the picture.
  int titleInk = 0;
  // The same 420 x 36 area as the menu title's in the first test, counted here by hand because the
  // picture is raw RGBA bytes and not a QImage.
  for (int y = 62; y < 98; ++y) {
    for (int x = 40; x < 460; ++x) {
      const std::uint8_t* p = shot.pixel(x, y);
      if (near(QColor(p[0], p[1], p[2]), rgb(artwork::kAccent), 50)) ++titleInk;
    }
  }
  EXPECT_GT(titleInk, 300);
}

}  // namespace
