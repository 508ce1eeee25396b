// Registering the course only names its symbols: what a symbol looks like is
// built when it is first shown, so start-up measures no text.
#include <gtest/gtest.h>

#include <string>

#include "course_screen/course_boot.h"
#include "platform/library.h"
#include "platform/runtime.h"
#include "platform/sim_host.h"

namespace {

using namespace platform;

struct MeasureCountingHost : SimHost {
  TextSize measureText(const TextFormat& format, const std::string& text) const override {
    ++measured;
    return SimHost::measureText(format, text);
  }
  mutable int measured = 0;
};

TEST(CourseRegistration, NamesEverySymbolWithoutMeasuringText) {
  MeasureCountingHost host;
  {
    Runtime runtime(host);
    host.attach(runtime);
    wk::registerCourse();
    EXPECT_EQ(host.measured, 0);

    // Chapter clips, the generic step animations, exercise pages, lesson
    // clips and the clips only they place, and menu buttons are known at once.
    auto& library = Library::instance();
    for (const char* symbol : {"Chapter_05", "Chapter_42", "Anim_2200", "Exercise_5230", "2100_2125", "3100_Move",
                               "Wolke_Cb", "MenuButton_2", "ChapterMenu"}) {
      EXPECT_TRUE(library.has(symbol)) << symbol;
    }
    EXPECT_EQ(host.measured, 0);

    // The pieces of 5230 take their height from their wrapped labels: built,
    // the page measures them.
    ASSERT_TRUE(library.data("Exercise_5230"));
    EXPECT_GT(host.measured, 0);
  }
  host.detach();
}

}  // namespace
