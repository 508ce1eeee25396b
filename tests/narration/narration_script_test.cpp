// What the recordings say and when: every text of a page is said once, in
// its step, within its cues; the captions read the same table.
#include "narration/narration_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "artwork/page_texts.h"
#include "narration/narration_files.h"
#include "narration/narration_table.h"

namespace velkaro {
namespace {

std::vector<unsigned> cuesOf(const std::string& file) {
  std::vector<unsigned> out;
  if (const AudioEntry* row = findNarration(file)) {
    for (const auto& cue : row->cues) out.push_back(static_cast<unsigned>(std::stoul(cue)));
  }
  return out;
}

TEST(NarrationScript, UnitsAndSignsAreWrittenOutForTheVoice) {
  struct Case {
    const char* written;
    const char* said;
  };
  const Case cases[] = {
      {"bis etwa 8 km Höhe", "bis etwa 8 Kilometer Höhe"},
      {"unter \u221290\u00a0\u00b0C", "unter minus 90 Grad"},
      {"rund 100\u00a0%", "rund 100 Prozent"},
      {"0,65 \u00b0C pro 100 m.", "0,65 Grad pro 100 Meter."},
      {"30 g/m\u00b3 und 1013 hPa", "30 Gramm pro Kubikmeter und 1013 Hektopascal"},
      {"ab 118 km/h, 5\u202fmm", "ab 118 Kilometer pro Stunde, 5 Millimeter"},
      {"z. B. Cirrus", "zum Beispiel Cirrus"},
      {"in 15\u201335 km, Wolken \u2013 hoch", "in 15 bis 35 Kilometer, Wolken , hoch"},
      // A unit's letters that begin a word, or stand without a number, stay.
      {"5 mal, 2 meist, km allein", "5 mal, 2 meist, km allein"},
  };
  for (const auto& c : cases) EXPECT_EQ(speakable(c.written), c.said) << c.written;
}

TEST(NarrationScript, EveryParagraphOfAPageIsSaidOnceAndInOrder) {
  for (const auto& file : narrationFileIds()) {
    const auto paragraphs = artwork::lessonParagraphs(file, 0);
    if (paragraphs.empty()) continue;
    std::string expected;
    for (const auto& p : paragraphs) expected += (expected.empty() ? "" : " ") + p;
    std::string said;
    for (const auto& step : speechPlan(file)) said += (said.empty() ? "" : " ") + step.text;
    EXPECT_EQ(said, expected) << file;
  }
}

TEST(NarrationScript, EachTextIsSaidFromItsCueAndEndsBeforeTheNext) {
  for (const auto& file : narrationFileIds()) {
    SCOPED_TRACE(file);
    const auto cues = cuesOf(file);
    const unsigned end = nominalNarrationMs(file);
    unsigned after = 0;
    for (const auto& step : speechPlan(file)) {
      ASSERT_LE(step.firstStep, step.lastStep);
      ASSERT_LE(step.lastStep, cues.size());
      const unsigned cue = step.firstStep == 0 ? 0 : cues[step.firstStep - 1];
      const unsigned next = step.lastStep < cues.size() ? cues[step.lastStep] : end;
      EXPECT_EQ(step.fromMs, cue + kSpeechLeadMs) << step.text;
      EXPECT_EQ(step.untilMs + kSpeechBreathMs, next) << step.text;
      EXPECT_GE(step.fromMs, after) << "steps overlap";
      after = step.untilMs;
      // Its time suffices at the fastest rate a learner can follow.
      EXPECT_LE(speakingMs(step.text, kSpeechRateFastest), step.untilMs - step.fromMs) << step.text;
    }
  }
}

TEST(NarrationScript, TextsTooLongForTheirCuesRunOnOnlyWhereTheCourseFixesTheTimes) {
  // The other rows' cues make room for their texts at the normal rate, so
  // every text keeps its own step.
  const std::vector<std::string> fixedTimes = {"1000", "2115", "2120", "2400", "2410", "3410", "3420", "4200",
                                               "4310", "4530", "5235", "5400", "5420", "6235", "7105"};
  for (const auto& row : narrationTable()) {
    if (!row.ditto.empty()) continue;
    bool fixed = std::find(fixedTimes.begin(), fixedTimes.end(), row.audio) != fixedTimes.end();
    for (const auto& step : speechPlan(row.audio)) {
      if (fixed || step.firstStep == 0) continue;
      EXPECT_EQ(step.firstStep, step.lastStep) << row.audio << ": " << step.text;
      EXPECT_LE(speakingMs(step.text, kSpeechRateNormal), step.untilMs - step.fromMs) << row.audio;
    }
  }
  // 5235's cues lie a fraction of a second apart: its texts are said as one,
  // and that one text is the caption of each of its steps.
  const auto& plan = speechPlan("5235");
  ASSERT_EQ(plan.size(), 1u);
  EXPECT_EQ(plan[0].firstStep, 1u);
  EXPECT_EQ(plan[0].lastStep, 4u);
  for (unsigned k = 1; k <= 4; ++k) EXPECT_EQ(spokenText("5235", k), plan[0].text) << k;
}

TEST(NarrationScript, CaptionsAreTheTextsOfTheRecordingThatPlays) {
  const auto paragraphs = artwork::lessonParagraphs("2100", 0);
  ASSERT_GE(paragraphs.size(), 2u);
  EXPECT_EQ(spokenText("2100", 0), "");  // nothing is said before the first cue
  EXPECT_EQ(spokenText("2100", 1), paragraphs[0]);
  EXPECT_EQ(spokenText("2100", 2), paragraphs[1]);
  EXPECT_EQ(spokenText("2100", 99), "");
  // A ditto row plays another row's recording, and so its words.
  for (const auto& row : narrationTable()) {
    if (row.ditto.empty()) continue;
    for (unsigned k = 0; k <= row.cues.size(); ++k) {
      EXPECT_EQ(spokenText(row.audio, k), spokenText(row.ditto, k)) << row.audio << " step " << k;
    }
  }
  // A page without a row says its whole text at once.
  EXPECT_FALSE(spokenText("4550", 0).empty());
}

TEST(NarrationScript, FeedbacksSayTheirWords) {
  EXPECT_EQ(spokenText("correct", 0), "Richtig!");
  EXPECT_EQ(spokenText("retry", 0), "Leider falsch. Versuch es noch einmal.");
  EXPECT_EQ(spokenText("show", 0).rfind("Leider falsch.", 0), 0u) << spokenText("show", 0);
  EXPECT_NE(spokenText("show", 0), spokenText("retry", 0));
  EXPECT_TRUE(speechPlan("silence").empty());
}

}  // namespace
}  // namespace velkaro
