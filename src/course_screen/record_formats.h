#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "course_screen/learning_record.h"

namespace wk::lms {

// The learning record's values as each data model writes them. xAPI takes
// the SCORM 2004 forms: its response patterns, ISO 8601 durations and UTC
// timestamps are the same.
enum class DataModel { Scorm12, Scorm2004 };

// The learner's response: 1.2 "a", "1.c,2.b", "Wort,Wort"; 2004
// "a", "1[.]c[,]2[.]b", "Wort[,]Wort", "700".
std::string responseText(InteractionType type, const Answer& answer, DataModel model);
// The correct response pattern; numeric in 2004 a range "501[:]". "" where
// the model has no form for it (a numeric range in 1.2).
std::string correctText(InteractionType type, const Answer& key, DataModel model);
// The correct response patterns, one per accepted answer (the same text
// once), at most kMaxPatterns, in the order given: an LMS that keeps fewer
// keeps the first ones. 2004 fill-in patterns say that case matters, as the
// boxes only ever show their own words. Empty where the model has no form.
inline constexpr std::size_t kMaxPatterns = 10;
std::vector<std::string> correctPatterns(InteractionType type, const std::vector<Answer>& accepted, DataModel model);
// 1.2 "correct" / "wrong", 2004 "correct" / "incorrect".
const char* resultText(bool right, DataModel model);
// A span of time: 1.2 "HHHH:MM:SS.SS" (hours capped at 9999), 2004
// "PT1H2M3.45S". Negative spans count as 0.
std::string durationText(double ms, DataModel model);
// A moment, given in milliseconds since 1970 (UTC): 1.2 the time of day
// "HH:MM:SS" on the learner's clock (`utcOffsetMinutes` east of UTC);
// 2004 "2027-01-04T09:10:11.2Z" in UTC.
std::string timestampText(double epochMs, int utcOffsetMinutes, DataModel model);
// 2004's localized description "{lang=de}Übung 1: …", kept within 250
// characters; 1.2 has no description.
std::string descriptionText(const std::string& text);
// `text` cut to at most `limit` bytes without splitting a UTF-8 character.
std::string cutUtf8(std::string_view text, std::size_t limit);

}  // namespace wk::lms
