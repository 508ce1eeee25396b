/*
 * Compares a course folder with the list of files the course needs and gathers what is wrong into
 * a report of ready-made lines. expectedMedia builds the list from narration ids, table rows and
 * film names. checkContent then works in stages: the course folder, its media folders, the files
 * on disk, one decoding batch, and last the leftovers. A course folder that cannot be used ends
 * the check at once; a media folder that cannot be used takes its files out of the later stages.
 * printContentReport adds the summary and answers the exit status.
 */
#include "console/content_check.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <iomanip>
#include <locale>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <system_error>
#include <version>

#include "narration/narration_files.h"
#include "platform/error_text.h"

namespace wk {

namespace fs = std::filesystem;

namespace {

constexpr const char* kAudioFolder = "Audios";
constexpr const char* kFilmFolder = "Videos";

// from_chars and to_chars: numbers read and print the same in every locale.
// Where the standard library has no floating-point forms of them (libc++
// before 17, as in the WebAssembly build), streams in the classic locale do
// the same.
std::optional<double> cueMs(const std::string& text) {
  double ms = 0;
#if defined(__cpp_lib_to_chars)
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), ms);
  // The whole text must be one number: "1500" gives 1500, while "1500ms" or an empty text gives
  // nothing, and expectedMedia then skips that cue.
  if (err != std::errc() || end != text.data() + text.size()) return std::nullopt;
#else
  // A stream would also take a sign or leading blanks, which from_chars refuses.
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' || text[0] == '.')) {
    return std::nullopt;
  }
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  // The peek must meet the end of the text, because >> stops quietly at the first character that
  // cannot belong to the number.
  if (!(in >> std::noskipws >> ms) || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
#endif
  return ms;
}

std::string seconds(double ms, int decimals) {
#if defined(__cpp_lib_to_chars)
  char buffer[64];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, ms / 1000.0, std::chars_format::fixed, decimals).ptr;
  return std::string(buffer, end);
#else
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << std::fixed << std::setprecision(decimals) << ms / 1000.0;
  return out.str();
#endif
}

// Adds decimals until the two times differ: 12310 ms against 12340 ms both read 12.3, so the line
// says 12.31 and 12.34. It stops at three decimals, so equal times still print equal.
std::string tooShortLine(const std::string& path, double lengthMs, double cueMs) {
  // Rounded alike, the two times would read as equal although one is short.
  int decimals = 1;
  while (decimals < 3 && seconds(lengthMs, decimals) == seconds(cueMs, decimals)) ++decimals;
  return "too short: " + path + " lasts " + seconds(lengthMs, decimals) + " s, its last cue is at " +
         seconds(cueMs, decimals) + " s";
}

// System messages may end in a stop or a line break, which would look wrong inside the brackets of
// a problem line.
std::string withoutFinalStop(std::string text) {
  while (!text.empty() && (text.back() == '.' || text.back() == ' ' || text.back() == '\n')) text.pop_back();
  return text;
}

std::string plural(std::size_t n, const char* word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// What lies at a path, told apart as an author needs it: a symlink loop or a
// folder that cannot be searched is no missing file, and a file is no folder.
struct Lookup {
  enum class Is { There, Missing, Unreadable, WrongType } is;
  std::string why;  // for Unreadable, and a Missing that is a dangling link
};

// Follows symbolic links, so a link to a file of the wanted type counts as There.
Lookup lookUp(const fs::path& path, fs::file_type wanted) {
  std::error_code ec;
  auto status = fs::status(path, ec);
  // Tested before ec, because the library may set ec for a missing file too, and that would turn
  // Missing into Unreadable.
  if (status.type() == fs::file_type::not_found) {
    std::error_code linkError;
    // symlink_status looks at the link itself, so a link whose target is gone is missing to the
    // first call and still a link to this one.
    bool dangling = fs::is_symlink(fs::symlink_status(path, linkError));
    return {Lookup::Is::Missing, dangling ? "a symbolic link to nothing" : ""};
  }
  if (ec) {
    if (ec == std::errc::too_many_symbolic_link_levels) return {Lookup::Is::Unreadable, "a loop of symbolic links"};
    return {Lookup::Is::Unreadable, withoutFinalStop(platform::errorText(ec))};
  }
  return {status.type() == wanted ? Lookup::Is::There : Lookup::Is::WrongType, {}};
}

}  // namespace

std::vector<ExpectedMedia> expectedMedia(const std::vector<std::string>& narrationFiles,
                                         const std::vector<velkaro::AudioEntry>& table,
                                         const std::vector<std::string>& films) {
  // Only an id's first row counts, as in the player; a ditto row plays its
  // ditto's recording with its own cues.
  std::map<std::string, double> lastCue;
  std::set<std::string> seenIds;
  for (const auto& row : table) {
    if (!seenIds.insert(row.audio).second) continue;
    // The cue time is filed under the recording that plays, not under the row's id, so a ditto row
    // can raise the limit of another row's recording.
    const std::string& file = row.ditto.empty() ? row.audio : row.ditto;
    for (const auto& text : row.cues) {
      auto ms = cueMs(text);
      if (!ms) continue;
      // Cues need not be in order: 4000, 9000 and 7000 leave 9000.
      auto [it, added] = lastCue.emplace(file, *ms);
      if (!added) it->second = std::max(it->second, *ms);
    }
  }
  std::vector<ExpectedMedia> media;
  for (const auto& id : narrationFiles) {
    ExpectedMedia m{std::string(kAudioFolder) + "/" + id + ".mp3", MediaKind::Recording, std::nullopt};
    // A recording without a readable cue keeps lastCueMs empty; checkContent then asks that it
    // decodes, whatever its length.
    if (auto it = lastCue.find(id); it != lastCue.end()) m.lastCueMs = it->second;
    media.push_back(std::move(m));
  }
  for (const auto& film : films) {
    media.push_back({std::string(kFilmFolder) + "/" + film + ".flv", MediaKind::Film, std::nullopt});
  }
  return media;
}

const std::vector<std::string>& courseFilms() {
  static const std::vector<std::string> films = {"1002", "1003", "1004", "1005", "1006", "1007",
                                                 "2000", "3000", "4000", "5000", "6000", "7000"};
  return films;
}

std::vector<ExpectedMedia> courseMedia() {
  return expectedMedia(velkaro::narrationFileIds(), velkaro::narrationTable(), courseFilms());
}

ContentReport checkContent(const std::string& dir, const std::vector<ExpectedMedia>& expected,
                           const MediaDecoder& decode) {
  ContentReport report;
  std::error_code ec;
  const fs::path root(dir);
  switch (Lookup at = lookUp(root, fs::file_type::directory); at.is) {
    case Lookup::Is::There: break;
    case Lookup::Is::Missing:
      // Returning here leaves filesChecked at 0, so the summary reads "0 files checked, 1
      // problem".
      report.problems.push_back({ContentProblem::Kind::Missing, dir, "missing: " + dir + " (no such folder)"});
      return report;
    case Lookup::Is::WrongType:
      report.problems.push_back({ContentProblem::Kind::Missing, dir, "not a folder: " + dir});
      return report;
    case Lookup::Is::Unreadable:
      report.problems.push_back({ContentProblem::Kind::Unreadable, dir, "cannot read: " + dir + " (" + at.why + ")"});
      return report;
  }
  // Counts the whole list, including files that are later skipped because their folder cannot be
  // used.
  report.filesChecked = expected.size();

  // A folder that is not there at all is one problem, not one per file.
  std::set<std::string> folders;
  // The media folders are taken from the first part of the expected paths, so a new folder in the
  // list is checked and searched for leftovers without a change here.
  for (const auto& m : expected) folders.insert(m.path.substr(0, m.path.find('/')));
  std::set<std::string> missingFolders;
  for (const auto& folder : folders) {
    Lookup at = lookUp(root / folder, fs::file_type::directory);
    if (at.is == Lookup::Is::There) continue;
    // Holds unreadable folders and plain files in a folder's place as well as missing ones; the
    // stages below skip them all alike.
    missingFolders.insert(folder);
    // The slash is part of the prefix, so a folder whose name merely starts the same is not
    // counted.
    auto count = std::count_if(expected.begin(), expected.end(),
                               [&](const ExpectedMedia& m) { return m.path.rfind(folder + "/", 0) == 0; });
    std::string files = "and with it " + plural(count, "file");
    const std::string path = folder + "/";
    if (at.is == Lookup::Is::Unreadable) {
      report.problems.push_back(
          {ContentProblem::Kind::Unreadable, path, "cannot read: " + path + " (" + at.why + "; " + files + ")"});
    } else {
      report.problems.push_back({ContentProblem::Kind::Missing, path,
                                 (at.is == Lookup::Is::Missing ? "missing: " : "not a folder: ") + path + " (" +
                                     files + ")"});
    }
  }

  // Each expected file ends with at most one problem, kept in course order.
  std::vector<std::optional<ContentProblem>> found(expected.size());
  std::vector<MediaToDecode> toDecode;
  // Leads from a place in the batch back to the expected file. If the second of three files is
  // missing, this holds 0 and 2, and the batch's second answer belongs to the third file.
  std::vector<std::size_t> decodedIndex;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto& m = expected[i];
    if (missingFolders.count(m.path.substr(0, m.path.find('/')))) continue;
    const fs::path file = root / m.path;
    Lookup at = lookUp(file, fs::file_type::regular);
    if (at.is == Lookup::Is::Missing) {
      found[i] = ContentProblem{ContentProblem::Kind::Missing, m.path,
                                "missing: " + m.path + (at.why.empty() ? "" : " (" + at.why + ")")};
    } else if (at.is == Lookup::Is::Unreadable) {
      found[i] = ContentProblem{ContentProblem::Kind::Unreadable, m.path, "cannot read: " + m.path + " (" + at.why + ")"};
    } else if (at.is == Lookup::Is::WrongType) {
      found[i] = ContentProblem{ContentProblem::Kind::CannotDecode, m.path,
                                "cannot decode: " + m.path + " (not a plain file)"};
    } else if (fs::file_size(file, ec) == 0 && !ec) {
      found[i] = ContentProblem{ContentProblem::Kind::CannotDecode, m.path,
                                "cannot decode: " + m.path + " (the file is empty)"};
    } else {
      toDecode.push_back({file.string(), m.kind});
      decodedIndex.push_back(i);
    }
  }

  std::vector<DecodedMedia> answers;
  if (!toDecode.empty()) answers = decode(toDecode);
  for (std::size_t k = 0; k < decodedIndex.size(); ++k) {
    std::size_t i = decodedIndex[k];
    const auto& m = expected[i];
    // A decoder that answers too few files must not make the rest pass, so a missing answer counts
    // as a failure.
    DecodedMedia answer =
        k < answers.size() ? answers[k] : DecodedMedia::failure("the decoder gave no answer");
    if (!answer.decoded) {
      std::string why = withoutFinalStop(answer.error);
      found[i] = ContentProblem{ContentProblem::Kind::CannotDecode, m.path,
                                "cannot decode: " + m.path + (why.empty() ? "" : " (" + why + ")")};
    } else if (m.lastCueMs && !(answer.lengthMs > *m.lastCueMs)) {
      found[i] = ContentProblem{ContentProblem::Kind::TooShort, m.path,
                                tooShortLine(m.path, answer.lengthMs, *m.lastCueMs)};
    }
  }
  for (auto& problem : found) {
    if (problem) report.problems.push_back(std::move(*problem));
  }

  // Compared letter by letter with the names on disk, so a file whose name differs just in case is
  // listed as not used.
  std::set<std::string> wanted;
  for (const auto& m : expected) wanted.insert(m.path);
  std::vector<std::string> leftovers;
  for (const auto& folder : folders) {
    if (missingFolders.count(folder)) continue;
    // Looks at one level only; a subfolder is reported as a single entry with a slash at its end,
    // not file by file.
    for (const auto& entry : fs::directory_iterator(root / folder, ec)) {
      std::string path = folder + "/" + entry.path().filename().string();
      if (wanted.count(path)) continue;
      std::error_code typeError;
      leftovers.push_back(entry.is_directory(typeError) ? path + "/" : path);
    }
  }
  // The order in which a directory is listed is unspecified, so sorting keeps the report the same
  // from run to run.
  std::sort(leftovers.begin(), leftovers.end());
  for (auto& path : leftovers) {
    report.problems.push_back({ContentProblem::Kind::NotUsed, path, "not used: " + path});
  }
  return report;
}

// Leftover files count as problems too, so one unused file is enough for exit status 1.
int printContentReport(const ContentReport& report, std::ostream& out) {
  for (const auto& problem : report.problems) out << problem.line << "\n";
  out << plural(report.filesChecked, "file") << " checked, "
      << (report.problems.empty() ? std::string("no problems") : plural(report.problems.size(), "problem"))
      << "\n";
  out.flush();
  return report.problems.empty() ? 0 : 1;
}

}  // namespace wk
