// The Qt host's own duties: storage, sound and film ends, device figures,
// fonts, and the length of recordings read from the files themselves.
#include "host_qt/qt_host.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontInfo>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "console/console.h"
#include "host_qt/film_file.h"
#include "host_qt/font_book.h"
#include "host_qt/media_backend.h"
#include "host_qt/media_length.h"
#include "host_qt/qt_test_support.h"
#include "platform/sim_host.h"
#include "support/cerr_capture.h"
#include "support/child_process.h"
#include "support/device_node.h"
#include "support/folder_files.h"

namespace {

using wk::qt::QtHost;
using wk::qt::SoundPlayer;

// A mono 16-bit WAV of `ms` milliseconds of a quiet tone.
std::vector<unsigned char> wav(int ms, int rate = 22050) {
  // Integer arithmetic: 400 ms at 22050 Hz gives 22050 * 400 / 1000 = 8820 samples. The product
  // has to fit an int, which at the default rate holds up to about 97 seconds.
  int samples = rate * ms / 1000;
  std::vector<unsigned char> d;
  // WAV fields are little-endian, so both helpers push the low byte first, whatever the byte order
  // of the machine.
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) d.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  auto put16 = [&](std::uint16_t v) {
    d.push_back(static_cast<unsigned char>(v));
    d.push_back(static_cast<unsigned char>(v >> 8));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) d.push_back(static_cast<unsigned char>(t[i]));
  };
  tag("RIFF");
  // The RIFF size counts all that follows it: 4 bytes of WAVE, 24 of the fmt chunk, 8 of the data
  // header, then two bytes per sample. For 8820 samples that is 36 + 17640 = 17676.
  put32(36 + samples * 2);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);
  put16(1);
  put32(rate);
  // Bytes per second, one channel of two bytes each. A reader can get the length from it: 17640 /
  // 44100 is 0.4 s, the 400 ms asked for.
  put32(rate * 2);
  put16(2);
  put16(16);
  tag("data");
  put32(samples * 2);
  // A sawtooth that climbs from 0 to 49 * 40 = 1960 and starts again every 50 samples, 441 times a
  // second at the default rate. The peak stays far below the 32767 a sample can hold, hence quiet.
  for (int i = 0; i < samples; ++i) put16(static_cast<std::uint16_t>((i % 50) * 40));
  return d;
}

void writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  // The stream is a temporary, closed at the end of this statement, so callers can open, truncate
  // or resize the file straight afterwards.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// MPEG-1 layer III frames at 128 kbit/s and 44.1 kHz: 417 bytes, 1152 samples each.
std::vector<unsigned char> mp3(int frames, bool id3, bool infoFrame) {
  std::vector<unsigned char> d;
  if (id3) {
    // The ten-byte ID3 header ends in octal 24, which is 20, the size of the tag's body. It must
    // match the 20 zero bytes added below, or a reader that skips the tag would miss the first
    // frame.
    for (unsigned char b : {'I', 'D', '3', '\3', '\0', '\0', '\0', '\0', '\0', '\24'}) d.push_back(b);
    d.resize(d.size() + 20, 0);
  }
  auto frame = [&](bool info) {
    // 417 is 144 * 128000 / 44100 rounded down, the length of a frame without padding. The three
    // header bytes must go on agreeing with it, because a reader finds the next frame by this
    // distance.
    std::size_t at = d.size();
    d.resize(at + 417, 0);
    d[at] = 0xFF;
    d[at + 1] = 0xFB;
    d[at + 2] = 0x90;
    // The marker lies behind the 4 header bytes and the 32 bytes of side information of a stereo
    // frame, hence offset 36. The fourth header byte stays zero, which says stereo.
    if (info) {
      d[at + 36] = 'I';
      d[at + 37] = 'n';
      d[at + 38] = 'f';
      d[at + 39] = 'o';
    }
  };
  // The info frame comes ahead of the counted ones and holds no sound, so the length stays that of
  // `frames` frames alone.
  if (infoFrame) frame(true);
  for (int i = 0; i < frames; ++i) frame(false);
  return d;
}

// Base of the tests here. GoogleTest makes a new fixture for each test, so every test starts with
// an empty folder of its own, and the folder outlives the hosts made in the test body.
class QtHostTest : public ::testing::Test {
 protected:
  // The application must exist before a host, a timer or a wait on the event loop is made.
  void SetUp() override { wkqt::application(); }
  QtHost::Options options(SoundPlayer::Output audio = SoundPlayer::Output::Device) {
    QtHost::Options o;
    // Two levels that do not exist yet, so the first write has to make the whole path and not just
    // its last folder.
    o.storageDir = dir.path() + "/store/nested";
    o.contentDir = dir.path();
    o.audio = audio;
    return o;
  }
  // Returns the bare name, not the full path: the host looks it up under contentDir, which is the
  // same folder.
  std::string media(const std::string& name, const std::vector<unsigned char>& bytes) {
    writeFile(dir.path() + "/" + name, bytes);
    return name;
  }

  wkqt::TempDir dir;
};

TEST_F(QtHostTest, StorageIsMadeWhenMissingAndFilesAreReplacedWhole) {
  QtHost host(options());
  // Making a host leaves the disk alone; the folder appears with the first write.
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(host.storageDir())));
  EXPECT_EQ(host.readFile("WorkState.dat", 100).status, platform::FileRead::Status::Missing);
  ASSERT_TRUE(host.writeFileAtomic("WorkState.dat", "0999"));
  EXPECT_EQ(host.readFile("WorkState.dat", 100).contents(), "0999");
  // Shorter than what was there. Writing over the old bytes in place without cutting the file
  // would leave 0999 and be caught by the next line.
  ASSERT_TRUE(host.writeFileAtomic("WorkState.dat", "09"));
  EXPECT_EQ(host.readFile("WorkState.dat", 100).contents(), "09");
  ASSERT_TRUE(host.writeFileAtomic("WorkState.dat", "0123456789"));
  // The second argument caps what is read: of ten bytes the first four come back, and the read
  // still counts as good.
  EXPECT_EQ(host.readFile("WorkState.dat", 4).contents(), "0123");
  // Nothing half-written is left beside the file.
  EXPECT_EQ(QDir(QString::fromStdString(host.storageDir())).entryList(QDir::Files), QStringList{"WorkState.dat"});
}

TEST_F(QtHostTest, AWriteThatCannotBeMadeReportsFailureAndLeavesNothingBehind) {
  // The storage folder's place is taken by a plain file.
  auto blocked = options();
  blocked.storageDir = dir.path() + "/plain";
  writeFile(blocked.storageDir, {'x'});
  EXPECT_FALSE(QtHost(blocked).writeFileAtomic("WorkState.dat", "0999"));
  // The file's place is taken by a folder.
  QtHost host(options());
  // A folder bearing the file's own name. The storage folder itself is fine here, so the failure
  // comes only when the new file is to take its place.
  QDir().mkpath(QString::fromStdString(host.storageDir() + "/WorkState.dat"));
  EXPECT_FALSE(host.writeFileAtomic("WorkState.dat", "0999"));
  // Lists folders as well as files, since the one entry expected is the folder made above; a
  // temporary left by the failed write would be a second.
  EXPECT_EQ(QDir(QString::fromStdString(host.storageDir())).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
            QStringList{"WorkState.dat"});
}

// The window and the headless run keep the same rules for the storage
// files: a write cut short keeps the old file, nothing but a regular file
// is read or written through, and stale temporaries go.
TEST_F(QtHostTest, BothHostsKeepTheSameRulesForTheStorageFiles) {
  namespace fs = std::filesystem;
  const fs::path store = dir.path() + "/rules", elsewhere = dir.path() + "/elsewhere";
  // Old and new contents are both 189 bytes long (4 + 185), so a mix-up shows in the bytes and not
  // in the length, and both exceed the limit of 100 set below.
  const std::string oldBytes = "0999" + std::string(185, '0');
  const std::string newBytes(189, '9');
  auto read = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  };
  auto put = [](const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; };
  // Sorted because a directory iterator gives no order; the expected lists below are in byte order
  // too, with capitals before small letters.
  auto names = [](const fs::path& d) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(d)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  };
  using HostMaker = std::function<std::unique_ptr<platform::Host>()>;
  // Both hosts are reached through the platform::Host interface and made on the same folder, so
  // one body of checks holds for the two. Makers are stored instead of hosts, so that each is
  // built in its own round.
  const std::pair<const char*, HostMaker> hosts[] = {
      {"window", [&]() -> std::unique_ptr<platform::Host> {
         auto o = options();
         o.storageDir = store.string();
         return std::make_unique<QtHost>(o);
       }},
      {"headless", [&]() -> std::unique_ptr<platform::Host> {
         auto h = std::make_unique<platform::SimHost>();
         h->setStorageDir(store.string());
         return h;
       }},
  };
  const fs::path file = store / "WorkState.dat";
  for (const auto& [hostName, makeHost] : hosts) {
    SCOPED_TRACE(hostName);
    // Empties both folders between the steps. The same host lives through all of them, so it has
    // to cope with its storage folder being removed and made again.
    auto fresh = [&] {
      fs::remove_all(store);
      fs::remove_all(elsewhere);
      fs::create_directories(store);
      fs::create_directories(elsewhere);
    };

    fresh();
    put(file, oldBytes);
    auto host = makeHost();
    // The callback answers with text: empty means all went well, anything else is the complaint to
    // show. At most 100 of the 189 bytes fit, so the write breaks off in the middle.
    std::string said = wktest::underFileSizeLimit(100, [&]() -> std::string {
      auto w = host->writeFileAtomic("WorkState.dat", newBytes);
      // A refusal is not enough: the reason must be the system's own text for a file over the
      // limit, so that a failure from another cause does not pass for this one.
      return w ? "a write cut short was taken as done" : w.reason == "File too large" ? "" : w.reason;
    });
    EXPECT_EQ(said, "");
    EXPECT_EQ(read(file), oldBytes) << "a full disk keeps the old file";
    EXPECT_EQ(names(store), std::vector<std::string>{"WorkState.dat"});

    // The real thing, where the test may mount.
    fresh();
    said = wktest::onSmallTmpfs(store.string(), 64, [&]() -> std::string {
      // The old file has to be there before the disk is filled, otherwise there would be nothing
      // for the second write to spare.
      if (!host->writeFileAtomic("WorkState.dat", oldBytes)) return "the first write failed";
      wktest::fillUp(store.string());
      auto w = host->writeFileAtomic("WorkState.dat", newBytes);
      if (w) return "a write on a full disk was taken as done";
      if (read(file) != oldBytes) return "the old file was lost";
      // The filler file is what filled the disk and is expected; any third name would be a
      // temporary left by the failed write.
      return names(store) == std::vector<std::string>{"WorkState.dat", "filler"} ? "" : "something was left behind";
    });
    // rfind with position 0 asks whether the text starts with the skip mark. Where mounting is not
    // allowed only this step is passed over, and the ones below still run.
    if (said.rfind(wktest::kSkip, 0) != 0) {
      EXPECT_EQ(said, "");
    }

    fresh();
    // A plain open for reading would block on a FIFO that has no writer, so a host that does not
    // look at the kind of file first would hang here.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    auto r = host->readFile("WorkState.dat", 100);
    EXPECT_TRUE(r.failed());
    EXPECT_EQ(r.reason, "it is a FIFO, not a regular file");
    EXPECT_FALSE(host->writeFileAtomic("WorkState.dat", newBytes));
    // Renaming a finished temporary over the FIFO would succeed and turn it into a regular file,
    // so its kind is checked as well as the refusal.
    EXPECT_TRUE(fs::is_fifo(file));

    fresh();
    const fs::path device = wktest::deviceIn(elsewhere);
    fs::create_symlink(device, file);
    // The link is judged by what it leads to. Afterwards both ends must be as they were: the
    // device still a device, and the link still pointing at it.
    EXPECT_EQ(host->writeFileAtomic("WorkState.dat", newBytes).reason, "it is a link to a device, not to a regular file");
    EXPECT_TRUE(fs::is_character_file(device));
    EXPECT_EQ(fs::read_symlink(file), device);

    fresh();
    fs::create_symlink(elsewhere / "gone", file);
    EXPECT_EQ(host->writeFileAtomic("WorkState.dat", newBytes).reason, "it is a link that leads nowhere");
    // Opening a dangling link for writing would create its target; the refusal must come before
    // that.
    EXPECT_FALSE(fs::exists(elsewhere / "gone"));

    fresh();
    put(elsewhere / "synced.dat", oldBytes);
    // The permitted link: its target is a regular file. The new bytes must arrive in the target,
    // since a rename over the link itself would leave synced.dat with the old ones.
    fs::create_symlink(elsewhere / "synced.dat", file);
    EXPECT_TRUE(host->writeFileAtomic("WorkState.dat", newBytes));
    EXPECT_EQ(read(elsewhere / "synced.dat"), newBytes);
    EXPECT_EQ(host->readFile("WorkState.dat", 1000).contents(), newBytes);

    fresh();
    put(file, oldBytes);
    // The first three belong to the names passed below, in different temporary spellings, and must
    // go. Notes.tmp is just as old but belongs to neither name, so it stays.
    for (const char* left : {"WorkState.dat.AbXdCd", "WorkState.dat.tmp", "LastPage.dat.tmp.12.3", "Notes.tmp"}) {
      put(store / left, "x");
      // Ageing comes after the writing, because writing would make the file new again.
      wktest::ageFile(store / left, 120);
    }
    // Another copy's write under way is not left over.
    put(store / "WorkState.dat.tmp.77.1", "x");
    host->removeStaleTemporaries({"WorkState.dat", "LastPage.dat"});
    EXPECT_EQ(names(store), (std::vector<std::string>{"Notes.tmp", "WorkState.dat", "WorkState.dat.tmp.77.1"}));
  }
}

TEST_F(QtHostTest, TheDefaultStorageIsTheAppDataFolderTheHeadlessRunUsesToo) {
  // The variable belongs to the whole test program, so it is put back at the end for the tests
  // that follow.
  QByteArray saved = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString(dir.path()));
  EXPECT_EQ(QtHost::defaultStorageDir(), dir.path() + "/wetterkurs");
  EXPECT_EQ(QtHost::defaultStorageDir(), wk::defaultStorageDir());
  // Options without a storage folder: the host falls back to the default, read while the variable
  // points at the test's folder.
  QtHost host(QtHost::Options{});
  EXPECT_EQ(host.storageDir(), dir.path() + "/wetterkurs");
  // qgetenv gives an empty array for an unset variable as well as for an empty one; both are put
  // back as unset.
  if (saved.isEmpty()) {
    qunsetenv("XDG_DATA_HOME");
  } else {
    qputenv("XDG_DATA_HOME", saved);
  }
}

// What a sound's callbacks have told so far. It is captured by reference, so it is declared after
// the host but must be kept until the waits are over.
struct SoundRun {
  std::optional<int> handle;
  // Kept apart from the handle, because an answer without a handle is a valid one: it means the
  // recording could not be loaded.
  bool answered = false;
  // A count and not a flag, so that an end reported twice is noticed.
  int ends = 0;
};

// Each TEST_P below runs twice, once on the audio device and once on the silent clock, and both
// must behave alike.
class SoundTest : public QtHostTest, public ::testing::WithParamInterface<SoundPlayer::Output> {};

TEST_P(SoundTest, ASoundLoadsLaterPlaysItsLengthAndEndsOnce) {
  QtHost host(options(GetParam()));
  std::string file = media("tone.wav", wav(400));
  SoundRun run;
  host.loadSound(file, [&](std::optional<int> h) {
    run.answered = true;
    run.handle = h;
  });
  EXPECT_FALSE(run.answered) << "never inside the call";
  // qWaitFor runs the event loop while it waits, and this is what lets the answer arrive; a plain
  // sleep would wait in vain.
  ASSERT_TRUE(QTest::qWaitFor([&] { return run.answered; }, 5000));
  ASSERT_TRUE(run.handle);
  QElapsedTimer clock;
  clock.start();
  host.playSound(*run.handle, [&] { ++run.ends; });
  QTest::qWait(200);
  double at = host.soundPosition(*run.handle);
  // Wide bounds on purpose: after about 200 ms of a 400 ms tone the position must have moved but
  // not reached the end, however slowly the output started.
  EXPECT_GT(at, 20);
  EXPECT_LT(at, 400);
  ASSERT_TRUE(QTest::qWaitFor([&] { return run.ends > 0; }, 5000));
  EXPECT_GE(clock.elapsed(), 350) << "it took its time";
  // Leaves time for a second, mistaken end to come in before the count is checked.
  QTest::qWait(300);
  EXPECT_EQ(run.ends, 1);
}

TEST_F(QtHostTest, SoundsPlayThroughTheMediaModuleNotOnTheSilentClock) {
  ASSERT_NE(wk::qt::mediaBackend(), nullptr) << wk::qt::mediaBackendError();
  QtHost host(options(SoundPlayer::Output::Device));
  SoundRun run;
  host.loadSound(media("tone.wav", wav(300)), [&](std::optional<int> h) {
    run.answered = true;
    run.handle = h;
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return run.answered; }, 5000));
  ASSERT_TRUE(run.handle);
  host.playSound(*run.handle, [&] { ++run.ends; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return run.ends > 0; }, 5000));
  // The end alone proves nothing, since the silent clock reports one on time too; the host must
  // say which of them played this handle.
  EXPECT_FALSE(host.sounds().isSilent(*run.handle));
}

TEST_P(SoundTest, AStoppedSoundNeverReportsItsEnd) {
  QtHost host(options(GetParam()));
  std::string file = media("tone.wav", wav(300));
  SoundRun run;
  host.loadSound(file, [&](std::optional<int> h) {
    run.answered = true;
    run.handle = h;
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return run.answered; }, 5000));
  ASSERT_TRUE(run.handle);
  host.playSound(*run.handle, [&] { ++run.ends; });
  QTest::qWait(100);
  host.stopSound(*run.handle);
  double stoppedAt = host.soundPosition(*run.handle);
  // Only some 200 ms of the tone were left at the stop, so an end that was still scheduled would
  // have come within these 600 ms.
  QTest::qWait(600);
  EXPECT_EQ(run.ends, 0);
  EXPECT_EQ(host.soundPosition(*run.handle), stoppedAt);
  // Played again, it runs from the start and ends.
  host.playSound(*run.handle, [&] { ++run.ends; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return run.ends > 0; }, 5000));
}

TEST_P(SoundTest, AMissingOrGarbledRecordingIsReportedUnloadableLater) {
  QtHost host(options(GetParam()));
  // 500 times the letter A: neither a RIFF tag nor the 0xFF that starts an MPEG frame is found
  // anywhere in it.
  std::string garbled = media("garbled.mp3", std::vector<unsigned char>(500, 0x41));
  for (const std::string& file : {std::string("Audios/none.mp3"), garbled}) {
    SCOPED_TRACE(file);
    SoundRun run;
    host.loadSound(file, [&](std::optional<int> h) {
      run.answered = true;
      run.handle = h;
    });
    EXPECT_FALSE(run.answered);
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.answered; }, 5000));
    EXPECT_FALSE(run.handle);
  }
}

INSTANTIATE_TEST_SUITE_P(Outputs, SoundTest, ::testing::Values(SoundPlayer::Output::Device, SoundPlayer::Output::Silent),
                         [](const auto& info) {
                           return info.param == SoundPlayer::Output::Device ? "Device" : "SilentClock";
                         });

TEST_F(QtHostTest, HeldMediaWaitsForTheRelease) {
  auto o = options();
  o.holdMedia = true;
  QtHost host(o);
  std::string file = media("tone.wav", wav(200));
  SoundRun run;
  host.loadSound(file, [&](std::optional<int> h) {
    run.answered = true;
    run.handle = h;
  });
  // Well past the time a small file needs. The request must neither be answered nor lost, for the
  // release below has to bring the same callback.
  QTest::qWait(300);
  EXPECT_FALSE(run.answered);
  host.releaseMedia();
  ASSERT_TRUE(QTest::qWaitFor([&] { return run.answered; }, 5000));
  EXPECT_TRUE(run.handle);
}

// A one-second film made with ffmpeg where it is installed, else one of
// the course's own (ten seconds).
struct TestFilm {
  // Empty when no film could be had; FilmTest then skips its tests.
  std::string path;
  // How long a test may wait for the film's end: its length plus ample time for a slow start.
  int waitMs = 0;
};
TestFilm testFilm(const std::string& dir) {
  std::string file = dir + "/film.flv";
  std::string cmd = "ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i testsrc=size=64x48:rate=10:duration=1 "
                    "-c:v flv '" + file + "' >/dev/null 2>&1";
  // A zero exit status means that ffmpeg was found and wrote the file; a missing program gives a
  // non-zero one and leads on to the course's film.
  if (std::system(cmd.c_str()) == 0) return {file, 8000};
  std::string course = std::string(WK_SOURCE_DIR) + "/course/Videos/1002.flv";
  if (QFileInfo::exists(QString::fromStdString(course))) return {course, 20000};
  return {};
}

class FilmTest : public QtHostTest {
 protected:
  void SetUp() override {
    // The base comes first, as it makes the application. A skip raised in SetUp keeps the test
    // body from running.
    QtHostTest::SetUp();
    film = testFilm(dir.path());
    if (film.path.empty()) GTEST_SKIP() << "needs ffmpeg or the course's films";
  }
  TestFilm film;
  // Filled by the film callbacks. As a member it outlives the host, which is local to each test
  // body, so a late status still finds it alive.
  std::vector<platform::MediaStatus> statuses;
};

TEST_F(FilmTest, AFilmShowsItsPicturesAndEndsOnce) {
  QtHost host(options());
  int frames = 0;
  host.repaintWanted = [&] { ++frames; };
  int id = host.openFilm(film.path, [&](platform::MediaStatus s) { statuses.push_back(s); });
  host.setFilmVolume(id, 0);
  host.playFilm(id);
  // The answer follows the request at once, before the event loop has run and any picture has
  // come.
  EXPECT_TRUE(host.filmPlaying(id));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !statuses.empty(); }, film.waitMs));
  EXPECT_EQ(statuses, std::vector<platform::MediaStatus>{platform::MediaStatus::Ended});
  EXPECT_FALSE(host.filmPlaying(id));
  // The made film has ten pictures; asking for more than three leaves room for some being dropped
  // on a busy machine.
  EXPECT_GT(frames, 3);
  auto picture = host.films().frame(id);
  ASSERT_TRUE(picture.image);
  EXPECT_FALSE(picture.image->isNull());
  EXPECT_EQ(host.filmVolume(id), 0);
  QTest::qWait(300);
  EXPECT_EQ(statuses.size(), 1u);
}

TEST_F(FilmTest, APausedFilmHasNoEndAndResumesWhereItStood) {
  QtHost host(options());
  int id = host.openFilm(film.path, [&](platform::MediaStatus s) { statuses.push_back(s); });
  host.playFilm(id);
  // On a busy machine the pipeline may take a while to start and to settle
  // after the pause: wait for both instead of guessing a time.
  ASSERT_TRUE(QTest::qWaitFor([&] { return host.filmPosition(id) > 0; }, 5000));
  host.pauseFilm(id);
  QTest::qWait(300);
  double at = host.filmPosition(id);
  // Longer than the whole made film, so one that ran on in spite of the pause would have ended or
  // moved by now.
  QTest::qWait(1200);
  EXPECT_TRUE(statuses.empty());
  EXPECT_NEAR(host.filmPosition(id), at, 50);
  host.playFilm(id);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !statuses.empty(); }, film.waitMs));
  EXPECT_EQ(statuses.front(), platform::MediaStatus::Ended);
}

TEST_F(FilmTest, SeekingMovesThePosition) {
  QtHost host(options());
  int id = host.openFilm(film.path, [&](platform::MediaStatus s) { statuses.push_back(s); });
  host.playFilm(id);
  host.pauseFilm(id);
  QTest::qWait(300);
  host.seekFilm(id, 600);
  // Pictures of the made film lie 100 ms apart, so a slack of 120 lets a seek land on a
  // neighbouring one.
  ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(host.filmPosition(id) - 600) < 120; }, 3000));
  host.seekFilm(id, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return host.filmPosition(id) < 120; }, 3000));
}

TEST_F(QtHostTest, AFilmThatCannotBeOpenedFailsOnce) {
  QtHost host(options());
  std::vector<platform::MediaStatus> statuses;
  int id = host.openFilm("Videos/none.flv", [&](platform::MediaStatus s) { statuses.push_back(s); });
  host.playFilm(id);
  EXPECT_TRUE(statuses.empty()) << "never inside the call";
  ASSERT_TRUE(QTest::qWaitFor([&] { return !statuses.empty(); }, 3000));
  QTest::qWait(100);
  EXPECT_EQ(statuses, std::vector<platform::MediaStatus>{platform::MediaStatus::Failed});
  EXPECT_FALSE(host.filmPlaying(id));
}

// The longest time the event loop went without running a 10 ms timer.
class StallMeter {
 public:
  // Measures while its owner runs the event loop. The clock starts before the timer, so a hold-up
  // ahead of the first tick counts too.
  StallMeter() {
    clock_.start();
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      // restart returns the time since the last tick and begins anew. If the loop is blocked for
      // 300 ms, the next tick reads about 300 and that stays the maximum; a stall is thus known
      // only after a further tick.
      longest_ = std::max(longest_, clock_.restart());
    });
    timer_.start(10);
  }
  qint64 longestMs() const { return longest_; }

 private:
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 longest_ = 0;
};

// Files in a film's place that cannot play; the backend must not be left to
// find that out by itself, and neither opening nor closing them may hold up
// the window.
TEST_F(QtHostTest, WhatIsNoFilmFailsWithinASecondWithoutHoldingUpTheWindow) {
  const std::string d = dir.path();
  // Writes the head, then sets the size: the rest reads as zeros and, on most file systems, takes
  // no disk space. An ASSERT in here leaves the lambda, not the test.
  auto sized = [](const std::string& path, const std::string& head, off_t size) {
    std::ofstream(path, std::ios::binary) << head;
    ASSERT_EQ(::truncate(path.c_str(), size), 0);
  };
  // Widened before the shift, because 2 << 30 is 2147483648, one more than a 32-bit int holds.
  const off_t twoGiB = off_t(2) << 30;
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
  };
  // Each maker puts one kind of non-film at the given path. The garbage is 4096 + 7 = 4103 bytes
  // and so keeps its exact size; the FLV header is given its length of 9, since the literal has
  // zero bytes inside.
  const Case cases[] = {
      {"empty", [&](const std::string& p) { sized(p, "", 0); }},
      {"garbage", [&](const std::string& p) { sized(p, std::string(4096, '\x5A') + "GARBAGE", 4103); }},
      {"two gigabytes of nothing", [&](const std::string& p) { sized(p, "", twoGiB); }},
      // Passes the look at its first bytes; only the time-box catches it.
      {"an FLV header, then nothing", [&](const std::string& p) { sized(p, std::string("FLV\x01\x05\0\0\0\x09", 9), twoGiB); }},
      {"a folder", [](const std::string& p) { ASSERT_EQ(::mkdir(p.c_str(), 0755), 0); }},
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
  };
  // One host for all cases, so that anything a broken film leaves behind would disturb the next.
  QtHost host(options());
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = d + "/bad" + std::to_string(n++) + ".flv";
    c.make(path);
    StallMeter stalls;
    std::vector<platform::MediaStatus> statuses;
    QElapsedTimer clock;
    clock.start();
    int id = host.openFilm(path, [&](platform::MediaStatus s) { statuses.push_back(s); });
    host.playFilm(id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !statuses.empty(); }, 3000));
    // A second for the host's own limit, and some slack for the event loop.
    EXPECT_LT(clock.elapsed(), 1400);
    host.pauseFilm(id);
    host.closeFilm(id);
    // Lets the timer tick after the close, so that a stall caused by closing is measured, and
    // gives a second failure time to show.
    QTest::qWait(150);
    EXPECT_EQ(statuses, std::vector<platform::MediaStatus>{platform::MediaStatus::Failed});
    EXPECT_LT(stalls.longestMs(), 250);
  }
}

// A film larger than the screen can show is refused before it is decoded,
// as a broken one is, and the size is named; one at the limit is taken.
TEST_F(QtHostTest, AFilmOfMoreThan4096PixelsASideIsRefusedBeforeItIsDecoded) {
  if (std::system("command -v ffmpeg >/dev/null") != 0) GTEST_SKIP() << "needs ffmpeg";
  struct Case {
    const char* size;
    const char* extension;
    bool refused;
  };
  // 4096 is the last size taken and 4112 lies 16 pixels above it. Width and height are each tried
  // alone, because one side over the limit is enough.
  const Case cases[] = {
      {"8000x8000", "mp4", true}, {"8000x8000", "flv", true}, {"8000x8000", "mkv", true},
      {"4112x64", "mp4", true},   {"64x4112", "mkv", true},   {"4096x64", "mp4", false},
      {"64x4096", "flv", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.size) + "." + c.extension);
    const std::string path = dir.path() + "/big_" + c.size + "." + c.extension;
    const std::string cmd = std::string("ffmpeg -nostdin -loglevel error -y -f lavfi -i color=c=green:s=") + c.size +
                            ":d=0.1 -frames:v 1 -c:v libx264 -preset ultrafast -pix_fmt yuv420p '" + path + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    auto size = wk::qt::declaredFilmSize(path);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(std::to_string(size->width) + "x" + std::to_string(size->height), c.size);
    // For the sizes within the limit the check ends with the declared size; they are not opened
    // here.
    if (!c.refused) continue;
    QtHost host(options());
    std::vector<platform::MediaStatus> statuses;
    // Must stand before openFilm, so that the message about the size is caught.
    wktest::CerrCapture said;
    const std::uint64_t before = host.memoryBytes();
    int id = host.openFilm(path, [&](platform::MediaStatus st) { statuses.push_back(st); });
    host.playFilm(id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !statuses.empty(); }, 3000));
    EXPECT_EQ(statuses, std::vector<platform::MediaStatus>{platform::MediaStatus::Failed});
    EXPECT_LT(host.memoryBytes(), before + (std::uint64_t{100} << 20)) << "nothing was decoded";
    host.closeFilm(id);
    std::string w = c.size;
    // Turns 8000x8000 into 8000 x 8000, the spelling used in the message.
    w.replace(w.find('x'), 1, " x ");
    const std::string told = said.take();
    EXPECT_NE(told.find(path + " is " + w + " pixels"), std::string::npos) << told;
  }
}

TEST_F(FilmTest, AtItsEndAFilmKeepsItsLastPictureAndCanPlayAgain) {
  QtHost host(options());
  int id = host.openFilm(film.path, [&](platform::MediaStatus s) { statuses.push_back(s); });
  host.playFilm(id);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !statuses.empty(); }, film.waitMs));
  QTest::qWait(200);
  double end = host.filmPosition(id);
  // The serial tells one picture from another, so an equal serial later means that no new picture
  // arrived, even one that looks the same.
  std::uint64_t picture = host.films().frame(id).serial;
  // What the film page does at the end: it pauses the film. Rewinding there
  // would show the first picture again.
  host.pauseFilm(id);
  QTest::qWait(600);
  EXPECT_GT(end, 800);
  EXPECT_NEAR(host.filmPosition(id), end, 50);
  EXPECT_EQ(host.films().frame(id).serial, picture) << "a new picture came after the end";
  // The gallery rewinds a film that has ended and plays it again.
  host.seekFilm(id, 0);
  host.playFilm(id);
  // The list still holds the Ended of the first run, so the second run is over when there are two.
  ASSERT_TRUE(QTest::qWaitFor([&] { return statuses.size() == 2; }, film.waitMs));
  EXPECT_EQ(statuses.back(), platform::MediaStatus::Ended);
}

TEST_F(FilmTest, AFilmPausedWhileItLoadsWaitsReadyAndIsNotTakenForBroken) {
  QtHost host(options());
  // As the gallery prepares its films: started, paused and rewound at once;
  // and as a key or HALT stops a film page that is still loading.
  StallMeter stalls;
  int id = host.openFilm(film.path, [&](platform::MediaStatus s) { statuses.push_back(s); });
  host.playFilm(id);
  host.pauseFilm(id);
  host.seekFilm(id, 0);
  // Longer than the 1400 ms within which a file that cannot play is given up in the test above, so
  // a pause mistaken for a failed load would show.
  QTest::qWait(1600);
  EXPECT_LT(stalls.longestMs(), 250);
  EXPECT_TRUE(statuses.empty()) << "no end, and no failure after the time for loading";
  EXPECT_FALSE(host.filmPlaying(id));
  EXPECT_LT(host.filmPosition(id), 100);
  host.playFilm(id);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !statuses.empty(); }, film.waitMs));
  EXPECT_EQ(statuses.front(), platform::MediaStatus::Ended);
}

// Reads the kernel's count of this process's threads. From a line such as Threads: 23 the first 8
// characters are cut and stoi skips the blank. Without such a line the result is 0.
int threadCount() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
  }
  return 0;
}

// H.264, as the course's films are: the decoder that starts a thread per
// processor core unless told otherwise.
TEST_F(QtHostTest, FilmsPlayingSideBySideUseAFewThreadsEach) {
  std::string file = dir.path() + "/h264.flv";
  std::string cmd = "ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i testsrc=size=320x240:rate=25:duration=4 "
                    "-c:v libx264 -pix_fmt yuv420p '" + file + "' >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "needs ffmpeg with libx264";
  QtHost host(options());
  host.openFilm(file, {});  // the backend's own threads, made once
  QTest::qWait(500);
  int before = threadCount();
  constexpr int kFilms = 3;
  std::vector<int> ids;
  for (int i = 0; i < kFilms; ++i) {
    ids.push_back(host.openFilm(file, {}));
    host.setFilmVolume(ids.back(), 0);
    host.playFilm(ids.back());
  }
  // All films must be well under way at the same time, because decoder threads may start only with
  // the first pictures.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return std::all_of(ids.begin(), ids.end(), [&](int id) { return host.filmPosition(id) > 300; }); }, 8000));
  // Whole-number division: 38 more threads for three films still count as 12 each, 39 count as 13
  // and fail.
  int perFilm = (threadCount() - before) / kFilms;
  EXPECT_LE(perFilm, 12) << "threads per playing film";
  for (int id : ids) host.closeFilm(id);
  // Threads end some time after the close, so the count is polled. It need only come within four
  // of the start, as a few may stay for reuse.
  ASSERT_TRUE(QTest::qWaitFor([&] { return threadCount() <= before + 4; }, 5000)) << threadCount() << " threads";
}

TEST_F(QtHostTest, RecordingLengthsComeFromTheFilesThemselves) {
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    std::optional<double> ms;
  };
  // One frame lasts 1152 / 44.1, about 26.12 ms, so 100 frames make some 2612 ms and 40 make some
  // 1045 ms.
  const double frameMs = 1152 * 1000.0 / 44100;
  const Case cases[] = {
      {"wav", wav(1500, 22050), 1500},
      {"mp3", mp3(100, false, false), 100 * frameMs},
      {"mp3 with a tag and an info frame", mp3(40, true, true), 40 * frameMs},
      {"garbage", std::vector<unsigned char>(1000, 0x41), std::nullopt},
      {"empty", {}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // For the empty case data() may be null with a size of 0, so the reader must not touch the
    // pointer before looking at the size.
    auto ms = wk::qt::recordingLengthMs(c.bytes.data(), c.bytes.size());
    ASSERT_EQ(ms.has_value(), c.ms.has_value());
    if (ms) {
      // A slack of 1 ms is far less than a frame, so counting the info frame as sound, 26 ms too
      // much, would fail.
      EXPECT_NEAR(*ms, *c.ms, 1);
    }
  }
}

// A narration of 20 GiB (an MP3 start, then a sparse tail) where no sound
// can be heard: its length for the silent clock is read from a bounded
// head and off the event thread, so that the window neither stalls nor
// takes the file into memory.
TEST_F(QtHostTest, AHugeRecordingOnTheSilentClockNeitherStallsNorFillsTheMemory) {
  namespace fs = std::filesystem;
  const std::vector<unsigned char> head = mp3(100, false, false);
  const std::string name = media("huge.mp3", head);
  const fs::path file = dir.path() + "/" + name;
  std::error_code ec;
  // Grows the file with zeros behind the 41700 bytes of real frames. Where the file system or a
  // limit forbids it the test is skipped.
  fs::resize_file(file, std::uintmax_t{20} << 30, ec);
  if (ec) GTEST_SKIP() << "no sparse file of 20 GiB here: " << ec.message();
  QtHost host(options(SoundPlayer::Output::Silent));
  const std::uint64_t before = host.memoryBytes();
  // The longest gap between the ticks of a 5 ms timer while the sound loads.
  QElapsedTimer sinceTick;
  qint64 longestGap = 0;
  QTimer ticks;
  QObject::connect(&ticks, &QTimer::timeout, [&] {
    longestGap = std::max(longestGap, sinceTick.restart());
  });
  SoundRun run;
  sinceTick.start();
  ticks.start(5);
  host.loadSound(name, [&](std::optional<int> h) {
    run.answered = true;
    run.handle = h;
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return run.answered; }, 10000));
  // Lets the timer tick once more, so that a stall around the answer itself is counted.
  QTest::qWait(50);
  ticks.stop();
  // The numbers are unsigned and memory can shrink meanwhile; without this test the difference
  // would wrap round to a huge value.
  const std::uint64_t grew = host.memoryBytes() > before ? host.memoryBytes() - before : 0;
  // Removed before the first check that can end the test. Playing goes on without it, as the
  // silent clock needs only the length already found.
  fs::remove(file);
  ASSERT_TRUE(run.handle) << "the head holds a recording";
  EXPECT_LT(longestGap, 100) << "ms the event loop stood still";
  EXPECT_LT(grew, std::uint64_t{100} << 20) << "bytes of memory taken";
  QElapsedTimer clock;
  clock.start();
  host.playSound(*run.handle, [&] { ++run.ends; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return run.ends > 0; }, 10000));
  // About 2612 ms. Had the length been worked out from the full 20 GiB at 128 kbit/s, the sound
  // would last some fifteen days.
  EXPECT_NEAR(static_cast<double>(clock.elapsed()), 100 * 1152 * 1000.0 / 44100, 400) << "the head's length";
}

TEST_F(QtHostTest, MemoryIsWhatTheProcessHoldsNotWhatItReserved) {
  QtHost host(options());
  std::uint64_t before = host.memoryBytes();
  ASSERT_GT(before, 1u << 20);
  const std::size_t size = 96u << 20;
  // Volatile, so that the compiler must carry out the writes below although nobody reads them.
  auto* block = static_cast<volatile char*>(std::malloc(size));
  ASSERT_TRUE(block);
  EXPECT_LT(host.memoryBytes(), before + (32u << 20)) << "reserved but untouched";
  // One write per 4096-byte page is enough to make the system supply it. All 96 MiB are then held,
  // and the check asks for 80 to leave room for other changes.
  for (std::size_t i = 0; i < size; i += 4096) block[i] = 1;
  EXPECT_GT(host.memoryBytes(), before + (80u << 20));
  std::free(const_cast<char*>(block));
}

TEST_F(QtHostTest, TheCourseFontsResolveToInstalledFaces) {
  struct Case {
    const char* family;
    std::vector<QString> accepted;
  };
  const Case cases[] = {
      {"Roboto", {"Roboto"}},
      {"Arial", {"Liberation Sans", "Arimo", "Arial"}},
      {"Verdana", {"DejaVu Sans", "Verdana"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.family);
    // QFontInfo names the face really found, whereas the font itself would only repeat the family
    // asked for.
    QFontInfo info(wk::qt::FontBook::instance().font(platform::TextFormat{c.family, 16, 0, false}));
    EXPECT_NE(std::find(c.accepted.begin(), c.accepted.end(), info.family()), c.accepted.end())
        << info.family().toStdString();
  }
  QtHost host(options());
  auto regular = host.measureText({"Arial", 16, 0, false}, "Ansicht verschieben");
  auto bold = host.measureText({"Arial", 16, 0, true}, "Ansicht verschieben");
  auto wide = host.measureText({"Verdana", 16, 0, false}, "Ansicht verschieben");
  EXPECT_GT(regular.width, 100);
  EXPECT_GT(bold.width, regular.width);
  EXPECT_GT(wide.width, regular.width) << "Verdana's stand-in is the wider face";
  EXPECT_GE(regular.height, 16);
  // Sizes scale exactly, so a layout measured at one size holds at any.
  auto twice = host.measureText({"Arial", 32, 0, false}, "Ansicht verschieben");
  // Exact doubling rules out widths rounded to whole pixels or hinted for each size, which would
  // drift apart between 16 and 32.
  EXPECT_DOUBLE_EQ(twice.width, 2 * regular.width);
  EXPECT_DOUBLE_EQ(twice.height, 2 * regular.height);
}

TEST_F(QtHostTest, ATouchScreenIsReportedWhenOneIsThere) {
  // Registered before the host is made, so that the host finds it whenever it looks. The device
  // then stays for the rest of the program.
  wkqt::touchScreen();
  QtHost host(options());
  EXPECT_TRUE(host.touchScreen());
}

}  // namespace
