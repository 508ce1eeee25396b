/*
 * Tests the content check on a small course folder written to the temporary directory. The fixture
 * creates one file for each expected medium, a test then damages some of them or sets decoding
 * results, and check() runs checkContent with a fake decoder. That decoder takes its results from
 * answers and notes in asked which files it was handed. The tests compare problems, their order,
 * the printed text and the returned code; one test looks at the real course's media list instead.
 */
#include "console/content_check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "narration/narration_files.h"
#include "narration/narration_table.h"

namespace wk {
namespace {

namespace fs = std::filesystem;
using Kind = ContentProblem::Kind;

// A small course: "d" is a ditto row playing a's recording with a later
// cue; the second "a" row is never used, since only an id's first row counts.
const std::vector<velkaro::AudioEntry> kTable = {
    {"a", {"1000", "5000"}, 0, ""},
    {"b", {"2000"}, 0, ""},
    {"d", {"1000", "9000"}, 0, "a"},
    {"a", {"99000"}, 0, ""},
};

// Members are public so that the damage table below can reach them.
class ContentCheck : public ::testing::Test {
 public:
  void SetUp() override { fresh(); }
  void TearDown() override { fs::remove_all(dir); }

  // Every expected file present with some bytes in it; every answer long.
  void fresh() {
    // On the first call dir is still empty and there is nothing to remove; later calls in the same
    // test clear away the damaged folder.
    if (!dir.empty()) fs::remove_all(dir);
    // The process id and the test name keep test programs running side by side out of each other's
    // folder.
    dir = fs::temp_directory_path() /
          ("wk_content_check_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An earlier process with the same id may have left a folder of this name.
    fs::remove_all(dir);
    for (const auto& m : expected) write(m.path, "bytes");
    // A result set for one case must not carry over into the next.
    answers.clear();
    asked.clear();
  }

  void write(const std::string& path, const std::string& bytes) {
    // Creates Audios and Videos on the way, so fresh() needs no step for them.
    fs::create_directories((dir / path).parent_path());
    std::ofstream(dir / path, std::ios::binary) << bytes;
  }

  // Puts a symbolic link to `to` where `path` was.
  void link(const std::string& path, const std::string& to) {
    // The path may be a file or a whole folder such as Videos, and a link cannot be created while
    // the name is taken.
    fs::remove_all(dir / path);
    // The target is stored as given and resolved from the link's own folder, so a link
    // Audios/c.mp3 to "c.mp3" leads back to itself.
    fs::create_symlink(to, dir / path);
  }

  ContentReport check() {
    return checkContent(dir.string(), expected, [this](const std::vector<MediaToDecode>& files) {
      std::vector<DecodedMedia> out;
      for (const auto& f : files) {
        // Turns the full path back into the form Audios/a.mp3, which the tests use in answers and
        // asked.
        std::string path = fs::relative(f.file, dir).string();
        asked.push_back(path);
        auto it = answers.find(path);
        // A minute outlasts the latest cue in use, 9 seconds, so a file without a set answer
        // passes.
        out.push_back(it != answers.end() ? it->second : DecodedMedia::length(60000));
      }
      return out;
    });
  }

  // "c" has no row in kTable and so is expected without a cue.
  std::vector<ExpectedMedia> expected = expectedMedia({"a", "b", "c"}, kTable, {"f1"});
  fs::path dir;
  std::map<std::string, DecodedMedia> answers;
  std::vector<std::string> asked;
};

// For a.mp3 the candidates are 5000 from its own first row and 9000 from row "d", which names "a"
// as its recording; the later one wins.
TEST_F(ContentCheck, ExpectsEachNarrationFileWithTheLatestCueOfEveryRowThatPlaysIt) {
  ASSERT_EQ(expected.size(), 4u);
  EXPECT_EQ(expected[0].path, "Audios/a.mp3");
  EXPECT_EQ(expected[0].lastCueMs, 9000);  // the ditto row's cue, not the unused row's 99000
  EXPECT_EQ(expected[1].path, "Audios/b.mp3");
  EXPECT_EQ(expected[1].lastCueMs, 2000);
  EXPECT_EQ(expected[2].path, "Audios/c.mp3");
  EXPECT_FALSE(expected[2].lastCueMs.has_value());
  EXPECT_EQ(expected[3].path, "Videos/f1.flv");
  EXPECT_EQ(expected[3].kind, MediaKind::Film);
  EXPECT_FALSE(expected[3].lastCueMs.has_value());
}

TEST_F(ContentCheck, CourseMediaHoldEveryNarrationFileAndFilmOnceWithItsDittoRowsCues) {
  auto media = courseMedia();
  std::map<std::string, ExpectedMedia> byPath;
  // emplace refuses a path it already holds, which is how a duplicate comes to light.
  for (const auto& m : media) EXPECT_TRUE(byPath.emplace(m.path, m).second) << m.path << " twice";
  for (const auto& id : velkaro::narrationFileIds()) EXPECT_TRUE(byPath.count("Audios/" + id + ".mp3")) << id;
  for (const char* film : {"1002", "1007", "2000", "7000"}) EXPECT_EQ(byPath.at(std::string("Videos/") + film + ".flv").kind, MediaKind::Film);
  std::set<std::string> firstRows;
  for (const auto& row : velkaro::narrationTable()) {
    // The insert has to be tested first: a first row without cues must still use up its id, or a
    // later row would be taken for the first.
    if (!firstRows.insert(row.audio).second || row.cues.empty()) continue;
    auto it = byPath.find("Audios/" + velkaro::narrationFileId(row.audio) + ".mp3");
    if (it == byPath.end()) continue;
    ASSERT_TRUE(it->second.lastCueMs.has_value()) << row.audio;
    // At least, not equal: another row playing the same file may have a later cue.
    EXPECT_GE(*it->second.lastCueMs, std::stod(row.cues.back())) << row.audio;
  }
}

TEST_F(ContentCheck, ACompleteFolderWhoseRecordingsOutlastTheirCuesIsClean) {
  // One millisecond past the last cue is enough; at the cue is too short.
  answers["Audios/a.mp3"] = DecodedMedia::length(9001);
  answers["Audios/b.mp3"] = DecodedMedia::length(2001);
  answers["Audios/c.mp3"] = DecodedMedia::length(300);  // no cues: any length will do
  answers["Videos/f1.flv"] = DecodedMedia::length(0);   // a film only has to decode
  auto report = check();
  // The message is evaluated only on failure, when a first problem exists to be read.
  EXPECT_TRUE(report.problems.empty()) << report.problems.front().line;
  EXPECT_EQ(asked, (std::vector<std::string>{"Audios/a.mp3", "Audios/b.mp3", "Audios/c.mp3", "Videos/f1.flv"}));
  std::ostringstream out;
  EXPECT_EQ(printContentReport(report, out), 0);
  EXPECT_EQ(out.str(), "4 files checked, no problems\n");
}

TEST_F(ContentCheck, FindsEachKindOfProblem) {
  struct Case {
    const char* what;
    // Takes the fixture as an argument, so the lambdas in the table need no capture.
    std::function<void(ContentCheck&)> damage;
    Kind kind;
    std::string line;  // the first problem
    // Only the wrong-case rename gives two: f1.flv is missing and F1.flv is not used.
    std::size_t problems = 1;
  };
  // The expected lines also fix the wording. Times gain digits until they differ, up to three:
  // 1500 against 2000 ms reads 1.5 and 2.0, 1960 reads 1.96 and 2.00, and equal times read 2.000.
  // A full stop ending the decoder's message is dropped before the closing bracket.
  const std::vector<Case> cases = {
      {"file missing", [](ContentCheck& t) { fs::remove(t.dir / "Audios/b.mp3"); }, Kind::Missing,
       "missing: Audios/b.mp3"},
      {"file empty", [](ContentCheck& t) { t.write("Audios/c.mp3", ""); }, Kind::CannotDecode,
       "cannot decode: Audios/c.mp3 (the file is empty)"},
      {"a folder where a file belongs",
       [](ContentCheck& t) {
         // The file has to go first, since a folder cannot be created under a name already taken
         // by a file.
         fs::remove(t.dir / "Audios/c.mp3");
         fs::create_directory(t.dir / "Audios/c.mp3");
       },
       Kind::CannotDecode, "cannot decode: Audios/c.mp3 (not a plain file)"},
      {"recording does not decode",
       [](ContentCheck& t) { t.answers["Audios/c.mp3"] = DecodedMedia::failure("Could not determine type of stream."); },
       Kind::CannotDecode, "cannot decode: Audios/c.mp3 (Could not determine type of stream)"},
      {"film does not decode",
       [](ContentCheck& t) { t.answers["Videos/f1.flv"] = DecodedMedia::failure("no picture in it"); },
       Kind::CannotDecode, "cannot decode: Videos/f1.flv (no picture in it)"},
      {"recording ends before its cue",
       [](ContentCheck& t) { t.answers["Audios/b.mp3"] = DecodedMedia::length(1500); }, Kind::TooShort,
       "too short: Audios/b.mp3 lasts 1.5 s, its last cue is at 2.0 s"},
      {"recording ends exactly at its cue",
       [](ContentCheck& t) { t.answers["Audios/b.mp3"] = DecodedMedia::length(2000); }, Kind::TooShort,
       "too short: Audios/b.mp3 lasts 2.000 s, its last cue is at 2.000 s"},
      {"times that round alike get more digits",
       [](ContentCheck& t) { t.answers["Audios/b.mp3"] = DecodedMedia::length(1960); }, Kind::TooShort,
       "too short: Audios/b.mp3 lasts 1.96 s, its last cue is at 2.00 s"},
      {"recording outlasts its own cues but not its ditto row's",
       [](ContentCheck& t) { t.answers["Audios/a.mp3"] = DecodedMedia::length(6000); }, Kind::TooShort,
       "too short: Audios/a.mp3 lasts 6.0 s, its last cue is at 9.0 s"},
      {"file nothing asks for", [](ContentCheck& t) { t.write("Videos/extra.flv", "x"); }, Kind::NotUsed,
       "not used: Videos/extra.flv"},
      {"folder nothing asks for", [](ContentCheck& t) { fs::create_directory(t.dir / "Audios/old"); },
       Kind::NotUsed, "not used: Audios/old/"},
      {"a name in the wrong case", [](ContentCheck& t) { fs::rename(t.dir / "Videos/f1.flv", t.dir / "Videos/F1.flv"); },
       Kind::Missing, "missing: Videos/f1.flv", 2},
      {"media folder missing", [](ContentCheck& t) { fs::remove_all(t.dir / "Videos"); }, Kind::Missing,
       "missing: Videos/ (and with it 1 file)"},
      {"a file where the media folder belongs",
       [](ContentCheck& t) {
         fs::remove_all(t.dir / "Videos");
         std::ofstream(t.dir / "Videos") << "x";
       },
       Kind::Missing, "not a folder: Videos/ (and with it 1 file)"},
      {"a symlink loop where a file belongs", [](ContentCheck& t) { t.link("Audios/c.mp3", "c.mp3"); },
       Kind::Unreadable, "cannot read: Audios/c.mp3 (a loop of symbolic links)"},
      {"a symlink loop where the media folder belongs", [](ContentCheck& t) { t.link("Videos", "Videos"); },
       Kind::Unreadable, "cannot read: Videos/ (a loop of symbolic links; and with it 1 file)"},
      {"a dangling symlink is a missing file", [](ContentCheck& t) { t.link("Audios/b.mp3", "gone.mp3"); },
       Kind::Missing, "missing: Audios/b.mp3 (a symbolic link to nothing)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a complete folder, so its problems come from its own damage alone.
    fresh();
    c.damage(*this);
    auto report = check();
    ASSERT_FALSE(report.problems.empty());
    EXPECT_EQ(report.problems.front().kind, c.kind);
    EXPECT_EQ(report.problems.front().line, c.line);
    // Counts the expected files, not those found, so it stays 4 even when the whole Videos folder
    // is gone.
    EXPECT_EQ(report.filesChecked, 4u);
    EXPECT_EQ(report.problems.size(), c.problems) << report.problems.back().line;
  }
}

TEST_F(ContentCheck, ReportsEveryProblemOnceInCourseOrderThenTheLeftoversAndFails) {
  // The leftovers are written with Videos first, while the report lists Audios first, so its order
  // does not follow the order of writing.
  write("Videos/zz.flv", "x");
  write("Audios/2110.mp3", "x");
  write("Audios/c.mp3", "");
  fs::remove(dir / "Audios/a.mp3");
  answers["Audios/b.mp3"] = DecodedMedia::length(100);
  answers["Videos/f1.flv"] = DecodedMedia::failure("Internal data stream error.");
  auto report = check();
  // Missing and empty files never reach the decoder.
  EXPECT_EQ(asked, (std::vector<std::string>{"Audios/b.mp3", "Videos/f1.flv"}));
  std::ostringstream out;
  EXPECT_EQ(printContentReport(report, out), 1);
  // Each of the four expected files fails once, in the order of expected and not grouped by kind;
  // the two leftovers follow, which makes six.
  EXPECT_EQ(out.str(),
            "missing: Audios/a.mp3\n"
            "too short: Audios/b.mp3 lasts 0.1 s, its last cue is at 2.0 s\n"
            "cannot decode: Audios/c.mp3 (the file is empty)\n"
            "cannot decode: Videos/f1.flv (Internal data stream error)\n"
            "not used: Audios/2110.mp3\n"
            "not used: Videos/zz.flv\n"
            "4 files checked, 6 problems\n");
}

TEST_F(ContentCheck, AFolderThatIsNotThereIsOneProblemAndNothingIsDecoded) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    std::string line;  // after the folder's name
  };
  // The loop case links the folder to its own name, which resolves beside it and so leads back to
  // the link.
  const Case cases[] = {
      {"nothing there", [](const fs::path&) {}, "missing: @ (no such folder)"},
      {"a file", [](const fs::path& p) { std::ofstream(p) << "x"; }, "not a folder: @"},
      {"a symlink loop", [](const fs::path& p) { fs::create_directory_symlink(p.filename(), p); },
       "cannot read: @ (a loop of symbolic links)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the complete folder from SetUp, and later the file or link the previous case left
    // under that name.
    fs::remove_all(dir);
    c.make(dir);
    // The decoder only appends to asked, so it is emptied before each check.
    asked.clear();
    auto report = check();
    EXPECT_TRUE(asked.empty());
    std::ostringstream out;
    EXPECT_EQ(printContentReport(report, out), 1);
    std::string line = c.line;
    // The folder's name holds the process id and differs from run to run, so the table marks its
    // place with @.
    line.replace(line.find('@'), 1, dir.string());
    // Without the course folder itself no file counts as checked, unlike a missing Videos folder,
    // where the count stays at 4.
    EXPECT_EQ(out.str(), line + "\n0 files checked, 1 problem\n");
  }
}

}  // namespace
}  // namespace wk
