#pragma once

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPointingDevice>
#include <QTest>
#include <cstdlib>
#include <string>

#include "host_qt/media_backend.h"

// Helpers for the Qt host's tests, which run on the offscreen platform.
namespace wkqt {

// The one application object of the test program, made on first use.
inline QApplication& application() {
  static int argc = 1;
  static char name[] = "test_host_qt";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    // An audio output that always opens, wherever the tests run: GStreamer's
    // sink that plays in real time into nothing, put first in its choice.
    if (!qEnvironmentVariableIsSet("GST_PLUGIN_FEATURE_RANK")) qputenv("GST_PLUGIN_FEATURE_RANK", "fakeaudiosink:MAX");
    auto* a = new QApplication(argc, argv);
    QCoreApplication::setApplicationName("wetterkurs");
    // The media module lies beside the program, not beside the tests.
    wk::qt::addMediaModuleFolder(WK_MEDIA_MODULE_DIR);
    return a;
  }();
  return *app;
}

// A touch screen, registered before anything asks whether there is one.
inline QPointingDevice* touchScreen() {
  application();
  static QPointingDevice* device = QTest::createTouchDevice();
  return device;
}

inline QColor pixel(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

// Whether two colours differ by at most `slack` in every channel.
inline bool near(QColor a, QColor b, int slack = 6) {
  return std::abs(a.red() - b.red()) <= slack && std::abs(a.green() - b.green()) <= slack &&
         std::abs(a.blue() - b.blue()) <= slack && std::abs(a.alpha() - b.alpha()) <= slack;
}

inline QColor rgb(unsigned c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

// Pixels in a rectangle whose colour is near `c`.
inline int count(const QImage& image, QRect area, QColor c, int slack = 40) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (near(image.pixelColor(x, y), c, slack)) ++n;
    }
  }
  return n;
}

// A temporary folder removed at the end of the test.
class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/wk_qt_test_XXXXXX";
    path_ = mkdtemp(tmpl);
  }
  ~TempDir() { std::system(("rm -rf '" + path_ + "'").c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace wkqt
