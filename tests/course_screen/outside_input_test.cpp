// Only the course's own fixed names become file paths or web addresses: the
// narration ids of its table, its film names, its two storage files and its
// two link pages' addresses, whatever the learner or a console script types.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "course_screen/caption_strip.h"
#include "course_screen/course_screen.h"
#include "narration/narration_files.h"
#include "platform/display_object.h"

namespace {

namespace fs = std::filesystem;

// Searches depth first, beginning with the object itself, and returns the first one of that name,
// or null when there is none.
platform::DisplayPtr findNamed(const platform::DisplayPtr& from, const std::string& name) {
  if (from->name == name) return from;
  for (const auto& c : from->children()) {
    if (auto hit = findNamed(c, name)) return hit;
  }
  return nullptr;
}

// Runs console lines against the real course content with a storage folder of its own, so that the
// files the course writes can be listed at the end.
class OutsideInput : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    store = fs::temp_directory_path() / ("wk_outside_input_" + std::to_string(::getpid()));
    // Leftovers of an earlier run with the same id would show up in the final listing of stored
    // files.
    fs::remove_all(store);
    wk::ConsoleOptions options;
    options.storageDir = store.string();
    options.contentDir = std::string(WK_SOURCE_DIR) + "/course";
    console = std::make_unique<wk::Console>(options);
  }
  void TearDown() override {
    // The console goes first, so that it no longer exists when its storage folder is removed.
    console.reset();
    fs::remove_all(store);
  }
  void run(const std::string& line) {
    // The reply is dropped: the test judges by the page shown, the paths asked for and the files
    // stored.
    std::ostringstream out;
    console->execute(line, out);
  }
  // Every line, whether the console takes it or refuses it.
  void run(const std::vector<std::string>& lines) {
    for (const auto& l : lines) run(l);
  }

  fs::path store;
  std::unique_ptr<wk::Console> console;
};

// Builds the full set of paths the course may ask for from its own tables, so a page or narration
// added there is allowed without a change here.
std::set<std::string> allowedPaths(const wk::CourseScreen& screen) {
  std::set<std::string> allowed = {wk::CourseScreen::kProgressFile, wk::CourseScreen::kLastPageFile,
                                   wk::CaptionStrip::kSettingsFile};
  for (const auto& id : velkaro::narrationFileIds()) allowed.insert("Audios/" + id + ".mp3");
  // The six films 1002 to 1007 are no rows picked by the rule below, so they are listed by number.
  for (int film = 1002; film <= 1007; ++film) allowed.insert("Videos/" + std::to_string(film) + ".flv");
  for (const auto& row : *screen.indexList) {
    const std::string& c = row.target;
    // A page has a film of its own when its four-character code ends in 000, except 1000: "3000"
    // gives Videos/3000.flv, while "2100" gives nothing.
    if (c.size() == 4 && c.compare(1, 3, "000") == 0 && c != "1000") allowed.insert("Videos/" + c + ".flv");
  }
  return allowed;
}

// Sends hostile lines first, then walks the whole course by jumps, taps, keys and link clicks, and
// only at the end compares everything the host was asked for with the allowed names. The checks
// therefore cover both parts together.
TEST_F(OutsideInput, HostileLinesReachNoPathOrAddressBeyondTheCoursesOwn) {
  const std::vector<std::string> hostile = {
      "jump ../../etc/passwd",
      "jump /etc/passwd",
      "jump Audios/../../../etc/passwd",
      "jump 2100/../../WorkState.dat",
      "jump ..",
      "jump 2100.mp3",
      "jump https://example.invalid/steal",
      "jump %2e%2e%2f%2e%2e%2fetc",
      "jump 21000",
      "jump 210",
      "jump " + std::string(5000, '9'),
      "jump \xC3\x9C\x62\x75\x6E\x67",
      "jump 2100 ../../etc/passwd",
      "press ../../navNEXT",
      "press navNEXT/../../x",
      "click ../../../etc/passwd",
      "click movie/../../../x",
      "doubletap ../screen",
      "drag ../.. 10 10",
      "find ../../etc/passwd",
      "snap ../../../tmp/wk-outside-input.png",
      "settle ../../1",
      "resize ../1 2",
  };

  // A page to leave unchanged, then every hostile line.
  run("jump 2100");
  // A little time passes so that 2100 is under way when the hostile lines arrive.
  run("advance 100");
  run(hostile);
  EXPECT_EQ(console->screen().clipPage, "2100") << "no hostile code leads anywhere";

  // Then every page of the course with keys and taps all over it, so that
  // each narration, film and link is asked for at least once.
  std::vector<std::string> codes;
  for (const auto& row : *console->screen().indexList) codes.push_back(row.target);
  for (const auto& code : codes) {
    run("jump " + code);
    run("advance 100");
  }
  for (const char* page : {"1000", "2000", "2400", "0500"}) {
    run(std::string("jump ") + page);
    run("advance 500");
    // The grid has 16 columns (16 to 976) and 12 rows (16 to 720), which makes 192 taps on each of
    // the four pages.
    for (int x = 16; x < 1024; x += 64) {
      for (int y = 16; y < 768; y += 64) {
        run("tap " + std::to_string(x) + " " + std::to_string(y) + " ctrl shift");
        run("advance 50");
        // A tap may lead to another page, so the page is asked for again before the next point is
        // tried.
        run("jump " + std::string(page));
      }
    }
  }
  for (int key = 0; key <= 300; ++key) {
    run("key " + std::to_string(key));
    run("advance 20");
  }
  // One code far beyond the range of the loop.
  run("key 65535");
  for (const auto& [page, link] : {std::pair{"7105", "_7105"}, std::pair{"7210", "_7210"}}) {
    run(std::string("jump ") + page);
    // The page runs on before its link is looked up and clicked.
    run("settle 120000");
    auto target = findNamed(console->screen().shared_from_this(), link);
    // Stops the test here when the link is not found, since its bounds are read next.
    ASSERT_TRUE(target) << link;
    platform::Rect b = target->windowBounds();
    // Clicks the middle of the link in window coordinates, so the click goes the way of a pointer
    // and not straight to the link's handler.
    console->click(b.x + b.width / 2, b.y + b.height / 2);
  }
  run("settle 120000");

  const std::set<std::string> allowed = allowedPaths(console->screen());
  // The host's record spans the whole life of the console, start-up included, so the course's own
  // files appear in it as well.
  const auto& asked = console->host().pathsAsked;
  for (const auto& path : asked) EXPECT_TRUE(allowed.count(path)) << "asked for '" << path << "'";
  const std::set<std::string> addresses = {"https://media.wetterkurs.de/norsavi/Legende_Wetterkarte.html",
                                           "https://media.wetterkurs.de/norsavi/Checkliste_Wetter.html"};
  // Made into a set because a link may be opened more than once during the walk. Equality asks for
  // both: no other address was opened, and each of the two was opened at least once.
  EXPECT_EQ(std::set<std::string>(console->host().opened.begin(), console->host().opened.end()), addresses);

  // The walk reached every kind of name, so the check above is not empty.
  auto askedFor = [&](const std::string& p) { return std::find(asked.begin(), asked.end(), p) != asked.end(); };
  EXPECT_TRUE(askedFor("Audios/2100.mp3"));
  // Which feedback narration plays depends on where the taps fell, so one of the four is enough.
  EXPECT_TRUE(askedFor("Audios/correct.mp3") || askedFor("Audios/retry.mp3") || askedFor("Audios/show.mp3") ||
              askedFor("Audios/silence.mp3"));
  EXPECT_TRUE(askedFor("Videos/2000.flv"));
  EXPECT_TRUE(askedFor("Videos/1002.flv"));
  EXPECT_TRUE(askedFor(wk::CourseScreen::kProgressFile));

  std::set<std::string> stored;
  for (const auto& e : fs::directory_iterator(store)) stored.insert(e.path().filename().string());
  // The captions' setting is there once a key C switched them.
  stored.erase(wk::CaptionStrip::kSettingsFile);
  // Erasing a name that is not in the set does nothing, so both lines hold whether or not the
  // captions were switched.
  stored.erase(std::string(wk::CaptionStrip::kSettingsFile) + ".lock");
  // An exact match, so an additional file fails the test just as a missing one does.
  EXPECT_EQ(stored, (std::set<std::string>{wk::CourseScreen::kProgressFile, wk::CourseScreen::kLastPageFile,
                                           "WorkState.dat.lock", "LastPage.dat.lock"}));
  // The target of the snap line above lies outside the storage folder, so the listing would not
  // show it and it is looked for by its full path.
  EXPECT_FALSE(fs::exists("/tmp/wk-outside-input.png"));
}

}  // namespace
