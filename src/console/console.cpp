/*
 * Drives the course by text commands, one per line, and answers with JSON or error messages. Lines
 * pass from run() to execute(), which splits them into words, looks the first one up in a table
 * shared by all consoles and calls the command found; an empty string back means success. Commands
 * then act on the course through the input router, the course screen or the simulated host. A
 * console either builds and owns that host with its runtime, or attaches to a runtime that is
 * already going, in which case host_ is empty and part of the commands is refused.
 */
#include "console/console.h"

#include "console/console_extensions.h"
#include "console/strict_number.h"
#include "console/text_fit.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <set>
#include <sstream>

#include "course_index/index_menu.h"
#include "course_screen/course_boot.h"
#include "course_screen/course_screen.h"
#include "narration/audio_manager.h"
#include "narration/narration_files.h"
#include "platform/clip.h"
#include "platform/input_router.h"
#include "platform/text_field.h"
#include "shell/navigation.h"

namespace wk {

using namespace platform;

// An empty variable counts as unset, so XDG_DATA_HOME="" falls through to HOME instead of giving
// "/wetterkurs" at the root. With neither set, the folder is relative to the working directory.
std::string defaultStorageDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/wetterkurs";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/wetterkurs";
  return ".wetterkurs";
}

// Built on first use, so a registration that runs before main() still finds a finished table. The
// same holds for the field lists and the snapper below.
std::map<std::string, Console::Command>& Console::commands() {
  static std::map<std::string, Command> table;
  return table;
}

std::vector<Console::StateField>& Console::stateFields() {
  static std::vector<StateField> fields;
  return fields;
}

std::vector<Console::FindField>& Console::findFields() {
  static std::vector<FindField> fields;
  return fields;
}

// Empty until some code assigns a function; "snap" tests for that before it calls.
std::function<bool(Console&, const std::string&, std::string&)>& Console::snapper() {
  static std::function<bool(Console&, const std::string&, std::string&)> fn;
  return fn;
}

// Registering a name again replaces the earlier command. The two field lists only grow, so a field
// added twice would be written twice into the same JSON object.
void Console::addCommand(const std::string& name, Command command) { commands()[name] = std::move(command); }
void Console::addStateField(StateField field) { stateFields().push_back(std::move(field)); }
void Console::addFindField(FindField field) { findFields().push_back(std::move(field)); }

Console::Console(const ConsoleOptions& options) : Console(options, std::make_unique<SimHost>()) {}

// The order matters: the host gets its folders, launch name, window size and sound lengths first,
// then the runtime is built on it and attached, and the course starts last, when all of this can
// be asked for.
Console::Console(const ConsoleOptions& options, std::unique_ptr<SimHost> host)
    : host_(std::move(host)), options_(options) {
  registerBuiltins();
  host_->setStorageDir(options.storageDir.empty() ? defaultStorageDir() : options.storageDir);
  host_->setContentDir(options.contentDir.empty() ? std::string(WK_CONTENT_DIR) : options.contentDir);
  host_->checkMediaFiles = true;
  host_->launch = options.launchName;
  host_->ios = options.ios;
  host_->setWindowSize(options.windowW, options.windowH);
  // Takes the bare file name as the narration's id: "audio/0510.mp3" becomes "0510". Without a
  // slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept; without a dot the
  // second substr keeps everything too.
  host_->soundLength = [](const std::string& path) {
    std::string file = path.substr(path.rfind('/') + 1);
    file = file.substr(0, file.rfind('.'));
    return static_cast<double>(velkaro::nominalNarrationMs(file));
  };
  if (options.trace) {
    // The lambda remembers the last code itself, so repeats in a row print once: pages A, A, B, A
    // give three lines. It holds no pointer to this console, and each line is flushed at once so
    // that it keeps its place among the other output.
    CourseScreen::pageShownObserver() = [last = std::string()](const std::string& code) mutable {
      if (code == last) return;
      last = code;
      std::cout << "page " << code << "\n" << std::flush;
    };
  }
  runtime_ = std::make_unique<Runtime>(*host_);
  live_ = runtime_.get();
  host_->attach(*runtime_);
  registerCourse();
  startCourse(*runtime_);
}

// The runtime is borrowed, so it must outlive the console, and its course must already be started,
// because screen() relies on finding a course screen there.
Console::Console(Runtime& live) : live_(&live) { registerBuiltins(); }

// The runtime holds on to the host it was built with, so it goes first. On an attached console
// both pointers are empty and nothing happens.
Console::~Console() {
  runtime_.reset();
  host_.reset();
}

// Dereferences the search result directly: a course screen must exist before any command that
// needs one is run.
CourseScreen& Console::screen() { return *findCourseScreen(*live_); }

// Walks down from the course screen by child names and gives null at the first name that is not
// found. Empty parts are skipped, so "/a//b" means "a/b" and an empty path means the screen
// itself.
DisplayPtr Console::resolve(const std::string& path) {
  CourseScreen& s = screen();
  DisplayPtr node = s.shared_from_this();
  std::stringstream parts(path);
  std::string part;
  bool first = true;
  while (std::getline(parts, part, '/')) {
    if (part.empty()) continue;
    // Only as the first part does "movie" stand for the screen's current movie; further down it is
    // an ordinary child name.
    if (first && part == "movie") {
      Clip* m = s.movie();
      if (!m) return nullptr;
      node = m->shared_from_this();
    } else {
      node = node->childByName(part);
      if (!node) return nullptr;
    }
    first = false;
  }
  return node;
}

void Console::click(double x, double y, Modifiers mods) {
  live_->input().pointerMove(x, y);
  live_->input().pointerDown(x, y, mods);
  live_->input().pointerUp(x, y, mods);
}

// Tells "settle" whether to go on waiting: narration loading or playing, a film running, or the
// tween container showing. Films are counted by the simulated host, so an attached console leaves
// them out.
bool Console::busy() {
  CourseScreen& s = screen();
  if (s.speaker && (s.speaker->isLoading() || s.speaker->isPlaying())) return true;
  if (host_ && host_->playingFilms() > 0) return true;
  return s.tweenContainer && s.tweenContainer->visible;
}

namespace {

// A day of simulated time takes about a second to run; a mistyped figure
// beyond it would keep the console busy for hours.
constexpr double kMaxStepMs = 24.0 * 60 * 60 * 1000;

// Leaves `out` untouched when the text is no number, so callers must look at the result before
// they read it.
bool parseNumber(const std::string& s, double& out) {
  auto value = decimalNumber(s);
  if (value) out = *value;
  return value.has_value();
}

// Reads the words from index `from` to the end. `error` must come in empty, as success does not
// clear it, and callers check it before clicking, so a mistyped modifier never turns into a plain
// click.
Modifiers modifiersFrom(const Console::Args& a, std::size_t from, std::string& error) {
  Modifiers m;
  for (std::size_t i = from; i < a.size(); ++i) {
    if (a[i] == "ctrl") {
      m.ctrl = true;
    } else if (a[i] == "shift") {
      m.shift = true;
    } else {
      error = "unknown modifier '" + a[i] + "'";
    }
  }
  return m;
}

// In window coordinates, as the input router is fed: bounds at x 100 with width 40 give 120.
// Visibility plays no part, so a hidden object has a centre too.
Point centreOf(const DisplayObject& o) {
  Rect b = o.windowBounds();
  return {b.x + b.width / 2, b.y + b.height / 2};
}

}  // namespace

// Parts of the screen that do not exist yet are written as -1, "", 0, false or an empty list, so a
// reader finds the same keys at any time. Each begin() needs its end(), or the nesting breaks.
std::string Console::stateJson() {
  CourseScreen& s = screen();
  Json j;
  j.begin();
  j.field("time", live_->now());
  j.field("clipPage", s.clipPage);
  j.field("lastPage", s.lastPage);
  j.field("entryPoint", s.entryPoint);
  j.field("menu", s.menu);
  j.field("currentIndex", s.indexMenu ? s.indexMenu->currentIndex : -1);
  j.strings("buttons", s.navigation ? s.navigation->shownButtons() : std::vector<std::string>{});
  j.field("buttonClicked", s.navigation ? s.navigation->buttonClicked : "");
  j.key("header").begin();
  for (const char* f : {"indexChapter", "indexModul", "indexTheme", "indexNumb"}) {
    auto tf = s.child<TextField>(f);
    j.field(f, tf ? tf->text() : "");
  }
  auto pict = s.childByName("headerPict");
  j.field("headerPict", pict && pict->visible);
  j.end();
  j.key("narration").begin();
  j.field("id", s.speaker ? s.speaker->currentId() : "");
  j.field("playing", s.speaker && s.speaker->isPlaying());
  j.field("cue", s.speaker ? s.speaker->getCuePoint() : 0u);
  j.end();
  std::string statuses;
  if (s.indexList) {
    for (const auto& row : *s.indexList) {
      // One digit per index row, groups included, so a digit's position is the row's position. A
      // completed row, an incomplete one and one in none of the three states give "910".
      statuses += row.status == velkaro::WorkState::kIncomplete  ? '1'
                  : row.status == velkaro::WorkState::kCompleted ? '9'
                  : row.status == velkaro::WorkState::kFailed    ? '5'
                                                                 : '0';
    }
  }
  j.field("statuses", statuses);
  j.field("scorm_sdat", s.scorm_sdat);
  j.field("lastMenu", s.lastMenu);
  j.strings("opened", host_ ? host_->opened : std::vector<std::string>{});
  // Added fields land at the top level of the object, in the order of registration; one that opens
  // an object of its own must close it again.
  for (auto& f : stateFields()) f(*this, j);
  j.end();
  return j.str();
}

void Console::registerBuiltins() {
  // The tables belong to the process, not to a console. Without this flag a second console would
  // register everything again and double the state and find fields.
  static bool done = false;
  if (done) return;
  done = true;
  registerStageConsole();
  registerLessonConsole();
  registerExerciseConsole();
  registerMenuConsole();
  registerCaptionConsole();
  registerAccessibilityConsole();
  registerMonkeyConsole();
  registerTextFitConsole();

  addCommand("advance", [](Console& c, const Args& a) -> std::string {
    double ms;
    // The count is tested first, so a[0] is read only if it exists, and `ms` is compared only
    // after parseNumber has set it.
    if (a.size() != 1 || !parseNumber(a[0], ms) || ms < 0 || ms > kMaxStepMs) return "usage: advance MS (at most a day)";
    c.host().advance(ms);
    return "";
  });
  addCommand("settle", [](Console& c, const Args& a) -> std::string {
    double max = 600000;
    if (a.size() > 1 || (a.size() == 1 && (!parseNumber(a[0], max) || max < 0 || max > kMaxStepMs)))
      return "usage: settle [MAX_MS] (at most a day)";
    // Running into the limit is not reported: the answer is empty either way, so a script that
    // must know looks at "state" afterwards.
    c.host().advanceUntil([&c] { return !c.busy(); }, max, kFrameMs);
    return "";
  });
  addCommand("jump", [](Console& c, const Args& a) -> std::string {
    if (a.size() != 1) return "usage: jump CODE";
    // The index model shows some page for any code; the console names the
    // mistyped one instead.
    const auto& list = c.screen().indexList;
    bool known = list && std::any_of(list->begin(), list->end(), [&](const velkaro::IndexEntry& row) {
                   return row.type != "group" && row.target == a[0];
                 });
    if (!known) return "no page '" + a[0] + "' in the course";
    c.screen().jumpDirectTo(a[0]);
    return "";
  });
  addCommand("tap", [](Console& c, const Args& a) -> std::string {
    double x, y;
    if (a.size() < 2 || !parseNumber(a[0], x) || !parseNumber(a[1], y)) return "usage: tap X Y [ctrl] [shift]";
    std::string error;
    Modifiers m = modifiersFrom(a, 2, error);
    if (!error.empty()) return error;
    c.click(x, y, m);
    return "";
  });
  addCommand("press", [](Console& c, const Args& a) -> std::string {
    if (a.empty()) return "usage: press NAME [ctrl] [shift]";
    // The prefix may be left out: "Next" becomes "navNext", while "navNext" stays as it is.
    std::string name = a[0].rfind("nav", 0) == 0 ? a[0] : "nav" + a[0];
    auto& nav = c.screen().navigation;
    auto btn = nav ? nav->button(name) : nullptr;
    if (!btn) return "no button named '" + a[0] + "'";
    std::string error;
    Modifiers m = modifiersFrom(a, 1, error);
    if (!error.empty()) return error;
    // A hidden button takes no click: the click lands on what lies beneath.
    Point p = centreOf(*btn);
    c.click(p.x, p.y, m);
    return "";
  });
  addCommand("click", [](Console& c, const Args& a) -> std::string {
    if (a.empty()) return "usage: click PATH [ctrl] [shift]";
    auto obj = c.resolve(a[0]);
    if (!obj) return "no display object at '" + a[0] + "'";
    std::string error;
    Modifiers m = modifiersFrom(a, 1, error);
    if (!error.empty()) return error;
    Point p = centreOf(*obj);
    c.click(p.x, p.y, m);
    return "";
  });
  addCommand("doubletap", [](Console& c, const Args& a) -> std::string {
    if (a.size() != 1) return "usage: doubletap PATH";
    auto obj = c.resolve(a[0]);
    if (!obj) return "no display object at '" + a[0] + "'";
    Point p = centreOf(*obj);
    // A double tap is two clicks and then the double tap itself.
    c.click(p.x, p.y);
    c.click(p.x, p.y);
    c.runtime().input().doubleTap(p.x, p.y);
    return "";
  });
  addCommand("drag", [](Console& c, const Args& a) -> std::string {
    double x, y;
    if (a.size() != 3 || !parseNumber(a[1], x) || !parseNumber(a[2], y)) return "usage: drag PATH X Y";
    auto obj = c.resolve(a[0]);
    if (!obj) return "no display object at '" + a[0] + "'";
    Point p = centreOf(*obj);
    auto& in = c.runtime().input();
    in.pointerMove(p.x, p.y);
    in.pointerDown(p.x, p.y);
    const int steps = 4;
    // Moves in four equal steps so that the course sees a drag under way and not one leap. From
    // (100, 100) to (180, 140) they are (120, 110), (140, 120), (160, 130) and (180, 140); the
    // last is exactly where the pointer is released.
    for (int i = 1; i <= steps; ++i) in.pointerMove(p.x + (x - p.x) * i / steps, p.y + (y - p.y) * i / steps);
    in.pointerUp(x, y);
    return "";
  });
  addCommand("key", [](Console& c, const Args& a) -> std::string {
    auto code = a.size() == 1 ? wholeNumber(a[0], 65535) : std::nullopt;
    if (!code) return "usage: key CODE (0 to 65535)";
    int k = static_cast<int>(*code);
    // Digits and letters carry their own code as the character, so 65 also sends "A"; other keys,
    // such as 13, send 0.
    int ch = ((k >= 48 && k <= 57) || (k >= 65 && k <= 90) || (k >= 97 && k <= 122)) ? k : 0;
    c.runtime().input().key(k, ch);
    return "";
  });
  addCommand("swipe", [](Console& c, const Args& a) -> std::string {
    double x, y, dx;
    if (a.size() != 3 || !parseNumber(a[0], x) || !parseNumber(a[1], y) || !parseNumber(a[2], dx)) {
      return "usage: swipe X Y DX";
    }
    c.runtime().input().swipe(x, y, dx);
    return "";
  });
  addCommand("pinch", [](Console& c, const Args& a) -> std::string {
    double p1, p2;
    auto& in = c.runtime().input();
    if (a.size() == 3 && a[0] == "begin" && parseNumber(a[1], p1) && parseNumber(a[2], p2)) {
      in.zoom("begin", p1, p2);
    } else if (a.size() == 3 && a[0] == "update" && parseNumber(a[1], p1) && parseNumber(a[2], p2)) {
      // The two numbers of an update are factors, not a place; the place is wherever the pointer
      // stands at that moment.
      in.zoom("update", in.pointerX(), in.pointerY(), p1, p2);
    } else if (a.size() == 1 && a[0] == "end") {
      in.zoom("end", in.pointerX(), in.pointerY());
    } else {
      return "usage: pinch begin X Y | pinch update FX FY | pinch end";
    }
    return "";
  });
  addCommand("pan", [](Console& c, const Args& a) -> std::string {
    double dx, dy;
    auto& in = c.runtime().input();
    if (a.size() == 1 && a[0] == "begin") {
      in.pan("begin");
    } else if (a.size() == 3 && a[0] == "update" && parseNumber(a[1], dx) && parseNumber(a[2], dy)) {
      in.pan("update", dx, dy);
    } else if (a.size() == 1 && a[0] == "end") {
      in.pan("end");
    } else {
      return "usage: pan begin | pan update DX DY | pan end";
    }
    return "";
  });
  addCommand("resize", [](Console& c, const Args& a) -> std::string {
    auto w = a.size() == 2 ? wholeNumber(a[0], kMaxWindowSide) : std::nullopt;
    auto h = a.size() == 2 ? wholeNumber(a[1], kMaxWindowSide) : std::nullopt;
    if (!w || !h) return "usage: resize W H (whole pixels, 0 to 16384 each)";
    c.host().setWindowSize(static_cast<int>(*w), static_cast<int>(*h));
    c.runtime().resize(static_cast<int>(*w), static_cast<int>(*h));
    return "";
  });
  // "state" and "find" only check their arguments here. A command gets no output stream, so
  // execute() prints their JSON once the check has passed.
  addCommand("state", [](Console&, const Args& a) -> std::string { return a.empty() ? "" : "usage: state"; });
  addCommand("find", [](Console&, const Args& a) -> std::string { return a.size() == 1 ? "" : "usage: find PATH"; });
  addCommand("snap", [](Console& c, const Args& a) -> std::string {
    if (a.size() != 1) return "usage: snap FILE";
    if (!snapper()) return "snap needs the painter, which this build does not have";
    std::string error;
    if (!snapper()(c, a[0], error)) return error.empty() ? "cannot write '" + a[0] + "'" : error;
    return "";
  });
  addCommand("quit", [](Console& c, const Args& a) -> std::string {
    if (!a.empty()) return "usage: quit";
    // Only sets the flag; run() finishes this line and stops before reading the next. The flag is
    // not cleared, so a later run() on the same console ends at once.
    c.quit_ = true;
    return "";
  });
}

// Words are split at white space with no quoting, so no argument can hold a blank. Output goes to
// `out` only after the command has succeeded.
std::string Console::execute(const std::string& line, std::ostream& out) {
  std::stringstream words(line);
  std::string name;
  words >> name;
  Args args;
  for (std::string w; words >> w;) args.push_back(w);
  auto it = commands().find(name);
  if (it == commands().end()) return "unknown command '" + name + "'";
  // On a real host only what acts as a learner or looks runs; time, the
  // window and the random learner belong to the simulated host.
  static const std::set<std::string> kLive = {"jump", "tap", "press", "click", "doubletap", "drag", "key", "swipe",
                                              "pinch", "pan", "state", "find", "solve", "quit"};
  // Must come before the call: commands such as "advance" use the simulated host without checking
  // that there is one.
  if (!host_ && !kLive.count(name)) return "'" + name + "' needs the simulated host";
  std::string error = it->second(*this, args);
  if (!error.empty()) return error;
  if (name == "state") {
    out << stateJson() << "\n";
  } else if (name == "find") {
    // A path that leads nowhere is no error here, unlike in "click": the answer has "exists" false
    // and zeros or empty texts for the rest.
    auto obj = resolve(args[0]);
    Json j;
    j.begin();
    j.field("exists", obj != nullptr);
    j.field("visible", obj && obj->effectivelyVisible());
    j.field("x", obj ? obj->x : 0.0);
    j.field("y", obj ? obj->y : 0.0);
    j.field("alpha", obj ? obj->alpha : 0.0);
    auto* clip = dynamic_cast<Clip*>(obj.get());
    j.field("frame", clip ? clip->currentFrame() : 0);
    j.field("label", clip ? clip->currentLabel() : "");
    j.field("totalFrames", clip ? clip->totalFrames() : 0);
    auto* tf = dynamic_cast<TextField*>(obj.get());
    j.field("text", tf ? tf->text() : "");
    j.field("scaleX", obj ? obj->scaleX : 0.0);
    j.field("scaleY", obj ? obj->scaleY : 0.0);
    // The object passed on is null when nothing was found, so each added field has to cope with
    // that.
    for (auto& f : findFields()) f(*this, obj.get(), j);
    j.end();
    out << j.str() << "\n";
  }
  return "";
}

namespace {

// Longer than any command needs; an input without line ends (a device, a
// binary file) stops here instead of filling the memory.
constexpr std::size_t kMaxLineBytes = 64 * 1024;

enum class LineRead { Line, TooLong, End };

// Reads up to the next line end, which is dropped.
LineRead readLine(std::streambuf& in, std::string& line) {
  line.clear();
  // `c` stays an int so that the byte 0xFF is not mistaken for the end of input.
  for (int c = in.sbumpc(); c != std::char_traits<char>::eof(); c = in.sbumpc()) {
    if (c == '\n') return LineRead::Line;
    // Tested after the line end and before storing, so a line of exactly 65536 bytes still passes
    // and one more byte is too long.
    if (line.size() == kMaxLineBytes) return LineRead::TooLong;
    line.push_back(static_cast<char>(c));
  }
  // A last line without a line end still counts. Blank lines in between returned Line above, so an
  // empty one here really means the end.
  return line.empty() ? LineRead::End : LineRead::Line;
}

}  // namespace

// Gives 0 when every line succeeded and 1 otherwise. A failed command does not stop the run; an
// overlong line does.
int Console::run(std::istream& in, std::ostream& out, std::ostream& err) {
  int status = 0;
  std::string line;
  int number = 0;
  std::streambuf* source = in.rdbuf();
  if (!source) return 0;
  while (!quit_) {
    LineRead read = readLine(*source, line);
    if (read == LineRead::End) break;
    ++number;
    if (read == LineRead::TooLong) {
      err << "error: line " << number << ": longer than " << kMaxLineBytes << " bytes; the rest is not read\n";
      return 1;
    }
    // Drops the rest of a Windows line end, which would otherwise stick to the last argument.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A NUL byte is no separator: the line is refused rather than run as
    // words with stray bytes glued to them.
    if (line.find('\0') != std::string::npos) {
      err << "error: line " << number << ": holds a NUL byte\n";
      status = 1;
      continue;
    }
    std::size_t first = line.find_first_not_of(" \t");
    // Blank lines and comments are skipped but have been counted, so error messages name the line
    // as an editor shows it. A "#" counts only at the start; later it is part of an argument.
    if (first == std::string::npos || line[first] == '#') continue;
    std::string error = execute(line.substr(first), out);
    if (!error.empty()) {
      err << "error: line " << number << ": " << error << "\n";
      status = 1;
    }
    // Lets a program at the other end of a pipe read the answer before it sends its next command.
    out.flush();
  }
  return status;
}

}  // namespace wk
