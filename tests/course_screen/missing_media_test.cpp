// A page whose film or narration could not be fetched (a browser offline)
// does not count as seen; with media beside the program nothing changes.
#include <gtest/gtest.h>

#include "support/course_fixture.h"

namespace {

// The course is started and moved on to 0500 before a test body runs, so each test sets the
// network and marks media as missing on a course that is already running.
class MissingMedia : public wktest::CourseFixture {
 protected:
  void SetUp() override {
    CourseFixture::SetUp();
    start();
    screen().jumpDirectTo("0500");
    settle();
  }
};

TEST_F(MissingMedia, APageCountsAsSeenOnlyWhenItsMediaCameOverTheNetwork) {
  struct Case {
    const char* what;
    bool network;
    const char* code;
    const char* unloadable;
    const char* status;
    // Whether the page's film must carry the "filmMissing" child.
    bool note;
  };
  const Case cases[] = {
      {"a film that never came", true, "3000", "Videos/3000.flv", "unknown", true},
      {"a narration that never came", true, "2100", "Audios/2100.mp3", "unknown", false},
      {"a film that came", true, "4000", nullptr, "completed", false},
      {"a narration that came", true, "2200", nullptr, "completed", false},
      {"a missing film beside the program", false, "5000", "Videos/5000.flv", "completed", false},
      {"a missing narration beside the program", false, "2300", "Audios/2300.mp3", "completed", false},
  };
  // The cases share one running course, so each needs a page code of its own: a page completed by
  // an earlier case would fail the check for "unknown" below.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    host.network = c.network;
    // A null entry means that the page's media load normally.
    if (c.unloadable) host.markUnloadable(c.unloadable);
    const std::string before = status(c.code);
    ASSERT_EQ(before, "unknown");
    screen().jumpDirectTo(c.code);
    advance(200);
    settle();
    EXPECT_EQ(status(c.code), c.status);
    EXPECT_EQ(screen().scorm_sdat, statuses()) << "the file holds what the course shows";
    EXPECT_TRUE(bar().isShown("navNEXT")) << "the page still goes on";
    auto* film = pageChild("film");
    // A page without a film clip counts as having no note, so the narration cases pass here with a
    // null film.
    EXPECT_EQ(film && film->childByName("filmMissing"), c.note);
  }
}

// The first start: the gallery is the first page.
class MissingGalleryFilm : public wktest::CourseFixture {};

TEST_F(MissingGalleryFilm, SaysSoInItsTileAndTheGalleryIsNotSeen) {
  // The gallery opens with the start itself, so the network and the missing film must be set
  // before start().
  host.network = true;
  host.markUnloadable("Videos/1004.flv");
  start();
  ASSERT_EQ(screen().clipPage, "1000");
  advance(500);
  auto* gallery = pageChild("animation");
  ASSERT_NE(gallery, nullptr);
  auto note = gallery->childByName("filmMissing");
  ASSERT_TRUE(note);
  EXPECT_GE(note->x, 690) << "in the third tile";
  // The note's y must stay below 337, as 160 + 225 = 385 less 48.
  EXPECT_LT(note->y + 48, 160 + 225);
  settle();
  EXPECT_EQ(status("1000"), "unknown");
}

TEST_F(MissingMedia, APageSeenBeforeStaysSeen) {
  screen().jumpDirectTo("2100");
  settle();
  ASSERT_EQ(status("2100"), "completed");
  host.network = true;
  host.markUnloadable("Audios/2100.mp3");
  // Going to 2200 in between leaves 2100, so that the second jump enters it anew, now with its
  // narration missing.
  screen().jumpDirectTo("2200");
  settle();
  screen().jumpDirectTo("2100");
  settle();
  EXPECT_EQ(status("2100"), "completed");
}

}  // namespace

namespace {

// Left while the gallery's narration still runs: the film page's own mark
// is what the missing film takes back.
TEST_F(MissingGalleryFilm, AFilmPageReachedFromTheRunningGalleryIsNotSeenWithoutItsFilm) {
  host.network = true;
  host.markUnloadable("Videos/3000.flv");
  start();
  advance(1000);
  // Without a narration still playing here, the jump would not cut the gallery short and the test
  // would miss its case.
  ASSERT_TRUE(screen().speaker->isPlaying());
  const std::string before = status("3000");
  screen().jumpDirectTo("3000");
  advance(200);
  settle();
  // Compared with the status read just before the jump, so the visit must leave it as it was.
  EXPECT_EQ(status("3000"), before);
}

}  // namespace
