/*
 * Follows a film page through the running course and ties the state of its film to the navigation
 * buttons: navHALT alone while the film runs, five other buttons once it has ended, been halted or
 * failed to load. The fixture starts the course, then each test jumps to a page, moves the
 * simulated clock and compares the buttons with the host's table of open films. That table is read
 * by the stream number of the page now on screen, so a jump has to come first.
 */
#include <gtest/gtest.h>

#include "lesson_pages/film_page.h"
#include "lesson_pages/film_views.h"
#include "support/course_fixture.h"

namespace {

using wktest::CourseFixture;
using Buttons = std::vector<std::string>;

const Buttons kFreed = {"navINFO", "navMENU", "navPREV", "navREDO", "navNEXT"};
const Buttons kHaltOnly = {"navHALT"};

class FilmPage : public CourseFixture {
 protected:
  void SetUp() override {
    CourseFixture::SetUp();
    start();
    screen().jumpDirectTo("0500");
  }
  wk::FilmPage* page() { return dynamic_cast<wk::FilmPage*>(pageChild("film")); }
  // Looks the page up afresh on each call, since a jump changes it; -1 means that no film page is
  // showing.
  int stream() { return page() ? page()->stream() : -1; }
};

TEST_F(FilmPage, PlaysThePagesFilmAndItsEndFreesTheNavigation) {
  screen().jumpDirectTo("2000");
  ASSERT_NE(page(), nullptr);
  ASSERT_EQ(host.films().size(), 1u);
  EXPECT_EQ(host.films().at(stream()).path, "Videos/2000.flv");
  EXPECT_EQ(host.films().at(stream()).volume, 1);
  EXPECT_TRUE(wk::FilmViews::shown(stream()));
  EXPECT_EQ(buttons(), kHaltOnly);
  press("navMENU");  // hidden: nothing happens
  EXPECT_EQ(screen().clipPage, "2000");
  // Both advances add up to kFilmMs + 100: the first ends short of the film's end, the second
  // crosses it.
  advance(platform::SimHost::kFilmMs - 500);
  EXPECT_EQ(buttons(), kHaltOnly);
  advance(600);
  EXPECT_EQ(buttons(), kFreed);
  // The last picture stays.
  EXPECT_TRUE(wk::FilmViews::shown(stream()));
  EXPECT_EQ(host.filmPosition(stream()), platform::SimHost::kFilmMs);
}

TEST_F(FilmPage, HaltPausesTheFilmWhereItIs) {
  screen().jumpDirectTo("5000");
  advance(4000);
  press("navHALT");
  EXPECT_EQ(buttons(), kFreed);
  double at = host.filmPosition(stream());
  EXPECT_NEAR(at, 4150, 50);
  advance(8000);
  EXPECT_EQ(host.filmPosition(stream()), at);
  EXPECT_FALSE(host.filmPlaying(stream()));
}

TEST_F(FilmPage, LeavingMidFilmClosesItsStream) {
  screen().jumpDirectTo("2000");
  advance(3000);
  // A page with a three-minute narration: the film's end must not free it.
  screen().jumpDirectTo("4530");
  EXPECT_TRUE(host.films().empty());
  advance(12000);
  EXPECT_EQ(buttons(), kHaltOnly);
}

TEST_F(FilmPage, RedoStartsTheFilmOverOnOneStream) {
  screen().jumpDirectTo("2000");
  advance(platform::SimHost::kFilmMs + 100);
  press("navREDO");
  ASSERT_EQ(host.films().size(), 1u);
  EXPECT_EQ(buttons(), kHaltOnly);
  EXPECT_TRUE(host.filmPlaying(stream()));
  // A position near zero shows a fresh start, not a film resumed at its last picture.
  EXPECT_LT(host.filmPosition(stream()), 500);
}

TEST_F(FilmPage, AFilmThatCannotPlayFreesThePageAtOnce) {
  host.markUnloadable("Videos/3000.flv");
  screen().jumpDirectTo("3000");
  EXPECT_EQ(buttons(), kHaltOnly);
  advance(100);
  EXPECT_EQ(buttons(), kFreed);
}

// The film fills the content area: a page title and "Seite …" would stand
// over its picture. Lesson pages keep theirs.
TEST_F(FilmPage, NoPageTitleStandsOverAFilm) {
  for (const char* code : {"2000", "3000", "4000", "5000", "6000", "7000", "2100"}) {
    SCOPED_TRACE(code);
    screen().jumpDirectTo(code);
    ASSERT_NE(movie(), nullptr);
    // Codes ending in 000 are the film pages of this list; 2100 is the lesson page that must keep
    // its title.
    bool film = std::string(code).ends_with("000");
    EXPECT_EQ(movie()->childByName("title") != nullptr, !film);
    EXPECT_EQ(movie()->childByName("code") != nullptr, !film);
    EXPECT_EQ(page() != nullptr, film);
  }
}

}  // namespace
