#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/json.h"
#include "platform/display_object.h"
#include "platform/input_router.h"
#include "platform/runtime.h"
#include "platform/sim_host.h"

namespace wk {

class CourseScreen;

// The widest and highest window the painter is asked to fill: a picture of
// 16384 x 16384 already takes a gigabyte.
inline constexpr std::uint64_t kMaxWindowSide = 16384;

struct ConsoleOptions {
  std::string storageDir;
  std::string contentDir;
  std::string launchName = "wetterkurs";
  bool ios = false;
  int windowW = 1024;
  int windowH = 768;
  bool trace = false;
};

// The headless console: runs the course on the simulated host and reads
// commands, one a line. It is the QA tool and the driver of end-to-end
// tests, so its commands and JSON keys stay stable.
class Console {
 public:
  using Args = std::vector<std::string>;
  // A command answers "" on success, else what was wrong.
  using Command = std::function<std::string(Console&, const Args&)>;
  using StateField = std::function<void(Console&, Json&)>;
  using FindField = std::function<void(Console&, const platform::DisplayObject*, Json&)>;

  explicit Console(const ConsoleOptions& options);
  // On a simulated host of the caller's making, such as one that measures
  // text with a real font.
  Console(const ConsoleOptions& options, std::unique_ptr<platform::SimHost> host);
  ~Console();

  // Runs every line of the stream; answers the exit status.
  int run(std::istream& in, std::ostream& out, std::ostream& err);
  // Runs one line; answers "" or the error.
  std::string execute(const std::string& line, std::ostream& out);
  bool quitRequested() const { return quit_; }

  platform::SimHost& host() { return *host_; }
  platform::Runtime& runtime() { return *runtime_; }
  CourseScreen& screen();
  // Resolves a path from the course screen; "movie" stands for the page clip.
  platform::DisplayPtr resolve(const std::string& path);
  void click(double x, double y, platform::Modifiers mods = {});
  bool busy();
  std::string stateJson();

  static void addCommand(const std::string& name, Command command);
  static void addStateField(StateField field);
  static void addFindField(FindField field);
  // Renders the window to a PNG; set by a host that can paint.
  static std::function<bool(Console&, const std::string& file, std::string& error)>& snapper();

 private:
  static std::map<std::string, Command>& commands();
  static std::vector<StateField>& stateFields();
  static std::vector<FindField>& findFields();
  static void registerBuiltins();

  std::unique_ptr<platform::SimHost> host_;
  std::unique_ptr<platform::Runtime> runtime_;
  ConsoleOptions options_;
  bool quit_ = false;
};

// The directory where the app keeps its files when none is chosen.
std::string defaultStorageDir();

}  // namespace wk
