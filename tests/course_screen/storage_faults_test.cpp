// The progress file's folder missing, read-only or full: the learner goes on
// through the course as with working storage, told by a note on the main
// menu and one line on standard error per file; the old file stays as it
// was, and the first write after the fault is mended saves every state.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "course_index/index_menu.h"
#include "course_screen/course_boot.h"
#include "course_screen/course_screen.h"
#include "narration/audio_manager.h"
#include "narration/narration_files.h"
#include "platform/clip.h"
#include "platform/input_router.h"
#include "platform/runtime.h"
#include "platform/sim_host.h"
#include "platform/text_field.h"
#include "shell/navigation.h"
#include "support/cerr_capture.h"
#include "support/device_node.h"
#include "support/folder_files.h"

namespace {

namespace fs = std::filesystem;
using wktest::filesIn;
using wktest::readAll;
using wktest::writeAll;
using platform::SimHost;

// Taken from the course's own constant, so the tests prepare and read the very file the course
// uses.
const std::string kFile = wk::CourseScreen::kProgressFile;

// What the learner sees: every shown object with its place, its frame and
// its text, in stacking order.
void shown(const platform::DisplayObject& o, const std::string& path, std::vector<std::string>& out) {
  // Returning here leaves out the whole subtree, since children are visited further down. A
  // visible child of a hidden parent is therefore not listed, just as the learner would not see
  // it.
  if (!o.visible || o.alpha <= 0) return;
  std::ostringstream line;
  line << path << " @" << o.x << "," << o.y << " a" << o.alpha;
  // Frame and text go into the line so that two views differ even when an object has kept its
  // place and alpha, for example a clip that stopped at another frame.
  if (auto* clip = dynamic_cast<const platform::Clip*>(&o)) line << " f" << clip->currentFrame();
  if (auto* tf = dynamic_cast<const platform::TextField*>(&o)) line << " '" << tf->text() << "'";
  out.push_back(line.str());
  const auto& kids = o.children();
  for (std::size_t i = 0; i < kids.size(); ++i) {
    // A child without a name is called by its index: the third child of /a becomes /a/#2. An extra
    // object placed before it would change that index and so show up as a difference.
    shown(*kids[i], path + "/" + (kids[i]->name.empty() ? "#" + std::to_string(i) : kids[i]->name), out);
  }
}

// The lines only one of the two views has, marked - (only in `got`) and +.
std::string difference(const std::vector<std::string>& got, const std::vector<std::string>& want) {
  // Whole lines are compared, so an object that moved from x 100 to 101 gives two lines, one with
  // - and one with +. An empty result means that neither view has a line the other lacks.
  std::string out;
  for (const auto& l : got) {
    if (std::find(want.begin(), want.end(), l) == want.end()) out += "- " + l + "\n";
  }
  for (const auto& l : want) {
    if (std::find(got.begin(), got.end(), l) == got.end()) out += "+ " + l + "\n";
  }
  return out;
}

// One learner's session on a fresh simulated host.
class Session {
 public:
  // Builds the host, lets the caller arrange storage and faults, and then creates the runtime and
  // starts the course. The order matters: the course reads its files while starting, so a fault
  // set up later would miss the first read.
  explicit Session(const std::function<void(SimHost&)>& setUp) {
    // Gives each narration its nominal length by file name: sounds/2100.mp3 becomes 2100.mp3 and
    // then 2100. Without a slash rfind returns npos, and npos + 1 wraps to 0, so the whole path is
    // taken as the name.
    host_.soundLength = [](const std::string& path) {
      std::string file = path.substr(path.rfind('/') + 1);
      return static_cast<double>(velkaro::nominalNarrationMs(file.substr(0, file.rfind('.'))));
    };
    setUp(host_);
    runtime_ = std::make_unique<platform::Runtime>(host_);
    host_.attach(*runtime_);
    wk::registerCourse();
    wk::startCourse(*runtime_);
    // The screen can be looked up once the course has started. The pointer does not own it and is
    // of use only while runtime_ lives.
    screen_ = wk::findCourseScreen(*runtime_);
  }
  // Detaches first, so the host no longer refers to the runtime when that is destroyed.
  ~Session() {
    host_.detach();
    runtime_.reset();
  }

  SimHost& host() { return host_; }
  wk::CourseScreen& screen() { return *screen_; }

  void settle() {
    // Steps the clock frame by frame until the page is at rest, for at most 600000 ms, which is
    // ten minutes of simulated time.
    host_.advanceUntil(
        [this] {
          // Loading counts as busy too: a sound still loading is not yet playing, and the wait
          // would otherwise end before the narration had begun. The last condition waits for the
          // page slide.
          return !screen_->speaker->isLoading() && !screen_->speaker->isPlaying() && host_.playingFilms() == 0 &&
                 !screen_->tweenContainer->visible;
        },
        600000, platform::kFrameMs);
  }
  // Presses a button the way a pointer does, by moving to its middle, down and up, so hit testing
  // and roll-over take part. When the button is missing, ASSERT_TRUE leaves this method but not
  // the calling test, which goes on with a failure recorded.
  void press(const std::string& name) {
    host_.advance(150);
    auto btn = screen_->navigation->button(name);
    ASSERT_TRUE(btn) << name;
    platform::Rect b = btn->windowBounds();
    auto& in = runtime_->input();
    in.pointerMove(b.x + b.width / 2, b.y + b.height / 2);
    in.pointerDown(b.x + b.width / 2, b.y + b.height / 2);
    in.pointerUp(b.x + b.width / 2, b.y + b.height / 2);
  }
  std::string statuses() const {
    std::string out;
    for (const auto& row : *screen_->indexList) {
      // Uses the digits of the progress file, in index order, so the result can be compared with
      // the file byte for byte. A status other than the three named counts as 0.
      out += row.status == "incomplete" ? '1' : row.status == "completed" ? '9' : row.status == "failed" ? '5' : '0';
    }
    return out;
  }
  std::vector<std::string> view() {
    // The page line has to come first, because the comparison tells the main menu by the first
    // line of a view.
    std::vector<std::string> out{"page " + screen_->clipPage};
    for (const auto& b : screen_->navigation->shownButtons()) out.push_back("button " + b);
    shown(runtime_->stage(), "", out);
    return out;
  }

 private:
  // Declared before runtime_, which is built on it; members are destroyed in reverse order, so the
  // host outlives the runtime.
  SimHost host_;
  std::unique_ptr<platform::Runtime> runtime_;
  wk::CourseScreen* screen_ = nullptr;
};

// A walk that changes work states at every step, comes back to the main
// menu (where the progress and the page to resume are shown) and ends on a
// lesson page. `after` runs after every step.
std::vector<std::vector<std::string>> walk(Session& s, const std::function<void()>& after) {
  std::vector<std::vector<std::string>> views;
  // The view is taken before `after` runs, so what the checks do cannot change the picture being
  // compared.
  auto step = [&](const std::function<void()>& act) {
    act();
    views.push_back(s.view());
    after();
  };
  // An empty step records the screen right after the start, before any time has passed.
  step([] {});
  step([&] { s.settle(); });
  // Without a settle, this view catches the next page just as it is entered.
  step([&] { s.press("navNEXT"); });
  step([&] { s.screen().jumpDirectTo("2100"); s.settle(); });
  step([&] { s.press("navNEXT"); s.settle(); });
  step([&] { s.press("navMENU"); s.settle(); });
  step([&] { s.screen().jumpDirectTo("3100"); s.settle(); });
  return views;
}

class StorageFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs going on at the same time out of each other's folders.
    root = fs::temp_directory_path() / ("wk_storage_faults_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override {
    std::error_code ec;
    // A read-only folder would keep remove_all from deleting what is in it, so the owner's rights
    // come back first. The error code takes the case where there is no store folder, which would
    // otherwise throw.
    fs::permissions(root / "store", fs::perms::owner_all, ec);
    fs::remove_all(root, ec);
  }
  fs::path root;
};

// A progress file from an earlier session that saw the films.
std::string earlierSession() { return "0999" + std::string(185, '0'); }

// Runs the same walk twice for each fault, first with working storage and then with the fault, and
// compares the two step by step. Apart from the saving note the learner must see the same screens
// and end with the same states. The storage is then mended under the running session, which has to
// catch up without a restart.
TEST_F(StorageFaults, TheCourseGoesOnKeepsTheOldFileSaysSoOnceAndSavesOnceStorageWorks) {
  struct Fault {
    const char* name;
    // False where the folder itself cannot exist, so there is no place for an old file.
    bool oldFile;
    // Breaks the storage at `store`, the folder that holds the old file.
    std::function<void(SimHost&, const fs::path& store)> breakIt;
    std::function<void(SimHost&, const fs::path& store)> mend;
  };
  // A regular file with this name makes it impossible to create blocker/store, because a folder
  // cannot lie below a file. Removing it is enough to mend the fault.
  const fs::path blocker = root / "not-a-folder";
  const Fault faults[] = {
      {"folder missing and cannot be made", false,
       [&](SimHost& h, const fs::path&) {
         writeAll(blocker, "a file where the folder's parent should be");
         h.setStorageDir((blocker / "store").string());
       },
       [&](SimHost& h, const fs::path& store) {
         fs::remove(blocker);
         h.setStorageDir((blocker / "store").string());
         (void)store;
       }},
      {"folder read-only", true,
       [](SimHost& h, const fs::path& store) {
         h.setStorageDir(store.string());
         // Read and execute rights still let the old file be found and opened, but nothing can be
         // created or renamed in the folder.
         fs::permissions(store, fs::perms::owner_read | fs::perms::owner_exec);
         // The superuser writes into read-only folders: the host's write
         // failure stands in for it.
         std::ofstream probe(store / "probe");
         if (probe) {
           probe.close();
           fs::remove(store / "probe");
           h.failWrites = true;
         }
       },
       [](SimHost& h, const fs::path& store) {
         fs::permissions(store, fs::perms::owner_all);
         h.failWrites = false;
       }},
      {"disk full", true, [](SimHost& h, const fs::path& store) {
         h.setStorageDir(store.string());
         h.failWrites = true;
       },
       [](SimHost& h, const fs::path&) { h.failWrites = false; }},
  };

  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.name);
    const fs::path store = root / "store";
    fs::remove_all(root);
    fs::create_directories(root);
    const std::string old = fault.oldFile ? earlierSession() : "";

    std::vector<std::vector<std::string>> expected;
    std::string expectedStates;
    {
      if (fault.oldFile) writeAll(store / kFile, old);
      // The block ends this session before the folders are wiped for the faulty one.
      Session good([&](SimHost& h) { h.setStorageDir(store.string()); });
      expected = walk(good, [] {});
      expectedStates = good.statuses();
      EXPECT_EQ(readAll(store / kFile), expectedStates) << "the good session saves as it goes";
    }

    fs::remove_all(root);
    fs::create_directories(root);
    if (fault.oldFile) writeAll(store / kFile, old);
    // The missing folder lies below the blocker, not at `store`, so its progress file has to be
    // looked for there.
    const fs::path file = fault.oldFile ? store / kFile : blocker / "store" / kFile;
    // Starts before the session, because the first failed save may already come while the course
    // is starting.
    wktest::CerrCapture capture;
    Session faulty([&](SimHost& h) { fault.breakIt(h, store); });
    // Listed once the fault is in place, so the probe file is already gone. Each step must find
    // exactly the same names again.
    const std::vector<std::string> filesBefore = filesIn(file.parent_path());
    auto views = walk(faulty, [&] {
      EXPECT_EQ(readAll(file), old) << "the old file is kept whole";
      EXPECT_EQ(filesIn(file.parent_path()), filesBefore) << "no partial or temporary file is left";
    });
    const std::string told = capture.take();

    // Stops here on a different number of steps, since the loop below indexes both lists with the
    // same i.
    ASSERT_EQ(views.size(), expected.size());
    auto isNote = [](const std::string& line) { return line.find("/savingNote") != std::string::npos; };
    for (std::size_t i = 0; i < views.size(); ++i) {
      const bool onMenu = views[i].front() == "page 0500";
      EXPECT_EQ(std::any_of(views[i].begin(), views[i].end(), isNote), onMenu)
          << "step " << i << ": the main menu, and only the main menu, says that saving fails";
      // The note has been checked above and is the one difference allowed, so its lines are taken
      // out before the two views are compared.
      std::erase_if(views[i], isNote);
      EXPECT_EQ(difference(views[i], expected[i]), "") << "step " << i << ": shown otherwise than with working storage";
    }
    EXPECT_EQ(faulty.statuses(), expectedStates) << "the states go on in memory";
    for (const std::string& name : {kFile, std::string(wk::CourseScreen::kLastPageFile)}) {
      std::size_t lines = 0;
      for (std::size_t at = told.find("cannot save "); at != std::string::npos; at = told.find("cannot save ", at + 1)) {
        // Finds the colon that ends the path and compares the characters just before it with the
        // name. In "cannot save /x/abc.dat: reason" the seven characters before the colon are
        // abc.dat. The comparison gives true or false, which adds 1 or 0.
        lines += told.compare(told.find(':', at) - name.size(), name.size(), name) == 0;
      }
      EXPECT_EQ(lines, 1u) << name << " failed at many page changes and is named once:\n" << told;
    }

    fault.mend(faulty.host(), store);
    // Entering another page changes the states and so brings about the next write. That write has
    // to carry the changes missed during the fault as well.
    faulty.screen().jumpDirectTo("3110");
    EXPECT_EQ(readAll(file), faulty.statuses()) << "the first good write saves every state";
    EXPECT_EQ(faulty.screen().scorm_sdat, faulty.statuses());
    EXPECT_EQ(faulty.screen().indexMenu->getWorkState("2110"), "completed") << "a page seen during the fault";
    faulty.screen().jumpDirectTo("0500");
    auto menu = faulty.view();
    EXPECT_FALSE(std::any_of(menu.begin(), menu.end(), isNote)) << "the note goes once a write worked";
  }
}

// The lines of standard error that name `path`.
std::vector<std::string> linesNaming(const std::string& told, const fs::path& path) {
  std::vector<std::string> lines;
  std::istringstream in(told);
  for (std::string line; std::getline(in, line);) {
    // The colon ends the path, so a line about a longer name, such as a.dat.tmp, is not counted
    // for a.dat.
    if (line.find(path.string() + ":") != std::string::npos) lines.push_back(line);
  }
  return lines;
}

// Looks for a line that starts with the note's full path. The space after the name belongs to the
// search: lines of the note's children go on with a slash there and do not match.
bool noteShown(Session& s) {
  auto view = s.view();
  return std::any_of(view.begin(), view.end(), [](const std::string& l) { return l.rfind("/appStage/screen/container/savingNote ", 0) == 0; });
}

// What stands at the progress file's place decides the first page, whether
// progress is saved, what is told and whether the main menu notes it.
TEST_F(StorageFaults, WhatStandsAtTheProgressFilesPlaceIsReadSavedOrLeftAloneAndSaidOnce) {
  struct Case {
    const char* name;
    // Runs inside the session's host set-up, before the course starts. `elsewhere` is a second
    // folder for the targets of links, apart from the store.
    std::function<void(SimHost&, const fs::path& file, const fs::path& elsewhere)> make;
    const char* firstPage;
    // The start of the one line naming the file, "" for none.
    std::string told;
    bool note;
    // Checked at the end: what the file's place holds.
    std::function<void(const fs::path& file, const fs::path& elsewhere, const std::string& states)> after;
    // A FIFO or a device node (wktest::kSpecialFiles).
    bool needsSpecialFiles = false;
  };
  auto savedAt = [](const fs::path& where) {
    // Captures the path by value, because the returned function runs long after the argument is
    // gone. An empty path means the progress file itself, any other a file in `elsewhere`.
    return [where](const fs::path& file, const fs::path& elsewhere, const std::string& states) {
      EXPECT_EQ(readAll(where.empty() ? file : elsewhere / where), states) << "the progress is saved";
    };
  };
  // Something that is there but cannot be read still opens the main menu, 0500, and not the films,
  // and it is left alone. The dangling link is the one case that counts as a first start on 1000,
  // so its message comes from saving and not from reading.
  const Case cases[] = {
      {"a regular file", [](SimHost&, const fs::path& f, const fs::path&) { writeAll(f, earlierSession()); }, "0500",
       "", false, savedAt("")},
      {"a link to a regular file",
       [](SimHost&, const fs::path& f, const fs::path& e) {
         writeAll(e / "synced.dat", earlierSession());
         fs::create_symlink(e / "synced.dat", f);
       },
       "0500", "", false,
       [](const fs::path& f, const fs::path& e, const std::string& states) {
         // A save that renamed a new file over this path would turn the link into a regular file
         // and leave the target with old data. Both checks together rule that out.
         EXPECT_TRUE(fs::is_symlink(f));
         EXPECT_EQ(readAll(e / "synced.dat"), states) << "saved through the link";
       }},
      {"a folder", [](SimHost&, const fs::path& f, const fs::path&) { fs::create_directories(f / "inside"); }, "0500",
       "cannot read $: it is a folder, not a regular file; it is left as it is", true,
       [](const fs::path& f, const fs::path&, const std::string&) { EXPECT_TRUE(fs::is_directory(f / "inside")); }},
      {"a FIFO", [](SimHost&, const fs::path& f, const fs::path&) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
       "0500", "cannot read $: it is a FIFO, not a regular file", true,
       [](const fs::path& f, const fs::path&, const std::string&) { EXPECT_TRUE(fs::is_fifo(f)); }, true},
      {"a link to a device",
       [](SimHost&, const fs::path& f, const fs::path& e) { fs::create_symlink(wktest::deviceIn(e), f); },
       "0500", "cannot read $: it is a link to a device, not to a regular file", true,
       [](const fs::path& f, const fs::path&, const std::string&) {
         EXPECT_TRUE(fs::is_character_file(fs::read_symlink(f)));
       },
       true},
      {"a link loop",
       [](SimHost&, const fs::path& f, const fs::path& e) {
         // Each link names the other, so following them never reaches a file. A link can be made
         // before its target exists, which is why the order works.
         fs::create_symlink(f, e / "back");
         fs::create_symlink(e / "back", f);
       },
       "0500", "cannot read $: it is a link that leads round in a circle", true,
       [](const fs::path& f, const fs::path& e, const std::string&) { EXPECT_EQ(fs::read_symlink(f), e / "back"); }},
      {"a file that cannot be read",
       [](SimHost& h, const fs::path& f, const fs::path&) {
         writeAll(f, earlierSession());
         h.failReads = true;
       },
       "0500", "cannot read $: simulated fault", true,
       [](const fs::path& f, const fs::path&, const std::string&) { EXPECT_EQ(readAll(f), earlierSession()); }},
      // Nothing to read: a first start, whose progress cannot be kept.
      {"a dangling link", [](SimHost&, const fs::path& f, const fs::path& e) { fs::create_symlink(e / "gone", f); },
       "1000", "cannot save $: it is a link that leads nowhere", true,
       [](const fs::path& f, const fs::path& e, const std::string&) {
         // The link must still be there, and saving must not have created a file at its target.
         EXPECT_EQ(fs::read_symlink(f), e / "gone");
         EXPECT_FALSE(fs::exists(e / "gone"));
       }},
  };
  for (const auto& c : cases) {
    if (wktest::leftOutWithoutSpecialFiles(c.needsSpecialFiles, c.name)) continue;
    SCOPED_TRACE(c.name);
    fs::remove_all(root);
    const fs::path store = root / "store", elsewhere = root / "elsewhere", file = store / kFile;
    fs::create_directories(store);
    fs::create_directories(elsewhere);
    wktest::CerrCapture capture;
    std::string states;
    {
      // The inner block ends the session before the captured text is taken, so lines written while
      // it closes are counted too.
      Session s([&](SimHost& h) {
        h.setStorageDir(store.string());
        c.make(h, file, elsewhere);
      });
      EXPECT_EQ(s.screen().clipPage, c.firstPage);
      s.settle();
      // A first start stands on the films page; NEXT leads on from there, so that each case takes
      // the same jumps afterwards.
      if (s.screen().clipPage == "1000") s.press("navNEXT");
      s.screen().jumpDirectTo("2100");
      s.settle();
      s.screen().jumpDirectTo("2110");
      s.screen().jumpDirectTo("0500");
      EXPECT_EQ(noteShown(s), c.note) << "the main menu's note";
      states = s.statuses();
      EXPECT_EQ(s.screen().indexMenu->getWorkState("2100"), "completed") << "the course goes on in memory";
    }
    const std::string told = capture.take();
    auto lines = linesNaming(told, file);
    if (c.told.empty()) {
      EXPECT_TRUE(lines.empty()) << told;
    } else {
      std::string want = "wetterkurs: " + c.told;
      // Replaces the single character $ with the path. Each text that is not empty must contain
      // one: otherwise find gives npos and replace throws.
      want.replace(want.find('$'), 1, file.string());
      ASSERT_EQ(lines.size(), 1u) << told;
      // Compares just the beginning, as the table leaves out what may follow the reason.
      EXPECT_EQ(lines[0].substr(0, want.size()), want);
    }
    c.after(file, elsewhere, states);
  }
}

// The page to resume is a convenience: whatever stands in its file's place
// holds nothing up, is left alone and said once, and the progress is saved.
TEST_F(StorageFaults, ALastPageFileThatIsNoRegularFileIsLeftAloneAndSaidOnce) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& file)> make;
    std::string reason;
    bool needsSpecialFiles = false;
  };
  // Opening a FIFO for reading normally blocks until a writer comes, so a course that simply
  // opened it would hang here. The device link gets its target in the root folder, two levels
  // above the file.
  const Case cases[] = {
      {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "it is a FIFO, not a regular file",
       true},
      {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "it is a folder, not a regular file"},
      {"a link to a device", [](const fs::path& f) { fs::create_symlink(wktest::deviceIn(f.parent_path().parent_path()), f); },
       "it is a link to a device, not to a regular file", true},
  };
  for (const auto& c : cases) {
    if (wktest::leftOutWithoutSpecialFiles(c.needsSpecialFiles, c.name)) continue;
    SCOPED_TRACE(c.name);
    fs::remove_all(root);
    const fs::path store = root / "store", file = store / wk::CourseScreen::kLastPageFile;
    fs::create_directories(store);
    // The progress file is in order, so whatever fails in this test is due to the last-page file
    // alone.
    writeAll(store / kFile, earlierSession());
    c.make(file);
    // symlink_status looks at the link itself. A link to a device that was replaced by a plain
    // file would therefore show as another type.
    const auto kind = fs::symlink_status(file).type();
    wktest::CerrCapture capture;
    {
      Session s([&](SimHost& h) { h.setStorageDir(store.string()); });
      EXPECT_EQ(s.screen().clipPage, "0500");
      // Four page changes give the course repeated occasions to save the last page, yet just one
      // line may be told.
      for (const char* page : {"2100", "2110", "2120", "0500"}) s.screen().jumpDirectTo(page);
      EXPECT_FALSE(noteShown(s)) << "the progress itself is saved";
      EXPECT_EQ(readAll(store / kFile), s.statuses());
    }
    const std::string told = capture.take();
    auto lines = linesNaming(told, file);
    ASSERT_EQ(lines.size(), 1u) << "read and save fail for one cause:\n" << told;
    // The one line is about reading, which is tried at the start; the failing saves afterwards add
    // none of their own.
    EXPECT_EQ(lines[0], "wetterkurs: cannot read " + file.string() + ": " + c.reason);
    EXPECT_EQ(fs::symlink_status(file).type(), kind) << "left as it was";
  }
}

}  // namespace
