#include "host_qt/qt_app.h"

#include <QApplication>
#include <QGuiApplication>
#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>
#include <QImage>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "course_screen/course_boot.h"
#include "course_screen/course_screen.h"
#include "host_qt/font_measuring_host.h"
#include "host_qt/qt_host.h"
#include "host_qt/stage_window.h"
#include "host_qt/tree_painter.h"
#include "platform/runtime.h"

// Fontconfig keeps its configuration to the very end of the process, which
// the leak checker of a sanitizer build would report as ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace wk::qt {

namespace {

int gArgc = 0;
char** gArgv = nullptr;

// QImage and QPainter with fonts need a QGuiApplication; the offscreen
// platform needs no display.
void ensureGuiApplication() {
  if (QCoreApplication::instance()) return;
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  prepareEnvironment();
  static int argc = 1;
  static char name[] = "wetterkurs";
  static char* argv[] = {gArgc > 0 ? gArgv[0] : name, nullptr};
  // Never deleted: taken down from the program's exit handlers, it would
  // reach for parts of Qt that are already gone.
  new QGuiApplication(argc, argv);
}

TreePainter& headlessPainter() {
  static TreePainter painter;
  return painter;
}

QtMessageHandler gStartupPassOn = nullptr;

// While Qt starts its window system. Qt ends the program with abort() when
// that fails (a display that does not answer, one that refuses another
// client), leaving a core and a misleading advice to reinstall; the course
// says what happened instead and ends with the status of a missing display.
void startupMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    std::cerr << "wetterkurs: the window system did not start";
    QByteArray display = qgetenv("DISPLAY");
    if (!display.isEmpty()) std::cerr << " (display " << display.constData() << " did not answer)";
    std::cerr << ".\nRun the course without a window with --headless, or choose a Qt platform with QT_QPA_PLATFORM.\n";
    std::cerr.flush();
    std::_Exit(2);
  }
  if (gStartupPassOn) {
    gStartupPassOn(type, context, message);
  } else {
    std::cerr << qPrintable(qFormatLogMessage(type, context, message)) << "\n";
  }
}

}  // namespace

void prepareEnvironment() {
  // The FFmpeg backend of this Qt crashes as soon as an audio output is set.
  QByteArray backend = qgetenv("QT_MEDIA_BACKEND");
  if (backend.isEmpty() || backend == "ffmpeg") qputenv("QT_MEDIA_BACKEND", "gstreamer");
  // The app fits the course to the window itself, in device pixels.
  if (!qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING")) qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  // Without a session (a service, CI, a console over ssh) Qt warns on every
  // start that it has no runtime folder; give it a private one.
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    QByteArray dir = QDir::tempPath().toUtf8() + "/wetterkurs-runtime-" + QByteArray::number(static_cast<qulonglong>(::getuid()));
    if (::mkdir(dir.constData(), 0700) == 0 || QFileInfo(QString::fromUtf8(dir)).isDir()) {
      ::chmod(dir.constData(), 0700);
      qputenv("XDG_RUNTIME_DIR", dir);
    }
  }
}

bool displayAvailable() {
  return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void installSnapper(int argc, char** argv) {
  gArgc = argc;
  gArgv = argv;
  Console::snapper() = [](Console& console, const std::string& file, std::string& error) {
    ensureGuiApplication();
    QImage picture = headlessPainter().windowPicture(console.runtime().stage(), console.host().windowWidth(),
                                                     console.host().windowHeight());
    if (!picture.save(QString::fromStdString(file), "PNG")) {
      error = "cannot write '" + file + "'";
      return false;
    }
    return true;
  };
}

std::unique_ptr<platform::SimHost> headlessHost() {
  return std::make_unique<FontMeasuringHost>([] { ensureGuiApplication(); });
}

std::function<platform::Image(const platform::DisplayObject&, platform::Rect)> regionRenderer() {
  return [](const platform::DisplayObject& source, platform::Rect region) {
    ensureGuiApplication();
    return headlessPainter().renderImage(source, region);
  };
}

int runWindow(int argc, char** argv, const ConsoleOptions& options, bool fullscreen, long frames) {
  if (!displayAvailable()) {
    std::cerr << "wetterkurs: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                 "Run the course without a window with --headless, or choose a Qt platform with "
                 "QT_QPA_PLATFORM.\n";
    return 2;
  }
  prepareEnvironment();
  // Widgets painted by the raster engine only: film pictures are then also
  // converted without an OpenGL context, which would load a software
  // renderer of some 50 MB and a thread per core where there is no GPU.
  QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
  gStartupPassOn = qInstallMessageHandler(startupMessages);
  QApplication app(argc, argv);
  qInstallMessageHandler(gStartupPassOn);
  // No organisation: the data location is ~/.local/share/wetterkurs, the
  // same folder a headless run uses.
  QCoreApplication::setApplicationName("wetterkurs");
  QCoreApplication::setOrganizationName(QString());
  QGuiApplication::setDesktopFileName(QStringLiteral(WK_APP_ID));

  QtHost::Options hostOptions;
  hostOptions.storageDir = options.storageDir;
  hostOptions.contentDir = options.contentDir.empty() ? std::string(WK_CONTENT_DIR) : options.contentDir;
  hostOptions.launchName = options.launchName;
  hostOptions.windowW = options.windowW;
  hostOptions.windowH = options.windowH;
  hostOptions.holdMedia = true;
  QtHost host(hostOptions);
  platform::Runtime runtime(host);

  if (options.trace) {
    CourseScreen::pageShownObserver() = [last = std::string()](const std::string& code) mutable {
      if (code == last) return;
      last = code;
      std::cout << "page " << code << "\n" << std::flush;
    };
  }

  registerCourse();
  StageWindow window(runtime, host.painter());
  window.resized = [&host](int w, int h) { host.setWindowSize(w, h); };
  window.firstFramePainted = [&host] { host.releaseMedia(); };
  window.setQuitAfterFrames(frames);
  host.repaintWanted = [&window] { window.markDirty(); };
  window.resize(options.windowW, options.windowH);
  startCourse(runtime);
  if (fullscreen) {
    window.showFullScreen();
  } else {
    window.show();
  }
  window.start();
  int status = app.exec();
  // The course has no shutdown sequence: progress is saved at every page
  // change, so nothing is left to do, and tearing down the tree, the media
  // pipelines and Qt would only keep the learner waiting.
  std::cout.flush();
  std::cerr.flush();
  std::_Exit(status);
}

}  // namespace wk::qt
