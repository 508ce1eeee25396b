// Symbols registered by a builder: built on first use, once, and then the
// same as symbols registered with their data.
#include "platform/library.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/sim_fixture.h"

namespace {

using namespace platform;

// The library and the counts sit side by side in the fixture, so builders that capture `this` can
// count for as long as a test runs.
class LazyLibrary : public wktest::SimFixture {
 protected:
  // Registers `symbol` with `frames` frames and counts its builds.
  void addCounted(const std::string& symbol, int frames) {
    // The builder runs long after addCounted has returned, so it holds copies of `symbol` and
    // `frames`; references would dangle by then.
    library.addLazy(symbol, [this, symbol, frames] {
      ++builds[symbol];
      return ClipData(symbol, frames);
    });
  }

  Library library;
  // Reading a symbol that was never built inserts a zero, so a count of 0 needs no entry made
  // beforehand.
  std::map<std::string, int> builds;
};

TEST_F(LazyLibrary, BuildsOnFirstUseAndOnlyOnce) {
  addCounted("Page", 4);
  EXPECT_TRUE(library.has("Page"));
  EXPECT_EQ(builds["Page"], 0) << "has() answers without building";

  auto first = library.create("Page");
  EXPECT_EQ(first->totalFrames(), 4);
  EXPECT_EQ(first->symbol(), "Page");
  auto data = library.data("Page");
  auto second = library.create("Page");
  EXPECT_EQ(builds["Page"], 1);
  EXPECT_EQ(&first->data(), data.get()) << "every instance shares the one built data";
  EXPECT_EQ(&second->data(), data.get());
}

TEST_F(LazyLibrary, ABuilderMayUseAndRegisterOtherSymbols) {
  addCounted("Part", 3);
  library.addLazy("Page", [this] {
    // Asking for "Part" here starts a second build inside the first, and its 3 frames become the
    // page's own length.
    ClipData page("Page", library.data("Part")->frames);
    // Symbols that only this page places, registered when it is built.
    library.add(ClipData("Page_hint", 2));
    // Lazy inside a builder stays lazy: building "Page" registers this symbol but must leave its
    // count at 0 until create() asks for it.
    addCounted("Page_late", 5);
    page.place("part", "Part", 1, page.frames);
    page.place("hint", "Page_hint", 1, page.frames);
    // Asking for itself while being built finds nothing instead of recursing.
    EXPECT_EQ(library.data("Page"), nullptr);
    return page;
  });

  // Nothing has asked for "Page" yet, so its builder has not run and its private symbols are
  // unknown.
  EXPECT_FALSE(library.has("Page_hint"));
  auto page = library.data("Page");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->frames, 3);
  EXPECT_EQ(page->placements.size(), 2u);
  EXPECT_EQ(builds["Part"], 1);
  EXPECT_EQ(library.data("Page_hint")->frames, 2);
  EXPECT_TRUE(library.has("Page_late"));
  EXPECT_EQ(builds["Page_late"], 0);
  EXPECT_EQ(library.create("Page_late")->totalFrames(), 5);
  EXPECT_EQ(library.data("Page"), page) << "built once";
}

TEST_F(LazyLibrary, TheNewestRegistrationWinsWithoutBuildingTheOldOne) {
  struct Case {
    const char* name;
    bool lazyFirst;
    bool lazySecond;
  };
  for (const Case& c : {Case{"lazy, then data", true, false}, Case{"data, then lazy", false, true},
                        Case{"lazy, then lazy", true, true}}) {
    SCOPED_TRACE(c.name);
    // All cases share one fixture. With the counts kept, the third case would read 2 builds, its
    // own and the one from the second case.
    library.clear();
    builds.clear();
    auto registerAs = [this](bool lazy, int frames) {
      if (lazy) {
        addCounted("Frame", frames);
      } else {
        library.add(ClipData("Frame", frames));
      }
    };
    registerAs(c.lazyFirst, 2);
    registerAs(c.lazySecond, 7);
    EXPECT_EQ(library.data("Frame")->frames, 7);
    // For "lazy, then lazy" both builders count under the same name, so 1 means that only the
    // newer one ran.
    EXPECT_EQ(builds["Frame"], c.lazySecond ? 1 : 0);
  }
}

TEST_F(LazyLibrary, ClearDropsBuildersAndInstancesKeepTheirData) {
  addCounted("Page", 4);
  // Never created before the clear, so this one is still an unbuilt builder when it is dropped.
  addCounted("Other", 2);
  auto shown = library.create("Page");

  library.clear();
  EXPECT_FALSE(library.has("Other"));
  EXPECT_EQ(library.data("Other"), nullptr);
  // For an unknown symbol data() gives null, while create() still gives an instance, with a single
  // frame.
  EXPECT_EQ(library.create("Other")->totalFrames(), 1) << "unknown once cleared";
  EXPECT_EQ(builds["Other"], 0);
  EXPECT_EQ(shown->totalFrames(), 4);
  EXPECT_EQ(shown->symbol(), "Page");

  // Registered anew, the new builder runs.
  addCounted("Page", 6);
  EXPECT_EQ(library.create("Page")->totalFrames(), 6);
  // library.clear() leaves the fixture's counts alone: one build from before it and one from the
  // new builder.
  EXPECT_EQ(builds["Page"], 2);
  EXPECT_EQ(shown->totalFrames(), 4);
}

}  // namespace
