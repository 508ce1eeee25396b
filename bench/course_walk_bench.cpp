// How much faster than real time the simulated host walks the course: every
// lesson and add-on page is shown and its narration run to its end.
#include <benchmark/benchmark.h>

#include <memory>

#include "course_index/index_menu.h"
#include "course_screen/course_boot.h"
#include "narration/audio_manager.h"
#include "narration/narration_files.h"
#include "platform/runtime.h"
#include "platform/sim_host.h"

namespace {

void configure(platform::SimHost& host) {
  host.soundLength = [](const std::string& path) {
    std::string file = path.substr(path.rfind('/') + 1);
    return static_cast<double>(velkaro::nominalNarrationMs(file.substr(0, file.rfind('.'))));
  };
}

void BM_WalkEveryLessonPage(benchmark::State& state) {
  double simulatedMs = 0;
  for (auto _ : state) {
    platform::SimHost host;
    configure(host);
    platform::Runtime runtime(host);
    host.attach(runtime);
    wk::registerCourse();
    wk::startCourse(runtime);
    wk::CourseScreen& screen = *wk::findCourseScreen(runtime);
    double start = host.nowMs();
    std::vector<std::string> pages;
    for (const auto& row : *screen.indexList) {
      if ((row.type == "normal" || row.type == "addon") && row.target.size() == 4) pages.push_back(row.target);
    }
    for (const auto& code : pages) {
      screen.jumpDirectTo(code);
      host.advanceUntil([&] { return !screen.speaker->isLoading() && !screen.speaker->isPlaying(); }, 600000,
                        platform::kFrameMs);
    }
    simulatedMs += host.nowMs() - start;
    host.detach();
  }
  state.counters["simulated_s"] = benchmark::Counter(simulatedMs / 1000, benchmark::Counter::kAvgIterations);
  // simulated seconds per real second: the speed-up over real time
  state.counters["speedup"] = benchmark::Counter(simulatedMs / 1000, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WalkEveryLessonPage)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
