/*
 * Turns a page's texts and cue times into a timed speech plan. speechPlan, speechEndMs and
 * spokenText all read one cached result per file id, which makePlan builds on the first request.
 * It takes the texts from stepTexts, asks speakingMs how long each would take and merges steps
 * that are too short. speakingMs measures the output of speakable, so written-out units count
 * towards the time while the plan itself keeps the text as written.
 */
#include "narration/narration_script.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "artwork/artwork.h"
#include "artwork/page_texts.h"
#include "narration/narration_files.h"
#include "narration/narration_table.h"

namespace velkaro {

namespace {

// The exercises' spoken verdicts.
const std::map<std::string, std::string>& feedbackWords() {
  static const std::map<std::string, std::string> words = {
      {"correct", "Richtig!"},
      {"retry", "Leider falsch. Versuch es noch einmal."},
      {"show", "Leider falsch. Schau dir die richtige Lösung an."},
  };
  return words;
}

// Leading digits count and the rest is ignored ("12x" gives 12); text without leading digits, or a
// number too large for unsigned, leaves 0.
unsigned number(const std::string& text) {
  unsigned value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Empty parts add no space, so silent steps can be merged without leaving double blanks.
std::string joined(const std::vector<std::string>& parts, std::size_t from) {
  std::string out;
  for (std::size_t i = from; i < parts.size(); ++i) {
    if (parts[i].empty()) continue;
    if (!out.empty()) out += ' ';
    out += parts[i];
  }
  return out;
}

// What a page says: its paragraphs, one per step; a page without any (an
// exercise, a film page) says its title.
std::vector<std::string> pageWords(const std::string& code, bool& onlyTitle) {
  onlyTitle = false;
  auto paragraphs = artwork::lessonParagraphs(code, 0);
  if (!paragraphs.empty()) return paragraphs;
  // The first row that targets this page and has a label wins; without one the page has no words
  // and its steps stay silent.
  for (const auto& row : artwork::courseRows()) {
    if (row.target == code && !row.label.empty()) {
      onlyTitle = true;
      return {row.label};
    }
  }
  return {};
}

std::vector<SpokenStep> makePlan(const std::string& fileId) {
  std::vector<SpokenStep> plan;
  if (fileId == "silence") return plan;
  std::vector<unsigned> cues;
  // An id without a table row gets no cues, so its whole text falls into step 0.
  if (const AudioEntry* row = findNarration(fileId)) {
    for (const auto& cue : row->cues) cues.push_back(number(cue));
  }
  const std::size_t n = cues.size();
  const std::vector<std::string> texts = stepTexts(fileId, n);
  // Step k begins at cue k, stored at cues[k - 1]; step 0 begins at time 0.
  auto start = [&](std::size_t k) { return (k == 0 ? 0 : cues[k - 1]) + kSpeechLeadMs; };
  // The last step has all the time it needs: the recording's length follows.
  auto limit = [&](std::size_t k) { return k < n ? cues[k] - std::min(cues[k], kSpeechBreathMs) : ~0u; };
  for (std::size_t k = 0; k <= n;) {
    if (texts[k].empty()) {
      ++k;
      continue;
    }
    SpokenStep step{static_cast<unsigned>(k), static_cast<unsigned>(k), start(k), 0, texts[k]};
    std::size_t j = k;
    // Reads j afresh on each call, so the room grows as steps are merged while the start stays at
    // step k. The comparison keeps the unsigned subtraction from wrapping when the next cue comes
    // too soon.
    auto room = [&] { return limit(j) > start(k) ? limit(j) - start(k) : 0u; };
    // With cues at 5000, 5400 and 12000, step 1 starts at 5200 but must end by 5150, so its room
    // is 0 and step 2 joins it; the limit becomes 11750 and the room 6550. The last step's open
    // limit ends the merging.
    while (j < n && speakingMs(step.text, kSpeechRateFastest) > room()) {
      ++j;
      step.text = joined({step.text, texts[j]}, 0);
    }
    step.lastStep = static_cast<unsigned>(j);
    step.untilMs = limit(j);
    plan.push_back(std::move(step));
    k = j + 1;
  }
  unsigned end = n == 0 ? kNarrationNoCueMs : cues.back() + kNarrationTailMs;
  // Applies when the last text reaches the final step, merged or not; if the recording ends in
  // silent steps, the tail after the last cue decides the length.
  if (!plan.empty() && plan.back().lastStep == n) {
    end = std::max(end, plan.back().fromMs + speakingMs(plan.back().text, kSpeechRateNormal) + kSpeechEndMs);
    plan.back().untilMs = end - kSpeechBreathMs;
  }
  // The recording's length travels with the plan as its end.
  plan.push_back({static_cast<unsigned>(n + 1), static_cast<unsigned>(n + 1), end, end, ""});
  return plan;
}

struct Planned {
  std::vector<SpokenStep> steps;
  unsigned endMs = 0;
};

// The returned reference stays valid because map entries don't move when others are added and none
// is erased here.
const Planned& planned(const std::string& fileId) {
  static std::map<std::string, Planned> cache;
  auto it = cache.find(fileId);
  if (it == cache.end()) {
    auto steps = makePlan(fileId);
    Planned p;
    if (!steps.empty()) {
      // The closing entry must be read before it is popped; it carries the length and is no spoken
      // step.
      p.endMs = steps.back().fromMs;
      steps.pop_back();
    } else {
      p.endMs = kNarrationNoCueMs;
    }
    p.steps = std::move(steps);
    it = cache.emplace(fileId, std::move(p)).first;
  }
  return it->second;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Any byte of a multi-byte UTF-8 character counts as a letter, which covers umlauts and also signs
// such as "²".
bool isLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80; }

}  // namespace

std::vector<std::string> stepTexts(const std::string& fileId, std::size_t cueCount) {
  const std::size_t n = cueCount;
  std::vector<std::string> texts(n + 1);
  if (fileId == "silence") return texts;
  if (auto it = feedbackWords().find(fileId); it != feedbackWords().end()) {
    texts[0] = it->second;
    return texts;
  }
  bool onlyTitle = false;
  auto words = pageWords(fileId, onlyTitle);
  // With no cues, or just a title to say, there is nothing to spread over steps, so it is all
  // spoken from the start.
  if (n == 0 || onlyTitle) {
    texts[0] = joined(words, 0);
    return texts;
  }
  // Paragraphs beyond the last cue (shown at the end) close the last step.
  for (std::size_t k = 1; k <= n && k - 1 < words.size(); ++k) texts[k] = words[k - 1];
  // With 2 cues and 4 paragraphs, step 1 gets the first and step 2 the other three.
  if (words.size() > n) texts[n] = joined({texts[n], joined(words, n)}, 0);
  return texts;
}

const std::vector<SpokenStep>& speechPlan(const std::string& fileId) { return planned(fileId).steps; }

unsigned speechEndMs(const std::string& fileId) { return planned(fileId).endMs; }

std::string spokenText(const std::string& narrationId, unsigned step) {
  for (const auto& s : speechPlan(narrationFileId(narrationId))) {
    // Merged steps share one text, so a step inside the range finds the caption already showing.
    if (s.firstStep <= step && step <= s.lastStep) return s.text;
  }
  return "";
}

std::string speakable(const std::string& text) {
  // After a number and a space (plain or no-break), longest unit first.
  static const std::pair<const char*, const char*> units[] = {
      {"km/h", "Kilometer pro Stunde"}, {"m/s", "Meter pro Sekunde"}, {"g/m³", "Gramm pro Kubikmeter"},
      {"W/m²", "Watt pro Quadratmeter"}, {"hPa", "Hektopascal"}, {"°C", "Grad"}, {"km", "Kilometer"},
      {"mm", "Millimeter"}, {"cm", "Zentimeter"}, {"µm", "Mikrometer"}, {"m", "Meter"}, {"g", "Gramm"},
      {"°", "Grad"}, {"%", "Prozent"},
  };
  static const std::pair<const char*, const char*> words[] = {
      {"z.\u00a0B.", "zum Beispiel"}, {"z. B.", "zum Beispiel"}, {"\u2212", "minus "}, {"\u2013", ","},
  };
  std::string out;
  out.reserve(text.size() + 32);
  for (std::size_t i = 0; i < text.size();) {
    // A dash between two numbers is a range: "15\u201335" is read "15 bis 35".
    const std::string dash = "\u2013";
    // Must come before the word table, which would turn the same dash into a comma.
    if (i > 0 && isDigit(text[i - 1]) && text.compare(i, dash.size(), dash) == 0 && i + dash.size() < text.size() &&
        isDigit(text[i + dash.size()])) {
      out += " bis ";
      i += dash.size();
      continue;
    }
    bool done = false;
    for (const auto& [written, said] : words) {
      std::string w = written;
      if (text.compare(i, w.size(), w) == 0) {
        out += said;
        i += w.size();
        done = true;
        break;
      }
    }
    if (done) continue;
    out += text[i];
    ++i;
    // Units are looked for just after a digit has been copied; i may now equal the text's size,
    // which compare accepts.
    if (!isDigit(text[i - 1])) continue;
    // A space after the number: a plain one, a no-break or a narrow no-break one.
    std::size_t gap = 0;
    if (text.compare(i, 1, " ") == 0) gap = 1;
    else if (text.compare(i, 2, "\u00a0") == 0) gap = 2;
    else if (text.compare(i, 3, "\u202f") == 0) gap = 3;
    if (gap == 0) continue;
    for (const auto& [written, said] : units) {
      std::string u = written;
      std::size_t after = i + gap + u.size();
      if (text.compare(i + gap, u.size(), u) != 0) continue;
      // Keeps a short unit from matching the start of a longer word: in "5 min" the "m" is
      // followed by a letter, and "5 m²" is left as written too.
      if (after < text.size() && isLetter(static_cast<unsigned char>(text[after]))) continue;
      out += ' ';
      out += said;
      // Skips the gap and the unit together; when no unit matches, i still stands on the space,
      // which the next round copies.
      i = after;
      break;
    }
  }
  return out;
}

unsigned speakingMs(const std::string& text, unsigned wordsPerMinute) {
  // The synthesizer's German voice at the normal rate, measured over the
  // course's texts and taken a tenth longer: a little to start and end,
  // per letter, per digit (numbers are said as long words) and per pause
  // at a sign.
  constexpr double kMsFixed = 140;
  constexpr double kMsPerLetter = 64;
  constexpr double kMsPerDigit = 350;
  constexpr double kMsPerPause = 215;
  const std::string said = speakable(text);
  double letters = 0;
  double digits = 0;
  double pauses = 0;
  for (unsigned char c : said) {
    if (isDigit(static_cast<char>(c))) ++digits;
    else if ((c & 0xC0) != 0x80) ++letters;
    if (c == '.' || c == ',' || c == ':' || c == ';' || c == '!' || c == '?') ++pauses;
  }
  double ms = kMsFixed + letters * kMsPerLetter + digits * kMsPerDigit + pauses * kMsPerPause;
  // "Richtig!" has 8 characters and one pause: 140 + 512 + 215 = 867 ms at 160 words a minute, 694
  // ms at 200. A rate of 0 is treated as 1 to avoid dividing by zero.
  return static_cast<unsigned>(ms * kSpeechRateNormal / std::max(wordsPerMinute, 1u) + 0.5);
}

}  // namespace velkaro
