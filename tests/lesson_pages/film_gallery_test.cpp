#include <gtest/gtest.h>

#include <algorithm>

#include "lesson_pages/film_gallery.h"
#include "lesson_pages/film_views.h"
#include "platform/text_field.h"
#include "support/course_fixture.h"

namespace {

using wktest::CourseFixture;
using Buttons = std::vector<std::string>;

const Buttons kFreed = {"navINFO", "navMENU", "navPREV", "navREDO", "navNEXT"};
const Buttons kHaltOnly = {"navHALT"};
// The narration of the first page starts once loaded, 20 ms after the page.
constexpr double kLoad = platform::SimHost::kLoadMs;

class FilmGallery : public CourseFixture {
 protected:
  wk::FilmGallery* gallery() { return dynamic_cast<wk::FilmGallery*>(pageChild("animation")); }
  platform::DisplayObject& button(int film) {
    auto b = gallery()->childByName("buttons")->childByName("_" + std::to_string(1002 + film));
    EXPECT_TRUE(b);
    return *b;
  }
  const platform::SimHost::FilmState* film(const std::string& file) {
    for (const auto& [id, f] : host.films()) {
      if (f.path == "Videos/" + file) return &f;
    }
    return nullptr;
  }
  int stream(const std::string& file) {
    for (const auto& [id, f] : host.films()) {
      if (f.path == "Videos/" + file) return id;
    }
    return -1;
  }
  // The texts that show on a part of the page, one a line.
  static std::string texts(const platform::DisplayObject& node) {
    if (!node.visible) return "";
    std::string out;
    if (auto* field = dynamic_cast<const platform::TextField*>(&node)) out += field->text() + "\n";
    for (const auto& c : node.children()) out += texts(*c);
    return out;
  }
  bool audible() {
    return std::any_of(host.films().begin(), host.films().end(),
                       [&](const auto& kv) { return host.filmPlaying(kv.first) && kv.second.volume > 0; });
  }
};

TEST_F(FilmGallery, ClosesItsFilmsWhicheverWayThePageGoes) {
  enum class Way { LastCue, Jump, IndexModel };
  start();
  for (Way way : {Way::LastCue, Way::Jump, Way::IndexModel}) {
    SCOPED_TRACE(static_cast<int>(way));
    if (way != Way::LastCue) {
      // Seen once, the films are no longer the first page: go there.
      restart();
      screen().jumpDirectTo("1000");
    }
    ASSERT_EQ(screen().clipPage, "1000");
    ASSERT_EQ(host.films().size(), 6u);
    if (way == Way::LastCue) {
      // The sixth film is still running when the last cue leaves the page.
      advance(kLoad + 62392 + 100);
      EXPECT_EQ(screen().clipPage, "0500");
    } else {
      advance(15000);
      click(button(3));
      advance(500);
      ASSERT_TRUE(audible());
      if (way == Way::Jump) {
        screen().jumpDirectTo("4530");
      } else {
        index().jumpThisIndex("4530");
      }
    }
    EXPECT_TRUE(host.films().empty());
    EXPECT_FALSE(audible());
    // No film end frees the page shown now (its narration lasts minutes).
    if (way != Way::LastCue) {
      advance(12000);
      EXPECT_EQ(buttons(), kHaltOnly);
    }
  }
}

TEST_F(FilmGallery, RedoOpensSixStreamsNotTwelve) {
  start();
  advance(15000);
  click(button(0));
  press("navHALT");
  ASSERT_EQ(buttons(), kFreed);
  std::shared_ptr<platform::DisplayObject> old = gallery()->shared_from_this();
  press("navREDO");
  EXPECT_EQ(screen().clipPage, "1000");
  EXPECT_EQ(screen().speaker->currentId(), "1000");
  EXPECT_EQ(host.films().size(), 6u);
  EXPECT_NE(gallery(), old.get());
  // The page clip hears "VIDEO_STOP" only for the gallery shown.
  auto* gone = dynamic_cast<wk::FilmGallery*>(old.get());
  EXPECT_FALSE(movie()->hasListener(wk::CourseScreen::kVideoStop, *gone, "stopVideo"));
  movie()->dispatch(wk::CourseScreen::kVideoStop);
  EXPECT_TRUE(gone->streams().empty());
  EXPECT_EQ(host.films().size(), 6u);
}

TEST_F(FilmGallery, ARerunOfItsFirstFrameReplacesItsFilms) {
  start();
  advance(kLoad + 12835 + 10);
  std::vector<int> before = gallery()->streams();
  ASSERT_EQ(before.size(), 6u);
  gallery()->gotoAndStop(1);
  EXPECT_EQ(host.films().size(), 6u);
  for (int id : before) EXPECT_EQ(host.films().count(id), 0u) << id;
  EXPECT_EQ(gallery()->streams().size(), 6u);
}

TEST_F(FilmGallery, AFilmButtonPlaysTheFilmAtItsStackingPosition) {
  start();
  advance(15000);
  // Something stacked under the buttons moves every button up one place.
  auto* holder = gallery()->childByName("buttons").get();
  holder->addChildAt(std::make_shared<platform::Container>("extra"), 0);

  click(button(5));  // now seventh from the bottom: no film there
  EXPECT_TRUE(screen().speaker->isPlaying());
  EXPECT_FALSE(audible());
  EXPECT_EQ(buttons(), kHaltOnly);

  click(button(0));  // second from the bottom: the second film
  EXPECT_FALSE(screen().speaker->isPlaying());
  EXPECT_TRUE(host.filmPlaying(stream("1003.flv")));
  EXPECT_EQ(film("1003.flv")->volume, 1);
  EXPECT_FALSE(host.filmPlaying(stream("1002.flv")));
}

TEST_F(FilmGallery, WithSoundTheNavigationWaitsForTheFilm) {
  start();
  advance(15000);  // the first film plays without sound
  click(button(3));
  EXPECT_FALSE(screen().speaker->isPlaying());
  EXPECT_EQ(buttons(), kHaltOnly);
  EXPECT_EQ(host.filmPosition(stream("1005.flv")), 0);
  EXPECT_TRUE(wk::FilmViews::shown(stream("1005.flv")));
  EXPECT_FALSE(wk::FilmViews::shown(stream("1002.flv")));
  advance(3000);
  // A second button: the first film goes back to its start, hidden.
  click(button(4));
  EXPECT_EQ(host.filmPosition(stream("1005.flv")), 0);
  EXPECT_FALSE(host.filmPlaying(stream("1005.flv")));
  EXPECT_FALSE(wk::FilmViews::shown(stream("1005.flv")));
  EXPECT_EQ(host.filmPosition(stream("1006.flv")), 0);
  // MENU stays hidden until the film is over.
  for (int i = 0; i < 19; ++i) {
    advance(500);
    ASSERT_EQ(buttons(), kHaltOnly) << i;
  }
  advance(600);
  EXPECT_EQ(buttons(), kFreed);
  EXPECT_TRUE(wk::FilmViews::shown(stream("1006.flv")));  // its last picture stays
  EXPECT_EQ(film("1006.flv")->volume, 1);
}

TEST_F(FilmGallery, HaltStopsTheFilmAndFreesThePage) {
  start();
  advance(15000);
  click(button(2));
  advance(2000);
  press("navHALT");
  EXPECT_EQ(buttons(), kFreed);
  EXPECT_FALSE(host.filmPlaying(stream("1004.flv")));
  EXPECT_EQ(host.filmPosition(stream("1004.flv")), 0);
  EXPECT_FALSE(wk::FilmViews::shown(stream("1004.flv")));
  EXPECT_EQ(screen().clipPage, "1000");  // a stopped narration never leaves the page
}

// What the gallery says once it stands still is what happens: it stays, a
// film plays again with sound, and NEXT goes on to the main menu.
TEST_F(FilmGallery, AStoppedGalleryPromisesNoJumpItDoesNotMake) {
  enum class Stop { Halt, FilmButton };
  start();
  for (Stop stop : {Stop::Halt, Stop::FilmButton}) {
    SCOPED_TRACE(static_cast<int>(stop));
    screen().jumpDirectTo("0500");
    screen().jumpDirectTo("1000");
    advance(15000);
    if (stop == Stop::Halt) {
      press("navHALT");
    } else {
      click(button(1));
      advance(platform::SimHost::kFilmMs + 100);
    }
    ASSERT_EQ(buttons(), kFreed);
    std::string said = texts(*gallery());
    EXPECT_EQ(said.find("Gleich geht es weiter"), std::string::npos) << said;
    EXPECT_NE(said.find("\u201EWeiter\u201C f\u00fchrt zum Hauptmen\u00fc"), std::string::npos) << said;
    advance(60000);
    EXPECT_EQ(screen().clipPage, "1000");
    press("navNEXT");
    EXPECT_EQ(screen().clipPage, "0500");
  }
}

TEST_F(FilmGallery, APressWhileTheNarrationLoadsKeepsTheNarrationSilent) {
  start();
  // The narration is still loading.
  click(button(1));
  advance(5000);
  EXPECT_FALSE(screen().speaker->isPlaying());
  EXPECT_TRUE(std::none_of(host.soundsStarted.begin(), host.soundsStarted.end(),
                           [](const std::string& s) { return s.find("1000") != std::string::npos; }));
  EXPECT_EQ(buttons(), kHaltOnly);
  EXPECT_TRUE(host.filmPlaying(stream("1003.flv")));
  advance(5100);
  EXPECT_EQ(buttons(), kFreed);
}

TEST_F(FilmGallery, AFilmThatCannotPlayCountsAsEnded) {
  host.markUnloadable("Videos/1005.flv");
  host.markUnloadable("Videos/1006.flv");
  start();
  advance(15000);  // the first failure has been reported by now
  click(button(3));
  EXPECT_EQ(buttons(), kFreed);

  // A failure that comes after the press frees the page when it comes.
  restart();
  screen().jumpDirectTo("0500");
  screen().jumpDirectTo("1000");
  click(button(4));
  EXPECT_EQ(buttons(), kHaltOnly);
  advance(100);
  EXPECT_EQ(buttons(), kFreed);
}

}  // namespace
