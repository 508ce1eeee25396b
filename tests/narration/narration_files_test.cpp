#include "narration/narration_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "course_index/menu_structure.h"
#include "narration/narration_script.h"
#include "narration/narration_table.h"

namespace velkaro {
namespace {

// Walks the table and returns a pointer into it, or null for an id without a row, which is normal
// for some narrated pages.
const AudioEntry* rowOf(const std::string& id) {
  for (const auto& row : narrationTable()) {
    if (row.audio == id) return &row;
  }
  return nullptr;
}

bool contains(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

TEST(NarrationFiles, NarratedPagesAreTheCourseRowsWithAudioInCourseOrder) {
  MenuStructure structure("APP");
  std::vector<std::string> withAudio;
  for (const auto& row : *structure.getIndexList()) {
    if (row.audio) withAudio.push_back(row.target);
  }
  // Comparing whole vectors makes order and repeats count, not just membership.
  EXPECT_EQ(narratedPageCodes(), withAudio);
}

TEST(NarrationFiles, NarratedPagesLeaveOutTheMenuAndTheChapterFilms) {
  const auto& codes = narratedPageCodes();
  // A set drops duplicates, so equal sizes mean that no code is listed twice.
  EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()).size(), codes.size());
  for (const char* silent : {"0500", "2000", "3000", "4000", "5000", "6000", "7000"}) {
    EXPECT_FALSE(contains(codes, silent)) << silent;
  }
  // The gallery page is narrated although its code ends in "000"; so are
  // pages without a table row, which play without cue points.
  for (const char* narrated : {"1000", "2300", "6418", "4559", "6300", "7315"}) {
    EXPECT_TRUE(contains(codes, narrated)) << narrated;
  }
  for (const auto& row : narrationTable()) EXPECT_TRUE(contains(codes, row.audio)) << row.audio;
}

TEST(NarrationFiles, FileIdResolvesADittoOneStep) {
  struct Case {
    const char* id;
    const char* file;
  };
  const Case cases[] = {
      {"2316", "2115"}, {"6423", "6235"}, {"4541", "4440"}, {"6436", "6330"},  // ditto rows
      {"2115", "2115"}, {"4530", "4530"},                                      // rows of their own
      {"2300", "2300"}, {"correct", "correct"}, {"silence", "silence"},        // no row
  };
  for (const auto& c : cases) EXPECT_EQ(narrationFileId(c.id), c.file) << c.id;
  for (const auto& row : narrationTable()) {
    if (!row.ditto.empty()) {
      EXPECT_EQ(narrationFileId(row.audio), row.ditto) << row.audio;
    }
  }
}

TEST(NarrationFiles, NominalLengthOutlastsTheLastCueAndTheLastText) {
  struct Case {
    const char* file;
    unsigned ms;
  };
  // What says nothing keeps the length of a recording without cues.
  const Case cases[] = {{"silence", kNarrationNoCueMs}, {"", kNarrationNoCueMs}, {"9999", kNarrationNoCueMs}};
  for (const auto& c : cases) EXPECT_EQ(nominalNarrationMs(c.file), c.ms) << c.file;
  for (const auto& file : narrationFileIds()) {
    const AudioEntry* row = rowOf(file);
    unsigned floor = row ? std::stoul(row->cues.back()) + kNarrationTailMs : kNarrationNoCueMs;
    EXPECT_GE(nominalNarrationMs(file), floor) << file;
    const auto& plan = speechPlan(file);
    if (plan.empty()) continue;
    // The last text, said at the normal rate, ends a breath before the end.
    const SpokenStep& last = plan.back();
    EXPECT_GE(nominalNarrationMs(file), last.fromMs + speakingMs(last.text, kSpeechRateNormal) + kSpeechBreathMs)
        << file;
    EXPECT_LE(last.untilMs + kSpeechBreathMs, nominalNarrationMs(file)) << file;
  }
}

TEST(NarrationFiles, EveryCueOfEveryNarratedPageLiesInsideItsRecording) {
  // A cue beyond the end of its recording is never announced, and the page
  // would stay on an earlier animation step.
  for (const auto& code : narratedPageCodes()) {
    const AudioEntry* row = rowOf(code);
    // A page without a row has no cues that could overrun.
    if (!row) continue;
    // The cues come from the page's own row but the length from the file it plays: 6423 is
    // measured against 6235.
    EXPECT_GE(nominalNarrationMs(narrationFileId(code)), std::stoul(row->cues.back()) + kNarrationTailMs) << code;
  }
}

TEST(NarrationFiles, FileListNamesEveryRecordingOnce) {
  const auto files = narrationFileIds();
  EXPECT_EQ(std::set<std::string>(files.begin(), files.end()).size(), files.size());
  for (const auto& code : narratedPageCodes()) {
    EXPECT_TRUE(contains(files, narrationFileId(code))) << code;
  }
  for (const auto& row : narrationTable()) {
    // A ditto row's page plays the named recording; no file of its own.
    if (!row.ditto.empty()) {
      EXPECT_FALSE(contains(files, row.audio)) << row.audio;
    }
  }
  // Stops the test before end() - 4 could step in front of the first element.
  ASSERT_GE(files.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(files.end() - 4, files.end()),
            (std::vector<std::string>{"correct", "show", "retry", "silence"}));
  EXPECT_EQ(files.front(), "1000");
}

}  // namespace
}  // namespace velkaro
