/*
 * Checks how the course reads, writes and protects the file of work states, which holds one digit
 * per row of the course index, in row order. Most cases use the simulated host's memory files:
 * they start the course, move through it by jumps and compare the stored text with the states in
 * memory. The last case leaves the course aside and kills a process that is writing to a real
 * folder.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "support/course_fixture.h"

namespace {

using wktest::CourseFixture;
namespace fs = std::filesystem;

const std::string kFile = "WorkState.dat";

class ProgressFile : public CourseFixture {};

TEST_F(ProgressFile, FirstStartWritesTheFilmsAsSeen) {
  start();
  EXPECT_EQ(screen().clipPage, "1000");
  ASSERT_TRUE(host.memoryFiles.count(kFile));
  // Row 0 is the menu; rows 1 to 3 are the films page 1000 and the two groups above it, all
  // completed. 4 + 185 digits make 189 rows.
  EXPECT_EQ(host.memoryFiles[kFile], "0999" + std::string(185, '0'));
  EXPECT_EQ(screen().scorm_sdat, host.memoryFiles[kFile]);
  restart();
  EXPECT_EQ(screen().clipPage, "0500");
}

TEST_F(ProgressFile, RestoreAppliesEachByteByPosition) {
  // Rows: 0 menu, 1 "1", 2 "10", 3 1000, 4 "2", 5 "20", 6 2000, 7 "21", 8 2100.
  struct Case {
    std::string file;
    std::string page2000;
    std::string page2100;
    std::string firstPage;
  };
  // The literals are split so that a hex escape cannot swallow the digits after it. In the second
  // case the two stray bytes take positions 4 and 5, so the 9 still stands at 6, row 2000, and the
  // 1 at 8, row 2100.
  const Case cases[] = {
      {"0999" "00" "9" "0" "1", "completed", "incomplete", "0500"},
      // Stray bytes leave their rows as they are and shift no later row.
      {"0999" "\xC3\xA4" "9" "x" "1", "completed", "incomplete", "0500"},
      {"", "unknown", "unknown", "1000"},                 // empty: a first start
      {"0995", "unknown", "unknown", "1000"},             // 1000 failed: not completed
      {std::string(1 << 20, '9'), "completed", "completed", "0500"},  // read only so far
      {std::string(5000, '\0'), "unknown", "unknown", "1000"},        // binary garbage
  };
  for (const auto& c : cases) {
    host.memoryFiles.clear();
    host.memoryFiles[kFile] = c.file;
    start();
    SCOPED_TRACE(c.file.substr(0, 10));
    EXPECT_EQ(screen().clipPage, c.firstPage);
    EXPECT_EQ(status("2000"), c.page2000);
    EXPECT_EQ(status("2100"), c.page2100);
    EXPECT_EQ(statuses().size(), 189u);
    // The host lets go of the runtime before it is destroyed; the next round starts a new one.
    host.detach();
    runtime.reset();
  }
}

TEST_F(ProgressFile, JumpToACompletedRowWritesNothing) {
  start();
  screen().jumpDirectTo("2100");
  screen().jumpDirectTo("0500");
  std::string before = host.memoryFiles[kFile];
  // Any write would replace this mark.
  host.memoryFiles[kFile] = "sentinel";
  screen().scorm_sdat = before;
  screen().jumpDirectTo("1000");  // completed already, no group changes
  EXPECT_EQ(host.memoryFiles[kFile], "sentinel");
}

TEST_F(ProgressFile, AFailedWriteIsTriedAgainAtTheNextChange) {
  start();
  host.failWrites = true;
  screen().jumpDirectTo("2100");
  std::string saved = screen().scorm_sdat;
  EXPECT_EQ(saved.substr(0, 4), "0999");
  EXPECT_EQ(host.memoryFiles[kFile].substr(5, 1), "0");
  host.failWrites = false;
  screen().jumpDirectTo("2110");
  EXPECT_EQ(host.memoryFiles[kFile], statuses());
  EXPECT_EQ(screen().scorm_sdat, statuses());
}

TEST_F(ProgressFile, AnUnreadableFileIsNeverOverwritten) {
  host.memoryFiles[kFile] = std::string(189, '9');
  // A failed read must not pass for an empty file, or the next save would replace 189 completed
  // rows with a fresh start.
  host.failReads = true;
  start();
  EXPECT_FALSE(screen().lmsControlled);
  screen().jumpDirectTo("2100");
  EXPECT_EQ(host.memoryFiles[kFile], std::string(189, '9'));
}

TEST_F(ProgressFile, OnIosTheFileIsReadButNeverWritten) {
  host.ios = true;
  host.memoryFiles[kFile] = "0999";
  start();
  EXPECT_EQ(screen().clipPage, "0500");
  screen().jumpDirectTo("2100");
  EXPECT_EQ(host.memoryFiles[kFile], "0999");
}

TEST_F(ProgressFile, AStatusChangeWithoutPageChangeIsSavedAtOnce) {
  start();
  screen().jumpDirectTo("2400");
  EXPECT_EQ(status("2400"), "incomplete");
  index().setWorkState("completed");
  EXPECT_EQ(host.memoryFiles[kFile], statuses());
}

TEST_F(ProgressFile, AWriterKilledMidWriteLeavesTheOldOrTheNewFile) {
  fs::path dir = fs::temp_directory_path() / ("wk-atomic-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  host.setStorageDir(dir.string());
  const std::string oldData(189, '1');
  const std::string newData(64 << 20, '9');  // big enough to be caught mid-write
  ASSERT_TRUE(host.writeFileAtomic(kFile, oldData));
  // The kill comes after about 2, 5, 8, 11 and 14 ms, to catch the write at different stages.
  for (int attempt = 0; attempt < 5; ++attempt) {
    pid_t child = ::fork();
    if (child == 0) {
      // The child leaves through _exit, so it runs none of the parent's test clean-up.
      host.writeFileAtomic(kFile, newData);
      ::_exit(0);
    }
    ::usleep(2000 + attempt * 3000);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    std::ifstream in(dir / kFile, std::ios::binary);
    std::string got((std::istreambuf_iterator<char>(in)), {});
    EXPECT_TRUE(got == oldData || got == newData) << "size " << got.size();
    // A finished write is undone, so that the next attempt again begins with the old data.
    if (got == newData) {
      ASSERT_TRUE(host.writeFileAtomic(kFile, oldData));
    }
  }
  fs::remove_all(dir);
}

}  // namespace
