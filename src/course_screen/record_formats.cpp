/*
 * Writes answers, verdicts, spans of time and moments as texts of the chosen data model, with no
 * state kept between calls. Responses and correct patterns share one path: correctPatterns() asks
 * correctText(), which hands all but numeric keys to responseText(), so a right answer and its
 * pattern are built alike. joined() sets the separators and cutUtf8() keeps the limits, counted in
 * bytes.
 */
#include "course_screen/record_formats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace wk::lms {

namespace {

// The SCORM 1.2 student response is a CMIFeedback of at most 255 characters.
constexpr std::size_t kResponse12Limit = 255;
// SCORM 2004 keeps at most 250 characters per fill-in text and per description.
constexpr std::size_t kText2004Limit = 250;

// The 2004 limit holds for each fill-in text, so that cut is made here before joining; 1.2 limits
// the whole string and leaves the cut to responseText().
std::string joined(InteractionType type, const Answer& answer, DataModel model) {
  const bool v12 = model == DataModel::Scorm12;
  const char* between = v12 ? "," : "[,]";
  const char* pair = v12 ? "." : "[.]";
  std::string out;
  for (std::size_t i = 0; i < answer.size(); ++i) {
    if (i) out += between;
    if (type == InteractionType::Matching) {
      out += answer[i].source + pair + answer[i].target;
    } else if (type == InteractionType::FillIn && !v12) {
      out += cutUtf8(answer[i].source, kText2004Limit);
    } else {
      out += answer[i].source;
    }
  }
  return out;
}

}  // namespace

std::string cutUtf8(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  // text[end] is the first byte left out; a continuation byte there means the cut falls inside a
  // character. For "aü" (61 C3 BC) and limit 2, BC moves end back to 1 and the result is "a".
  std::size_t end = limit;
  // Back over continuation bytes to the start of the character that does not fit.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end));
}

std::string responseText(InteractionType type, const Answer& answer, DataModel model) {
  std::string out = joined(type, answer, model);
  return model == DataModel::Scorm12 ? cutUtf8(out, kResponse12Limit) : out;
}

std::string correctText(InteractionType type, const Answer& key, DataModel model) {
  if (type == InteractionType::Numeric) {
    if (model == DataModel::Scorm12 || key.empty()) return "";
    // Source is the lower bound and target the upper; an empty target leaves the range open at the
    // top.
    return key[0].source + "[:]" + key[0].target;
  }
  return responseText(type, key, model);
}

std::vector<std::string> correctPatterns(InteractionType type, const std::vector<Answer>& accepted, DataModel model) {
  const bool caseMatters = type == InteractionType::FillIn && model == DataModel::Scorm2004;
  std::vector<std::string> out;
  for (const auto& key : accepted) {
    if (out.size() == kMaxPatterns) break;
    std::string text = correctText(type, key, model);
    if (text.empty() && type == InteractionType::Numeric) continue;
    if (caseMatters) text = "{case_matters=true}" + text;
    if (std::find(out.begin(), out.end(), text) == out.end()) out.push_back(std::move(text));
  }
  return out;
}

const char* resultText(bool right, DataModel model) {
  if (right) return "correct";
  return model == DataModel::Scorm12 ? "wrong" : "incorrect";
}

std::string durationText(double ms, DataModel model) {
  // Whole hundredths, the rest dropped: 3723456 ms gives 372345, so s is 3723 and cs 45, written
  // as 0001:02:03.45 or PT1H2M3.45S.
  long long hundredths = ms > 0 ? static_cast<long long>(ms / 10) : 0;
  long long s = hundredths / 100, cs = hundredths % 100;
  char text[64];
  if (model == DataModel::Scorm12) {
    if (s / 3600 > 9999) s = 9999LL * 3600 + 59 * 60 + 59, cs = 99;
    std::snprintf(text, sizeof text, "%04lld:%02lld:%02lld.%02lld", s / 3600, s / 60 % 60, s % 60, cs);
  } else {
    std::snprintf(text, sizeof text, "PT%lldH%lldM%lld.%02lldS", s / 3600, s / 60 % 60, s % 60, cs);
  }
  return text;
}

std::string timestampText(double epochMs, int utcOffsetMinutes, DataModel model) {
  long long ms = static_cast<long long>(std::floor(epochMs));
  if (model == DataModel::Scorm12) ms += static_cast<long long>(utcOffsetMinutes) * 60000;
  // Division truncates towards zero, so moments before 1970 are shifted first: -1 ms gives day -1
  // and 86399999 ms into it, which is 23:59:59.
  long long days = ms >= 0 ? ms / 86400000 : (ms - 86399999) / 86400000;
  long long inDay = ms - days * 86400000;
  int h = static_cast<int>(inDay / 3600000), m = static_cast<int>(inDay / 60000 % 60),
      s = static_cast<int>(inDay / 1000 % 60), tenth = static_cast<int>(inDay / 100 % 10);
  char text[64];
  if (model == DataModel::Scorm12) {
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", h, m, s);
    return text;
  }
  // The civil date of a day count (proleptic Gregorian calendar).
  long long z = days + 719468;
  // Years are counted from March here, which puts the leap day last. Day 0 gives era 4, yoe 369,
  // doy 306 and mp 10: day 1, month 1, and as January belongs to the March year before, 1600 + 369
  // + 1 = 1970.
  long long era = (z >= 0 ? z : z - 146096) / 146097;
  long long doe = z - era * 146097;
  long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  long long mp = (5 * doy + 2) / 153;
  int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02d.%dZ", year, month, day, h, m, s, tenth);
  return text;
}

// The nine bytes of the language tag count towards the limit, which leaves 241 for the text.
std::string descriptionText(const std::string& text) {
  return "{lang=de}" + cutUtf8(text, kText2004Limit - 9);
}

}  // namespace wk::lms
