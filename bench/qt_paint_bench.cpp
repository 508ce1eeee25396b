// A full 1024 x 768 paint of the main menu and of the busiest lesson page,
// a page change, and as the yardstick a bare QPainter paint of 50 shapes
// and 20 texts, all in one run.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <memory>
#include <string>

#include "artwork/artwork.h"
#include "course_index/index_menu.h"
#include "course_screen/course_boot.h"
#include "course_screen/course_screen.h"
#include "host_qt/tree_painter.h"
#include "narration/audio_manager.h"
#include "narration/narration_files.h"
#include "platform/runtime.h"
#include "platform/sim_host.h"

namespace {

using namespace platform;

// One running course shared by the page benchmarks. The runtime is built on the host and declared
// after it, so it is destroyed first; keep that order.
struct Course {
  SimHost host;
  std::unique_ptr<Runtime> runtime;
  wk::CourseScreen* screen = nullptr;
  wk::qt::TreePainter painter;
  std::string busiest;
  std::size_t busiestNodes = 0;

  Course() {
    // Gives a narration its nominal length by file name, without folder or extension, so no
    // recording has to be opened: "a/b.mp3" is looked up as "b".
    host.soundLength = [](const std::string& path) {
      std::string file = path.substr(path.rfind('/') + 1);
      return static_cast<double>(velkaro::nominalNarrationMs(file.substr(0, file.rfind('.'))));
    };
    runtime = std::make_unique<Runtime>(host);
    host.attach(*runtime);
    wk::registerCourse();
    wk::startCourse(*runtime);
    screen = wk::findCourseScreen(*runtime);
    // The busiest page is the one that shows the most, after its narration.
    for (const auto& theme : artwork::themeCodes()) {
      for (const auto& code : artwork::pagesOfTheme(theme)) {
        show(code);
        std::size_t n = drawn(runtime->stage());
        // The strict comparison keeps the first page when two draw equally many objects.
        if (n > busiestNodes) {
          busiestNodes = n;
          busiest = code;
        }
      }
    }
  }
  void show(const std::string& code) {
    screen->jumpDirectTo(code);
    // Runs on the simulated clock, with 600000 ms as the bound for a narration that does not end.
    host.advanceUntil([this] { return !screen->speaker->isLoading() && !screen->speaker->isPlaying(); }, 600000,
                      kFrameMs);
    host.advance(1000);
  }
  // Counts a node and what is visible below it. A hidden node cuts off its whole subtree, so a
  // visible parent with one visible and one hidden child counts 2, whatever the hidden child
  // contains.
  static std::size_t drawn(const DisplayObject& node) {
    if (!node.visible) return 0;
    std::size_t n = 1;
    for (const auto& c : node.children()) n += drawn(*c);
    return n;
  }
};

// Built on the first call and then kept, so the walk over the pages runs once. Benchmarks share
// its state, hence each brings up its own page before timing.
Course& course() {
  static Course c;
  return c;
}

// Showing the page stays outside the timed loop; a turn covers opening the painter, clearing,
// painting the tree and closing the painter.
void paintPage(benchmark::State& state, const std::string& code) {
  Course& c = course();
  c.show(code);
  // Premultiplied ARGB is a format Qt's raster engine paints to directly, so no pixel conversion
  // blurs the figures.
  QImage image(1024, 768, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter p(&image);
    p.fillRect(image.rect(), Qt::black);
    c.painter.paint(p, c.runtime->stage());
    p.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetLabel("page " + code + ", " + std::to_string(Course::drawn(c.runtime->stage())) + " objects");
}

void BM_PaintMainMenu(benchmark::State& state) { paintPage(state, "0500"); }
void BM_PaintBusiestPage(benchmark::State& state) { paintPage(state, course().busiest); }

void BM_Yardstick50Shapes20Texts(benchmark::State& state) {
  QImage image(1024, 768, QImage::Format_ARGB32_Premultiplied);
  QFont font("Roboto");
  font.setPixelSize(16);
  std::vector<QString> texts;
  for (int i = 0; i < 20; ++i) texts.push_back(QString("Abschnitt %1 dieser Seite mit etwas Text").arg(i + 1));
  for (auto _ : state) {
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(image.rect(), Qt::white);
    for (int i = 0; i < 50; ++i) {
      // Colour and place come from i by remainders, so each run paints the same picture. For i = 3
      // the colour is (111, 17, 159), opaque because i is odd; even shapes are translucent and
      // need blending.
      QColor colour((i * 37) % 256, (i * 91) % 256, (i * 53) % 256, i % 2 ? 255 : 160);
      // True for 4, 9, up to 49: 10 smoothed ellipses against 40 plain rectangles.
      if (i % 5 == 4) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(QPointF(40 + (i * 97) % 940, 60 + (i * 61) % 660), 20, 14);
      } else {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(QRectF((i * 83) % 900, (i * 47) % 700, 120, 44), colour);
      }
    }
    p.setFont(font);
    p.setPen(Qt::black);
    for (int i = 0; i < 20; ++i) p.drawText(QPointF(48, 140 + 28 * i), texts[static_cast<std::size_t>(i)]);
    p.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}

void BM_PageChange(benchmark::State& state) {
  Course& c = course();
  const std::string pages[2] = {"2100", c.busiest};
  c.show(pages[0]);
  // Raised before use, so the first turn goes from pages[0], shown above, to pages[1], and the
  // turns then alternate.
  std::size_t n = 0;
  for (auto _ : state) {
    // From jumpThisIndex to the end of labelJump: the call returns when
    // the new page is shown and its narration asked for.
    c.screen->indexMenu->jumpThisIndex(pages[++n % 2]);
    // Done every 64th turn only, since pausing and resuming the timer has a cost of its own.
    if (n % 64 == 0) {
      state.PauseTiming();
      c.host.advance(40);  // lets the simulated host's queue drain
      state.ResumeTiming();
    }
  }
  state.SetLabel(pages[0] + " <-> " + pages[1]);
}

BENCHMARK(BM_Yardstick50Shapes20Texts)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintMainMenu)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintBusiestPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageChange)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Must come before QGuiApplication, which picks its platform when constructed. A platform
  // already set in the environment is kept.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  // Initialize takes its own flags out of argv; what is left over is reported as an error.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  course();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
