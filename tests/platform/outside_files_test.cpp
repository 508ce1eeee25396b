// Files from outside: only regular files are read, nothing blocks, a link
// is followed only to a regular file, and a write that did not reach the
// disk whole never replaces the old file.
#include "platform/outside_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/device_node.h"
#include "support/folder_files.h"

namespace {

namespace fs = std::filesystem;
using wktest::filesIn;
using wktest::readAll;
using wktest::writeAll;
using platform::FileRead;
using platform::outside::readRegularFile;
using platform::outside::replaceFile;

const std::string kName = "WorkState.dat";
// Both contents are 189 bytes long, 4 + 185 here and 4 + 184 + 1 below. They differ in the last
// byte alone, so a new content cut short by one byte is also the beginning of the old one.
const std::string kOld = "0999" + std::string(185, '0');
const std::string kNew = "0999" + std::string(184, '0') + "9";

// A state of the disk to test against, with what it needs from the user and the build.
// OutsideFiles::arrange() builds it in empty folders, or leaves it out where those needs are not
// met.
struct Scene {
  const char* name;
  // Gets the path under test, where nothing stands yet, and a second folder for the targets of
  // links. An ASSERT inside it returns from this function alone; the test that called it goes on.
  std::function<void(const fs::path& file, const fs::path& elsewhere)> make;
  // The superuser reads and writes past permissions.
  bool needsPermissions = false;
  // A FIFO or a device node (wktest::kSpecialFiles).
  bool needsSpecialFiles = false;
};

// Gives each test two empty folders, one for the file under test and one for whatever links lead
// to. The process id in the root's name keeps test processes that run at the same time apart.
class OutsideFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("wk_outside_files_" + std::to_string(::getpid()));
    // A process that ended without its TearDown may have left a folder under the same id.
    fs::remove_all(root);
    store = root / "store";
    elsewhere = root / "elsewhere";
    fs::create_directories(store);
    fs::create_directories(elsewhere);
  }
  void TearDown() override {
    std::error_code ec;
    // A scene may have taken write permission from the folder, and without it the entries inside
    // could not be deleted. The error code keeps both calls from throwing, for instance when the
    // folder is already gone.
    fs::permissions(store, fs::perms::owner_all, ec);
    fs::remove_all(root, ec);
  }
  fs::path file() const { return store / kName; }
  // Makes `scene` in fresh folders; false where this user or this build
  // cannot make it.
  bool arrange(const Scene& scene) {
    if (scene.needsPermissions && ::geteuid() == 0) return false;
    if (wktest::leftOutWithoutSpecialFiles(scene.needsSpecialFiles, scene.name)) return false;
    // Run by hand so that the scenes of one loop do not see each other's files. The paths come out
    // the same, but whatever a test wrote before this call is lost, so extra files have to be
    // written after it.
    TearDown();
    SetUp();
    scene.make(file(), elsewhere);
    return true;
  }

  fs::path root, store, elsewhere;
};

TEST_F(OutsideFiles, OnlyARegularFileIsReadAndNothingElseBlocksOrCountsAsThere) {
  struct Case {
    Scene setup;
    std::size_t maxBytes;
    FileRead::Status status;
    std::string bytes;
    std::string reason;
  };
  using S = FileRead::Status;
  // Missing carries no reason, while Failed has to say why. A file longer than the limit is still
  // Read: ten bytes with a limit of 4 give "0123", so the status alone does not tell a cut content
  // from a whole one.
  const Case cases[] = {
      {{"missing", [](auto&, auto&) {}}, 100, S::Missing, "", ""},
      {{"regular", [](auto& f, auto&) { writeAll(f, "0999"); }}, 100, S::Read, "0999", ""},
      {{"empty", [](auto& f, auto&) { writeAll(f, ""); }}, 100, S::Read, "", ""},
      {{"longer than asked for", [](auto& f, auto&) { writeAll(f, "0123456789"); }}, 4, S::Read, "0123", ""},
      {{"link to a regular file",
        [](auto& f, auto& e) {
          writeAll(e / "synced.dat", "0999");
          fs::create_symlink(e / "synced.dat", f);
        }},
       100, S::Read, "0999", ""},
      {{"dangling link", [](auto& f, auto& e) { fs::create_symlink(e / "gone", f); }}, 100, S::Missing, "", ""},
      {{"link loop",
        [](auto& f, auto& e) {
          // The target comes first and the link second, and the target need not exist yet. So
          // "back" is made to point at the file's name, and the next line closes the circle.
          fs::create_symlink(f, e / "back");
          fs::create_symlink(e / "back", f);
        }},
       100, S::Failed, "", "it is a link that leads round in a circle"},
      {{"folder", [](auto& f, auto&) { fs::create_directory(f); }}, 100, S::Failed, "",
       "it is a folder, not a regular file"},
      {{"FIFO", [](auto& f, auto&) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, false, true}, 100, S::Failed, "",
       "it is a FIFO, not a regular file"},
      {{"link to a FIFO",
        [](auto& f, auto& e) {
          // Nobody writes to this FIFO, so a plain blocking open for reading would wait here for
          // good and the test would hang instead of failing.
          ASSERT_EQ(::mkfifo((e / "pipe").c_str(), 0644), 0);
          fs::create_symlink(e / "pipe", f);
        },
        false, true},
       100, S::Failed, "", "it is a link to a FIFO, not to a regular file"},
      {{"link to a device", [](auto& f, auto& e) { fs::create_symlink(wktest::deviceIn(e), f); }, false, true}, 100,
       S::Failed, "", "it is a link to a device, not to a regular file"},
      {{"unreadable", [](auto& f, auto&) {
          // Written while the file still has its permissions, since afterwards this user could not
          // open it.
          writeAll(f, "0999");
          fs::permissions(f, fs::perms::none);
        }, true},
       100, S::Failed, "", "Permission denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setup.name);
    if (!arrange(c.setup)) continue;
    FileRead r = readRegularFile(file().string(), c.maxBytes);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.bytes, c.bytes);
    EXPECT_EQ(r.reason, c.reason);
    // The path reported is the one asked for, even where a link led somewhere else.
    EXPECT_EQ(r.path, file().string());
  }
}

TEST_F(OutsideFiles, AFileThatCannotBeThereIsMissing) {
  // The storage "folder" is a plain file, or the name is longer than any
  // file system takes.
  writeAll(root / "plain", "x");
  // The system refuses these two paths for different reasons, a parent that is no folder and a
  // name that is too long, yet both count as Missing and not as Failed. Writing to such paths does
  // fail, with a reason, as a later test expects.
  EXPECT_EQ(readRegularFile((root / "plain" / kName).string(), 100).status, FileRead::Status::Missing);
  EXPECT_EQ(readRegularFile((store / std::string(300, 'a')).string(), 100).status, FileRead::Status::Missing);
}

TEST_F(OutsideFiles, AWriteReplacesOnlyARegularFileOrOneALinkLeadsToAndElseLeavesAllAsItWas) {
  struct Case {
    Scene setup;
    std::string reason;  // "" for a write that works
    // What must hold afterwards, beyond the common checks.
    std::function<void(const fs::path& file, const fs::path& elsewhere)> after;
  };
  auto stillOld = [](const fs::path& f, auto&) { EXPECT_EQ(readAll(f), kOld); };
  // The last function of a case runs after failed writes too, because there the point is that the
  // link, its target or the old file is still as the scene made it.
  const Case cases[] = {
      {{"new file", [](auto&, auto&) {}}, "", [](auto& f, auto&) { EXPECT_EQ(readAll(f), kNew); }},
      {{"old file",
        [](auto& f, auto&) {
          writeAll(f, kOld);
          // This is mode 0640, which a newly made file would not have under the common umask 022,
          // so a replacement that forgot to carry the mode over would be noticed.
          fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        }},
       "",
       [](auto& f, auto&) {
         EXPECT_EQ(readAll(f), kNew);
         EXPECT_EQ(fs::status(f).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
             << "the learner's file keeps who may read it";
       }},
      {{"link to a regular file",
        [](auto& f, auto& e) {
          writeAll(e / "synced.dat", kOld);
          fs::create_symlink(e / "synced.dat", f);
        }},
       "",
       [](auto& f, auto& e) {
         EXPECT_TRUE(fs::is_symlink(f)) << "the link stays";
         EXPECT_EQ(readAll(e / "synced.dat"), kNew);
         // No temporary may be left beside the link's target either, not just beside the link.
         EXPECT_EQ(filesIn(e), std::vector<std::string>{"synced.dat"});
       }},
      {{"dangling link", [](auto& f, auto& e) { fs::create_symlink(e / "gone", f); }}, "it is a link that leads nowhere",
       [](auto& f, auto& e) {
         // Two things could go wrong here: the link could be replaced by a file, or the file it
         // names could be created. Each has its own check.
         EXPECT_EQ(fs::read_symlink(f), e / "gone");
         EXPECT_FALSE(fs::exists(e / "gone"));
       }},
      {{"link to a device", [](auto& f, auto& e) { fs::create_symlink(wktest::deviceIn(e), f); }, false, true},
       "it is a link to a device, not to a regular file",
       [](auto& f, auto&) { EXPECT_TRUE(fs::is_character_file(fs::read_symlink(f))); }},
      {{"link to a FIFO",
        [](auto& f, auto& e) {
          ASSERT_EQ(::mkfifo((e / "pipe").c_str(), 0644), 0);
          fs::create_symlink(e / "pipe", f);
        },
        false, true},
       "it is a link to a FIFO, not to a regular file", [](auto&, auto& e) { EXPECT_TRUE(fs::is_fifo(e / "pipe")); }},
      {{"folder", [](auto& f, auto&) { fs::create_directory(f); }}, "it is a folder, not a regular file",
       [](auto& f, auto&) { EXPECT_TRUE(fs::is_directory(f)); }},
      {{"FIFO", [](auto& f, auto&) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, false, true},
       "it is a FIFO, not a regular file",
       [](auto& f, auto&) { EXPECT_TRUE(fs::is_fifo(f)); }},
      {{"read-only folder",
        [](auto& f, auto&) {
          // The old file stays readable, but without write permission on the folder no new name
          // can be made in it, so there is no place for a temporary.
          writeAll(f, kOld);
          fs::permissions(f.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
        },
        true},
       "Permission denied", stillOld},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setup.name);
    if (!arrange(c.setup)) continue;
    // Listed after the scene is built, so that a failed write is measured against the scene's own
    // entries, which may be none.
    const std::vector<std::string> before = filesIn(store);
    auto w = replaceFile(store.string(), kName, kNew);
    EXPECT_EQ(w.ok, c.reason.empty());
    EXPECT_EQ(w.reason, c.reason);
    EXPECT_EQ(w.path, file().string());
    if (w.ok) {
      // Here the folder holds nothing but the file. An updateFile() call, by contrast, leaves its
      // lock file behind, and the tests for it count that in.
      EXPECT_EQ(filesIn(store), std::vector<std::string>{kName}) << "no temporary or lock is left";
    } else {
      EXPECT_EQ(filesIn(store), before) << "a failed write leaves nothing behind";
    }
    c.after(file(), elsewhere);
  }
}

TEST_F(OutsideFiles, AWriteMakesItsFolderOrSaysWhyItCannot) {
  // Two levels are missing, so making just the last folder would not be enough.
  fs::path nested = root / "new" / "deeper";
  ASSERT_TRUE(replaceFile(nested.string(), kName, kNew));
  EXPECT_EQ(readAll(nested / kName), kNew);

  // The same plain file is met in two ways: first as the folder itself, which exists but is of the
  // wrong kind, then as the parent of a folder that would have to be made. The two messages differ
  // accordingly.
  writeAll(root / "plain", "x");
  auto w = replaceFile((root / "plain").string(), kName, kNew);
  EXPECT_FALSE(w);
  EXPECT_EQ(w.reason, "its folder " + (root / "plain").string() + " is not a folder");
  w = replaceFile((root / "plain" / "store").string(), kName, kNew);
  EXPECT_FALSE(w);
  EXPECT_EQ(w.reason, "its folder " + (root / "plain" / "store").string() + " cannot be made: Not a directory");
  EXPECT_EQ(readAll(root / "plain"), "x");

  const std::vector<std::string> before = filesIn(store);
  w = replaceFile(store.string(), std::string(300, 'a'), kNew);
  EXPECT_FALSE(w);
  EXPECT_EQ(w.reason, "File name too long");
  EXPECT_EQ(filesIn(store), before) << "no file of a shortened name is made";
}

// A write the disk cannot take whole: the temporary takes part of the bytes
// or none, and the old file must stay. A lowered file size limit fails the
// write as a full disk does, without mounting anything.
TEST_F(OutsideFiles, AWriteCutShortNeverReplacesTheOldFile) {
  // The limits let through nothing, about half, and 188 of 189 bytes. The last is the closest
  // case, because just the byte that tells new from old is missing.
  for (std::size_t limit : {std::size_t{0}, std::size_t{100}, kNew.size() - 1}) {
    SCOPED_TRACE("limit " + std::to_string(limit));
    writeAll(file(), kOld);
    // The function given here reports its finding as text, with an empty string for success. The
    // file and the folder are then looked at outside the limit.
    std::string said = wktest::underFileSizeLimit(limit, [&]() -> std::string {
      auto w = replaceFile(store.string(), kName, kNew);
      if (w.ok) return "the write was taken as done";
      if (w.reason != "File too large") return "reason: " + w.reason;
      return "";
    });
    EXPECT_EQ(said, "");
    EXPECT_EQ(readAll(file()), kOld);
    EXPECT_EQ(filesIn(store), std::vector<std::string>{kName});
  }
  // The counterpart: a limit of exactly 189 bytes must let the write through, which shows that the
  // refusals above come from the missing bytes.
  std::string said = wktest::underFileSizeLimit(kNew.size(), [&]() -> std::string {
    return replaceFile(store.string(), kName, kNew) ? "" : "a write within the limit failed";
  });
  EXPECT_EQ(said, "");
  EXPECT_EQ(readAll(file()), kNew);
}

TEST_F(OutsideFiles, OnAFullDiskTheOldFileStaysAndAWriteWorksOnceThereIsRoom) {
  // The order of the steps matters: the first write needs room, the filler then takes what is
  // left, and removing it makes room for the last write. Each step returns its own message, so a
  // failure names the step at which it happened.
  std::string said = wktest::onSmallTmpfs(store.string(), 64, [&]() -> std::string {
    if (!replaceFile(store.string(), kName, kOld)) return "the first write failed";
    wktest::fillUp(store.string());
    auto w = replaceFile(store.string(), kName, kNew);
    if (w.ok) return "a write on a full disk was taken as done";
    if (w.reason != "No space left on device") return "reason: " + w.reason;
    if (readAll(store / kName) != kOld) return "the old file was lost: '" + readAll(store / kName) + "'";
    // The filler belongs in the expected list, after the file, since capital letters sort before
    // small ones.
    if (filesIn(store) != std::vector<std::string>{kName, "filler"}) return "something was left behind";
    fs::remove(store / "filler");
    if (!replaceFile(store.string(), kName, kNew) || readAll(store / kName) != kNew) return "no write after the fault";
    return "";
  });
  // Searching from position 0 tests for a prefix. A text that begins with kSkip means the small
  // disk could not be set up, which is no failure of the write.
  if (said.rfind(wktest::kSkip, 0) == 0) GTEST_SKIP() << said;
  EXPECT_EQ(said, "");
}

TEST_F(OutsideFiles, OnlyTheTemporariesOfOurOwnFilesAreStale) {
  const std::vector<std::string> ours = {"WorkState.dat", "LastPage.dat"};
  struct Entry {
    const char* name;
    bool stale;
  };
  // Stale endings are ".tmp", ".tmp." with two numbers, and six letters with capitals mixed in.
  // "backup", "Backup" and "BACKUP" have six letters too but must stay, as must endings with a
  // digit or a seventh letter. The part before the ending has to be one of our names, joined by a
  // dot.
  const Entry table[] = {
      {"WorkState.dat.tmp", true},     {"LastPage.dat.tmp", true},       {"WorkState.dat.qZmTfa", true},
      {"WorkState.dat.tmp.4711.3", true}, {"WorkState.dat.tmp.4711.", false}, {"WorkState.dat.tmp.x.3", false},
      {"WorkState.dat.lock", false},
      {"LastPage.dat.OhvQKL", true},   {"WorkState.dat", false},         {"WorkState.dat.bak", false},
      {"WorkState.dat.backup", false}, {"WorkState.dat.Backup", false},  {"WorkState.dat.BACKUP", false},
      {"WorkState.dat.tmp2", false},   {"WorkState.dat.aB3xYz", false},  {"WorkState.dat.aBcxYzz", false},
      {"Notes.txt.tmp", false},        {"WorkState.datXtmp", false},     {"WorkState.dat.", false},
      {".tmp", false},
  };
  for (const auto& e : table) {
    EXPECT_EQ(platform::outside::isStaleTemporary(e.name, ours), e.stale) << e.name;
  }

  // In the folder: files and links of those names go, links without their
  // targets; a folder of such a name and everything else stays.
  writeAll(store / "WorkState.dat", kOld);
  writeAll(store / "WorkState.dat.tmp", "0999");
  writeAll(store / "LastPage.dat.AbQdCd", "2100");
  writeAll(store / "WorkState.dat.bak", kOld);
  writeAll(elsewhere / "target", "keep");
  fs::create_symlink(elsewhere / "target", store / "LastPage.dat.tmp");
  fs::create_directory(store / "WorkState.dat.FoLder");
  writeAll(store / "WorkState.dat.tmp.4711.3", kNew);
  // Where a link itself cannot be dated back it still counts as new, so whether it should go or
  // stay is settled only after the attempt.
  bool linkAged = true;
  // Everything present is made old, including what must stay, so those entries are kept for their
  // name or kind and not for their age. The five extra seconds put the age clearly past the limit.
  for (const auto& name : filesIn(store)) {
    bool aged = wktest::ageFile(store / name, platform::outside::kStaleTemporarySeconds + 5);
    if (name == "LastPage.dat.tmp") {
      linkAged = aged;
    } else if (!aged) {
      // The storage_faults script ages them from its shell instead.
      GTEST_SKIP() << "this build cannot date a file back";
    }
  }
  // Written just now: another copy of the course is writing it.
  writeAll(store / "WorkState.dat.tmp.4712.1", kNew);
  writeAll(store / "LastPage.dat.tmp.4712.2", "2100");
  auto removed = platform::outside::removeStaleTemporaries(store.string(), ours);
  // The order in which entries are removed is not what is tested, so both sides are sorted before
  // they are compared.
  std::sort(removed.begin(), removed.end());
  std::vector<std::string> gone = {"LastPage.dat.AbQdCd", "WorkState.dat.tmp", "WorkState.dat.tmp.4711.3"};
  std::vector<std::string> left = {"LastPage.dat.tmp.4712.2", "WorkState.dat", "WorkState.dat.FoLder",
                                   "WorkState.dat.bak", "WorkState.dat.tmp.4712.1"};
  (linkAged ? gone : left).push_back("LastPage.dat.tmp");
  std::sort(gone.begin(), gone.end());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(removed, gone);
  EXPECT_EQ(filesIn(store), left);
  EXPECT_EQ(readAll(elsewhere / "target"), "keep");
  EXPECT_EQ(readAll(store / "WorkState.dat"), kOld);
}

// Something at the temporary's name (a copy's leftover, or planted there)
// neither blocks the write nor is written through or removed.
TEST_F(OutsideFiles, WhateverStandsAtTheTemporarysNameIsPassedOver) {
  // Each scene occupies the name that temporaryFor() gives for the file before the update runs.
  // The folder has another one inside it, so it is not empty and could not be cleared away by a
  // simple remove.
  const Scene scenes[] = {
      {"folder", [](auto& f, auto&) { fs::create_directories(fs::path(platform::outside::temporaryFor(f)) / "x"); }},
      {"FIFO", [](auto& f, auto&) { ASSERT_EQ(::mkfifo(platform::outside::temporaryFor(f).c_str(), 0644), 0); }, false,
       true},
      {"link", [](auto& f, auto& e) { fs::create_symlink(e / "victim", platform::outside::temporaryFor(f)); }},
      {"another copy's temporary", [](auto& f, auto&) { writeAll(platform::outside::temporaryFor(f), "1111"); }},
  };
  for (const auto& scene : scenes) {
    SCOPED_TRACE(scene.name);
    if (!arrange(scene)) continue;
    writeAll(file(), kOld);
    // Written after arrange(), which empties the folders. From here on the link scene leads to a
    // real file, and a write through it would change "keep".
    writeAll(elsewhere / "victim", "keep");
    const std::string temp = platform::outside::temporaryFor(file().string());
    const std::vector<std::string> before = filesIn(store);
    auto w = platform::outside::updateFile(store.string(), kName, 4096, {}, [](const std::string&) { return kNew; });
    EXPECT_TRUE(w.ok) << w.reason;
    EXPECT_EQ(readAll(file()), kNew);
    EXPECT_EQ(readAll(elsewhere / "victim"), "keep");
    std::vector<std::string> after = before;
    // The update leaves its lock file in place, so that is the one name that may be new.
    after.push_back(kName + ".lock");
    std::sort(after.begin(), after.end());
    EXPECT_EQ(filesIn(store), after) << "what stood there stays, nothing else is left";
  }
}

// The update sees the file as it stands; a file that cannot be read is not
// replaced; a message names the path that failed.
TEST_F(OutsideFiles, AnUpdateMergesWithTheFileAsItStandsAndNamesWhatFailed) {
  writeAll(file(), kOld);
  // A text that no file here holds, so it is plain whether the function was called at all.
  std::string seen = "not called";
  auto w = platform::outside::updateFile(store.string(), kName, 4096, {}, [&](const std::string& current) {
    seen = current;
    return current + "!";
  });
  ASSERT_TRUE(w.ok);
  EXPECT_EQ(seen, kOld);
  EXPECT_EQ(readAll(file()), kOld + "!");

  // With no file there, the function is still called, with an empty text, and what it returns
  // becomes the new file.
  fs::remove(file());
  w = platform::outside::updateFile(store.string(), kName, 4096, {}, [&](const std::string& current) {
    seen = current;
    return kNew;
  });
  EXPECT_TRUE(w.ok);
  EXPECT_EQ(seen, "") << "no file is an empty one";

  if (::geteuid() != 0) {
    writeAll(file(), kOld);
    fs::permissions(file(), fs::perms::none);
    seen = "not called";
    // The function notes what it was given and hands it back unchanged, so even a single call
    // would show in the text checked below.
    w = platform::outside::updateFile(store.string(), kName, 4096, {}, [&](const std::string& c) { return seen = c; });
    EXPECT_FALSE(w.ok);
    EXPECT_EQ(w.reason, "Permission denied");
    EXPECT_EQ(seen, "not called") << "what cannot be read is not merged over";
    // Given back because the next update has to read this file again.
    fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
  }

  // The lock file's name taken by a folder: the write goes on, and says so.
  fs::remove(store / (kName + ".lock"));
  // A folder cannot be opened for writing as a lock file. The update is then made without the
  // lock, and that is told in the warning, while the result still counts as done.
  fs::create_directory(store / (kName + ".lock"));
  w = platform::outside::updateFile(store.string(), kName, 4096, {}, [](const std::string&) { return kOld; });
  EXPECT_TRUE(w.ok);
  EXPECT_NE(w.warning.find(store / (kName + ".lock")), std::string::npos) << w.warning;
  EXPECT_EQ(readAll(file()), kOld);

  // A temporary that cannot be made is the path named.
  fs::remove(store / (kName + ".lock"));
  if (::geteuid() != 0) {
    // The folder can still be read, but nothing new can be made in it. The result then keeps two
    // paths apart: path is the file asked for, and failedAt is the temporary beside it that could
    // not be made.
    fs::permissions(store, fs::perms::owner_read | fs::perms::owner_exec);
    w = platform::outside::updateFile(store.string(), kName, 4096, {}, [](const std::string&) { return kNew; });
    EXPECT_FALSE(w.ok);
    EXPECT_EQ(w.path, file().string());
    EXPECT_EQ(w.failedAt.rfind(file().string() + ".tmp.", 0), 0u) << w.failedAt;
  }
}

// A second writer waits for the lock: it is let through once the first
// lets go, and sees what the first wrote; one that holds on too long makes
// the second give up, saying so, rather than freeze.
TEST_F(OutsideFiles, CopiesTakeTurnsByTheLockBesideTheFile) {
  // One holding time lies within the wait and one is 500 ms beyond it. The child is the first
  // writer and keeps the lock by sleeping inside its update function; this process is the second.
  for (int holdMs : {300, platform::outside::kLockWaitMs + 500}) {
    SCOPED_TRACE("held " + std::to_string(holdMs) + " ms");
    writeAll(file(), "a");
    // The marker of the round before has to go, or the wait below would end before the child holds
    // the lock.
    fs::remove(root / "child-in");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      platform::outside::updateFile(store.string(), kName, 4096, {}, [&](const std::string& current) {
        // Written from inside the update function, when the lock is already held. A marker made
        // before the call would tell only that the child had started.
        writeAll(root / "child-in", "");
        ::usleep(holdMs * 1000);
        return current + "b";
      });
      ::_exit(0);
    }
    while (!fs::exists(root / "child-in")) ::usleep(1000);
    auto w = platform::outside::updateFile(store.string(), kName, 4096, {},
                                           [](const std::string& current) { return current + "c"; });
    // The child has to be finished before the file is read: in the long round this process has
    // given up by now, while the child has yet to write its "ab".
    int status = 0;
    ::waitpid(child, &status, 0);
    if (holdMs < platform::outside::kLockWaitMs) {
      EXPECT_TRUE(w.ok) << w.reason;
      // "abc" means that the second update read the file after the first had written it. Had it
      // read too early, the "b" would be lost and the file would hold "ac".
      EXPECT_EQ(readAll(file()), "abc");
    } else {
      EXPECT_FALSE(w.ok);
      EXPECT_EQ(w.reason, "another copy of the course holds its lock file " + file().string() +
                              ".lock and does not let go");
      EXPECT_EQ(readAll(file()), "ab");
    }
  }
}

// A link is written through, and read as the program's own, only when it
// and its file are this user's and the file is empty or holds what the
// program writes there.
TEST_F(OutsideFiles, ALinkStandsForTheFileOnlyWhenItAndItsFileAreOursAndOfItsForm) {
  // Accepts exactly 189 bytes made up of the digits 0, 1, 5 and 9, which fits both kOld and kNew.
  // An empty file does not fit it and is followed all the same, so emptiness is accepted apart
  // from the form.
  const platform::outside::OwnForm form = [](std::string_view b) {
    return b.size() == kOld.size() && b.find_first_not_of("0159") == std::string_view::npos;
  };
  struct Case {
    const char* name;
    std::string target;  // what the file the link leads to holds
    bool followed;
  };
  // The refused contents fail in different ways: the notes in length and characters, the 189
  // letters in their characters alone, and the last one in a single byte, a 7 at the very end.
  const Case cases[] = {
      {"a progress file", kOld, true},
      {"an empty file", "", true},
      {"someone's notes", "Einkaufen: Milch, Brot\n", false},
      {"189 bytes of something else", std::string(189, 'x'), false},
      {"a progress file with one stray byte", kOld.substr(0, 188) + "7", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    writeAll(elsewhere / "notes.txt", c.target);
    fs::create_symlink(elsewhere / "notes.txt", file());
    // Read before the update, which may change the content. Both must come to the same decision
    // about the link, and where they refuse, with the same reason.
    auto r = platform::outside::readOwnFile(file().string(), 4096, form);
    EXPECT_EQ(r.read(), c.followed) << r.reason;
    auto w = platform::outside::updateFile(store.string(), kName, 4096, form, [](const std::string&) { return kNew; });
    EXPECT_EQ(w.ok, c.followed);
    // If the link is followed, the new content arrives in the file behind it and the link itself
    // stays; if not, that file keeps every byte.
    EXPECT_EQ(readAll(elsewhere / "notes.txt"), c.followed ? kNew : c.target);
    EXPECT_TRUE(fs::is_symlink(file()));
    if (!c.followed) {
      EXPECT_EQ(w.reason, "it is a link to a file that holds something else");
      EXPECT_EQ(r.reason, w.reason);
      EXPECT_EQ(filesIn(elsewhere), std::vector<std::string>{"notes.txt"});
    }
  }
}

// Another user's link in a shared folder, and a link to another user's
// file: run as that other user in a forked child, where this user may
// change who it is.
TEST_F(OutsideFiles, ALinkOfAnotherUsersOrToAnotherUsersFileIsLeftAlone) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser may become another user here";
  constexpr uid_t kOther = 65534;
  // The folders are opened to everybody so that the other user can make a link there, and so that
  // the refusals below come from who owns what and not from folder permissions.
  fs::permissions(root, fs::perms::all);
  fs::permissions(store, fs::perms::all);
  fs::permissions(elsewhere, fs::perms::all);
  // Ours: the runner's notes; the other user plants a link to them.
  writeAll(elsewhere / "notes.txt", "");
  std::string said = wktest::inChild([&]() -> std::string {
    // The group has to change first: once the user has changed, the process no longer has the
    // right to change its group.
    if (::setgid(kOther) != 0 || ::setuid(kOther) != 0) return std::string(wktest::kSkip) + "cannot become another user";
    std::error_code ec;
    fs::create_symlink(elsewhere / "notes.txt", file(), ec);
    return ec ? "the other user could not plant the link: " + ec.message() : "";
  });
  if (said.rfind(wktest::kSkip, 0) == 0) GTEST_SKIP() << said;
  ASSERT_EQ(said, "");
  // Back in the parent, still the superuser. The file behind the link is its own, so it is the
  // owner of the link that decides here.
  auto w = platform::outside::replaceFile(store.string(), kName, kNew);
  EXPECT_FALSE(w.ok);
  EXPECT_EQ(w.reason, "it is a link that another user made");
  EXPECT_EQ(readAll(elsewhere / "notes.txt"), "");

  // The other user's own link to our file, followed by the other user.
  fs::remove(file());
  // Now the other way round: the link belongs to the user who writes, and the file behind it does
  // not. The child returns the reason as its text, so that the parent can compare it.
  said = wktest::inChild([&]() -> std::string {
    if (::setgid(kOther) != 0 || ::setuid(kOther) != 0) return std::string(wktest::kSkip) + "cannot become another user";
    fs::create_symlink(elsewhere / "notes.txt", file());
    auto other = platform::outside::replaceFile(store.string(), kName, kNew);
    if (other.ok) return "the other user wrote through the link";
    return other.reason;
  });
  EXPECT_EQ(said, "it is a link to another user's file");
  EXPECT_EQ(readAll(elsewhere / "notes.txt"), "");
}

}  // namespace
