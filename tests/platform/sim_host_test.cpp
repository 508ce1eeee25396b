/*
 * Drives a simulated host through loading, playback, film and storage, and checks what happens at
 * which simulated millisecond. Time moves when a test advances it, so a test starts some work,
 * steps the clock to just before a deadline, expects silence, then steps onto it. Callbacks write
 * into a shared recorder or into locals, often with the clock reading in the text, so that both
 * order and time can be compared. The storage part runs the same checks against memory and against
 * a folder on disk.
 */
#include "platform/sim_host.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime.h"
#include "platform/timer.h"
#include "support/event_recorder.h"
#include "support/sim_fixture.h"

namespace {

using namespace platform;
using wktest::EventRecorder;
namespace fs = std::filesystem;

class SimHostTest : public wktest::SimFixture {
 protected:
  // Turns an absolute time into the step that advance() takes, so times handed in must not lie
  // before the current clock.
  void advanceTo(double ms) { advance(ms - host.nowMs()); }
  // Loads a sound and answers its handle once loaded (or nothing).
  std::optional<int> load(const std::string& path) {
    std::optional<int> handle;
    bool answered = false;
    // The callback writes to locals by reference, so it has to run before load() returns; the
    // advance below brings it about. Each call therefore also moves the test's clock on by
    // kLoadMs.
    host.loadSound(path, [&](std::optional<int> h) {
      handle = h;
      answered = true;
    });
    advance(SimHost::kLoadMs);
    EXPECT_TRUE(answered);
    return handle;
  }
  // The cast cuts off decimals, so adding 0.5 rounds to the nearest millisecond: a tick at 33.33
  // reads " at 33" and one at 66.67 reads " at 67".
  std::string at() const { return " at " + std::to_string(static_cast<int>(host.nowMs() + 0.5)); }
  EventRecorder rec;
};

TEST_F(SimHostTest, TicksComeEveryThirtiethOfASecond) {
  struct Case {
    double at;
    unsigned long long ticks;
  };
  // Ticks fall due at multiples of 33.33 ms, so the cases sit just before and just after the first
  // two. They must stay in ascending order, because the clock runs on from case to case.
  for (Case c : {Case{33.3, 0}, Case{33.34, 1}, Case{66.66, 1}, Case{66.67, 2}, Case{100, 3}, Case{1000, 30}}) {
    SCOPED_TRACE(c.at);
    advanceTo(c.at);
    EXPECT_EQ(runtime->tickCount(), c.ticks);
  }
  // Small steps make the same ticks as one long one.
  for (int i = 0; i < 1000; ++i) advance(1);
  // The count goes on from the 30 ticks of the first second: 1000 ms in one-millisecond steps add
  // another 30.
  EXPECT_EQ(runtime->tickCount(), 60u);
  EXPECT_DOUBLE_EQ(host.nowMs(), 2000);
}

TEST_F(SimHostTest, TicksTimersSoundsAndFilmsHappenInTimeOrder) {
  host.soundLength = [](const std::string&) { return 25.0; };
  runtime->onTick(rec, "tick", [&] { rec.record("tick" + at()); });
  Timer timer(rec, 50, Timer::Repeat::Once, [&] { rec.record("timer" + at()); });
  timer.start();
  // The sound is started from inside its own load callback, so its end is scheduled while the host
  // is already advancing: loaded at 20, plus 25 of length, gives 45.
  host.loadSound("Audios/1000.mp3", [&](std::optional<int> h) {
    rec.record("loaded" + at());
    host.playSound(*h, [&] { rec.record("sound end" + at()); });
  });
  int film = host.openFilm("Videos/2000.flv", [&](MediaStatus) { rec.record("film end" + at()); });
  // Leaves 40 ms of film, which puts its end between the first tick at 33 and the sound's end at
  // 45.
  host.seekFilm(film, SimHost::kFilmMs - 40);
  host.playFilm(film);
  advance(70);
  // The events were set up in a different order from the one expected here, and a single advance
  // covers them all, so the order has to come from their due times.
  EXPECT_TRUE(rec.fired({"loaded at 20", "tick at 33", "film end at 40", "sound end at 45", "timer at 50", "tick at 67"}));
}

TEST_F(SimHostTest, ASoundLoadsAfterTheLoadTimeAndReportsItsEndOnceAfterItsLength) {
  // The length depends on the path, so an end at 500 also shows that the resolver was asked about
  // the right file.
  host.soundLength = [](const std::string& path) { return path == "Audios/short.mp3" ? 500.0 : 2000.0; };
  bool loaded = false;
  std::optional<int> h;
  host.loadSound("Audios/short.mp3", [&](std::optional<int> handle) {
    loaded = true;
    h = handle;
  });
  advance(SimHost::kLoadMs - 0.01);
  EXPECT_FALSE(loaded);
  advance(0.01);
  ASSERT_TRUE(loaded);
  ASSERT_TRUE(h.has_value());

  host.playSound(*h, rec.marker("end"));
  EXPECT_EQ(host.playingSounds(), 1);
  advance(200);
  EXPECT_DOUBLE_EQ(host.soundPosition(*h), 200);
  // Brings the play to 499.99 of 500 ms, the last moment at which silence is still right.
  advance(299.99);
  EXPECT_TRUE(rec.nothingFired());
  advance(0.01);
  EXPECT_TRUE(rec.fired({"end"}));
  EXPECT_DOUBLE_EQ(host.soundPosition(*h), 500);
  EXPECT_EQ(host.playingSounds(), 0);
  advance(5000);
  EXPECT_EQ(rec.count("end"), 1);
  EXPECT_EQ(host.soundsStarted, (std::vector<std::string>{"Audios/short.mp3"}));
}

TEST_F(SimHostTest, AStoppedSoundReportsNoEndAndAReplayReportsOneEndOnly) {
  host.soundLength = [](const std::string&) { return 1000.0; };
  auto h = load("Audios/2400.mp3");
  ASSERT_TRUE(h);

  host.playSound(*h, rec.marker("first play ended"));
  advance(400);
  host.stopSound(*h);
  advance(300);
  EXPECT_DOUBLE_EQ(host.soundPosition(*h), 400) << "the position stays where it stopped";
  // 600 ms were left when the sound stopped, so this runs well past the end it would have had.
  advance(2000);
  EXPECT_TRUE(rec.nothingFired());

  host.playSound(*h, rec.marker("replay ended"));
  advance(500);
  host.playSound(*h, rec.marker("restart ended"));  // started again while playing
  // The replay's own end would have come 500 ms after the restart. Silence through 999 shows that
  // the restart dropped it and that the length counts from 0 again.
  advance(999);
  EXPECT_TRUE(rec.nothingFired());
  advance(1);
  EXPECT_TRUE(rec.fired({"restart ended"}));

  host.playSound(*h, rec.marker("released"));
  advance(100);
  host.releaseSound(*h);
  advance(2000);
  EXPECT_TRUE(rec.didNotFire("released"));
}

TEST_F(SimHostTest, AnUnloadableSoundFailsToLoadAndWithoutAResolverASoundLastsTheDefault) {
  host.markUnloadable("Audios/missing.mp3");
  bool answered = false;
  // Starts with a value, so that the check below passes only if the callback really handed over an
  // empty handle.
  std::optional<int> failed = 1;
  host.loadSound("Audios/missing.mp3", [&](std::optional<int> h) {
    answered = true;
    failed = h;
  });
  advance(SimHost::kLoadMs);
  EXPECT_TRUE(answered);
  EXPECT_FALSE(failed.has_value());

  auto h = load("Audios/other.mp3");
  ASSERT_TRUE(h);
  host.playSound(*h, rec.marker("end"));
  advance(SimHost::kDefaultSoundMs - 1);
  EXPECT_TRUE(rec.nothingFired());
  advance(1);
  EXPECT_TRUE(rec.fired({"end"}));
}

TEST_F(SimHostTest, AFilmPlaysItsLengthOnceAndPausesAndResumesWhereItStood) {
  int film = host.openFilm("Videos/2000.flv", [&](MediaStatus s) {
    rec.record(s == MediaStatus::Ended ? "ended" + at() : "failed" + at());
  });
  EXPECT_FALSE(host.filmPlaying(film));
  host.playFilm(film);
  advance(4000);
  host.pauseFilm(film);
  EXPECT_DOUBLE_EQ(host.filmPosition(film), 4000);
  advance(3000);
  EXPECT_DOUBLE_EQ(host.filmPosition(film), 4000);
  EXPECT_FALSE(host.filmPlaying(film));
  host.playFilm(film);
  // 4000 ms were played before the pause, so 6000 remain. Resumed at 7000, the film stands 1 ms
  // short of its end at 12999; the 3000 ms of pause push the end from 10000 to 13000.
  advance(5999);
  EXPECT_TRUE(rec.nothingFired());
  EXPECT_TRUE(host.filmPlaying(film));
  advance(1);
  EXPECT_TRUE(rec.fired({"ended at 13000"}));
  EXPECT_FALSE(host.filmPlaying(film));
  EXPECT_DOUBLE_EQ(host.filmPosition(film), SimHost::kFilmMs);
  advance(20000);
  EXPECT_EQ(rec.log().size(), 1u);
}

TEST_F(SimHostTest, SeekingAFilmMovesItsEndOrHoldsItWhilePaused) {
  std::vector<std::string> ends;
  auto open = [&](const char* path) {
    // The path is captured by value because the parameter is gone once open() returns, while the
    // callback may run much later.
    return host.openFilm(path, [&, path](MediaStatus) { ends.push_back(std::string(path) + at()); });
  };
  int playing = open("playing");
  host.playFilm(playing);
  advance(1000);
  // 2000 ms remain after the jump, so the end moves from 10000 to 1000 + 2000 = 3000.
  host.seekFilm(playing, 8000);
  EXPECT_TRUE(host.filmPlaying(playing));

  // Prepared as the gallery does: started, paused at once, back to 0.
  int prepared = open("prepared");
  host.setFilmVolume(prepared, 0);
  host.playFilm(prepared);
  host.pauseFilm(prepared);
  host.seekFilm(prepared, 0);

  int paused = open("paused");
  // This film is never started: with 1000 ms left it would end during the long advance below if
  // seeking set it going.
  host.seekFilm(paused, 9000);
  advance(1999);
  EXPECT_TRUE(ends.empty());
  advance(1);
  EXPECT_EQ(ends, (std::vector<std::string>{"playing at 3000"}));
  advance(30000);
  EXPECT_EQ(ends.size(), 1u);
  EXPECT_DOUBLE_EQ(host.filmPosition(paused), 9000);
  EXPECT_DOUBLE_EQ(host.filmPosition(prepared), 0);
  EXPECT_FALSE(host.filmPlaying(prepared));
  EXPECT_EQ(host.filmVolume(prepared), 0);
  host.setFilmVolume(prepared, 1);
  EXPECT_EQ(host.filmVolume(prepared), 1);
  EXPECT_EQ(host.playingFilms(), 0);
}

TEST_F(SimHostTest, AnUnloadableFilmReportsAFailureOnceAndNeverPlays) {
  host.markUnloadable("Videos/3000.flv");
  int film = host.openFilm("Videos/3000.flv", [&](MediaStatus s) {
    rec.record(s == MediaStatus::Failed ? "failed" + at() : "ended" + at());
  });
  // Asked to play before the failure is known; it must not count as playing even in that interval.
  host.playFilm(film);
  EXPECT_FALSE(host.filmPlaying(film));
  advance(SimHost::kFilmMs * 2);
  EXPECT_TRUE(rec.fired({"failed at 20"}));
}

TEST_F(SimHostTest, AClosedFilmReportsNothing) {
  int film = host.openFilm("Videos/4000.flv", [&](MediaStatus) { rec.record("status"); });
  host.playFilm(film);
  advance(5000);
  host.closeFilm(film);
  // Half the film was left at closing, so a full length more covers the end it would have
  // reported.
  advance(SimHost::kFilmMs);
  EXPECT_TRUE(rec.nothingFired());
  EXPECT_EQ(host.playingFilms(), 0);
}

TEST_F(SimHostTest, AdvanceUntilStopsOnceItsConditionHoldsOrAtItsLimit) {
  bool ready = false;
  Timer t(rec, 95, Timer::Repeat::Once, [&] { ready = true; });
  t.start();
  // The condition turns true at 95, but the clock moves in steps of 10, so the wait ends at 100.
  EXPECT_TRUE(host.advanceUntil([&] { return ready; }, 1000, 10));
  EXPECT_DOUBLE_EQ(host.nowMs(), 100);
  // A condition that never holds uses up the whole limit, 100 + 250 = 350, and the answer is
  // false.
  EXPECT_FALSE(host.advanceUntil([] { return false; }, 250, 10));
  EXPECT_DOUBLE_EQ(host.nowMs(), 350);
}

TEST_F(SimHostTest, CheckedMediaMustExistInTheContentFolderAndLookLikeTheirFormat) {
  // The process id keeps test processes running side by side out of each other's folders.
  fs::path dir = fs::temp_directory_path() / ("wk_media_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "Audios");
  auto write = [&](const std::string& name, std::string bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // anything loads it.
    std::ofstream(dir / name, std::ios::binary) << bytes;
  };
  write("Audios/id3.mp3", "ID3");
  // The length is given because the text holds a zero byte, at which a plain C string would end.
  // An MPEG audio frame begins with eleven set bits: FF E0 has them, while FF DF below lacks the
  // last.
  write("Audios/sync.mp3", std::string("\xFF\xE0\x00", 3));
  write("Audios/nosync.mp3", std::string("\xFF\xDF\x00", 3));
  write("Audios/short.mp3", "ID");
  write("Audios/text.mp3", "hello");
  write("film.flv", "FLV\x01");
  write("film2.flv", "FLX\x01");
  write("absolute.mp3", "ID3\x03");
  host.setContentDir(dir.string());
  host.checkMediaFiles = true;

  struct Case {
    std::string path;
    bool loads;
  };
  for (const auto& c : {Case{"Audios/id3.mp3", true}, Case{"Audios/sync.mp3", true}, Case{"Audios/nosync.mp3", false},
                        Case{"Audios/short.mp3", false}, Case{"Audios/text.mp3", false},
                        Case{"Audios/missing.mp3", false}, Case{(dir / "absolute.mp3").string(), true}}) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(load(c.path).has_value(), c.loads);
  }
  for (const auto& c : {Case{"film.flv", true}, Case{"film2.flv", false}, Case{"nofilm.flv", false}}) {
    SCOPED_TRACE(c.path);
    bool failed = false;
    int film = host.openFilm(c.path, [&](MediaStatus s) { failed = s == MediaStatus::Failed; });
    host.playFilm(film);
    advance(SimHost::kLoadMs);
    EXPECT_EQ(failed, !c.loads);
    EXPECT_EQ(host.filmPlaying(film), c.loads);
    // The callback refers to this round's `failed`, so the film is closed before that variable
    // goes out of scope.
    host.closeFilm(film);
  }
  fs::remove_all(dir);
}

// Storage goes to memory without a storage folder and to files with one.
class StorageTest : public SimHostTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) {
      dir = fs::temp_directory_path() / ("wk_storage_" + std::to_string(::getpid()));
      fs::remove_all(dir);
      // The store lies one level below `dir`, so the folder itself does not exist yet, and
      // removing `dir` afterwards takes everything with it.
      host.setStorageDir((dir / "store").string());  // made on the first write
    }
  }
  void TearDown() override {
    SimHostTest::TearDown();
    // An empty path marks the in-memory run, which has nothing on disk to remove.
    if (!dir.empty()) fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_P(StorageTest, AWriteReplacesTheWholeFileAndAReadGivesAtMostWhatWasAskedFor) {
  // A file that was never written has no contents at all, unlike the empty file further down,
  // which reads as "".
  EXPECT_EQ(host.readFile("WorkState.dat", 100).contents(), std::nullopt);
  ASSERT_TRUE(host.writeFileAtomic("WorkState.dat", "0000000000"));
  // Shorter than the first write on purpose: overwriting in place would leave "9915000000".
  ASSERT_TRUE(host.writeFileAtomic("WorkState.dat", "9915"));
  EXPECT_EQ(host.readFile("WorkState.dat", 100).contents(), "9915");
  EXPECT_EQ(host.readFile("WorkState.dat", 4).contents(), "9915");
  EXPECT_EQ(host.readFile("WorkState.dat", 3).contents(), "991");
  ASSERT_TRUE(host.writeFileAtomic("WorkState.dat", ""));
  EXPECT_EQ(host.readFile("WorkState.dat", 100).contents(), "");
  if (GetParam()) {
    EXPECT_TRUE(host.memoryFiles.empty()) << "a storage folder keeps files on disk";
  }
}

TEST_P(StorageTest, AFailedWriteLeavesTheOldFileAndAFailedReadGivesNothing) {
  ASSERT_TRUE(host.writeFileAtomic("WorkState.dat", "old"));
  host.failWrites = true;
  EXPECT_FALSE(host.writeFileAtomic("WorkState.dat", "new"));
  // Writes work again before the read, so the old contents are checked with the host back to
  // normal.
  host.failWrites = false;
  EXPECT_EQ(host.readFile("WorkState.dat", 100).contents(), "old");
  host.failReads = true;
  EXPECT_TRUE(host.readFile("WorkState.dat", 100).failed());
}

// Bool() runs every StorageTest with false and with true; the lambda turns the value into a
// readable test name.
INSTANTIATE_TEST_SUITE_P(InMemoryAndOnDisk, StorageTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OnDisk" : "InMemory"; });

TEST_F(SimHostTest, AWriteThatCannotFinishOnDiskLeavesTheOldFileAndNoLeftovers) {
  fs::path dir = fs::temp_directory_path() / ("wk_atomic_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  host.setStorageDir(dir.string());
  ASSERT_TRUE(host.writeFileAtomic("WorkState.dat", "old"));
  // The second write has to replace an existing file, and the listing then shows that no temporary
  // stayed beside it.
  ASSERT_TRUE(host.writeFileAtomic("WorkState.dat", "new"));
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, (std::vector<std::string>{"WorkState.dat"}));

  // The write goes through a temporary beside the file; something in the
  // way of its first name is passed over and left as it is.
  fs::path blocker = platform::outside::temporaryFor((dir / "WorkState.dat").string());
  // A folder cannot be opened as a file, and the one inside it keeps a plain remove from clearing
  // it away, so the write has to find another name.
  fs::create_directories(blocker / "in the way");
  EXPECT_TRUE(host.writeFileAtomic("WorkState.dat", "newer"));
  EXPECT_EQ(host.readFile("WorkState.dat", 100).contents(), "newer");
  EXPECT_TRUE(fs::is_directory(blocker / "in the way"));
  fs::remove_all(dir);
}

}  // namespace
