// Draws the course's placeholder films frame by frame with the window's own
// painter, for tools/make_films.sh to encode.
//
//   wk_film_frames --list                 one line a film: name, sound, length in ms, title
//   wk_film_frames NAME                   raw RGB frames on standard output
//   wk_film_frames NAME --png DIR [STEP]  every STEP-th frame as DIR/NAME-FRAME.png
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <iostream>
#include <string>

#include "console/content_check.h"
#include "films/film_scenes.h"
#include "films/scene_kit.h"
#include "host_qt/font_book.h"
#include "host_qt/qt_app.h"
#include "host_qt/tree_painter.h"
#include "narration/narration_files.h"
#include "platform/runtime.h"
#include "platform/sim_host.h"

namespace {

// Text is measured with the fonts it is painted with, so centred titles sit
// in the middle.
class FilmHost : public platform::SimHost {
 public:
  platform::TextSize measureText(const platform::TextFormat& format, const std::string& text) const override {
    return wk::qt::FontBook::instance().measure(format, text);
  }
};

constexpr int kFrames = static_cast<int>(velkaro::kNominalFilmMs * films::kFrameRate / 1000);

const films::Film* findFilm(const std::string& name) {
  for (const auto& film : films::filmList()) {
    if (film.name == name) return &film;
  }
  return nullptr;
}

QImage drawFrame(wk::qt::TreePainter& painter, const films::Film& film, int frame) {
  platform::Container root;
  films::drawFilmFrame(root, film, frame / films::kFrameRate);
  QImage image(static_cast<int>(films::kWidth), static_cast<int>(films::kHeight), QImage::Format_RGB888);
  image.fill(Qt::black);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  painter.paint(p, root);
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  // A list that has drifted from the course's would make films nobody asks for.
  std::vector<std::string> names;
  for (const auto& film : films::filmList()) names.push_back(film.name);
  if (names != wk::courseFilms()) {
    std::cerr << "wk_film_frames: the film list differs from the course's films\n";
    return 1;
  }
  std::string first = argc > 1 ? argv[1] : "";
  if (first == "--list") {
    for (const auto& film : films::filmList()) std::cout << film.name << ' ' << film.sound << ' ' << velkaro::kNominalFilmMs << ' ' << film.title << '\n';
    return 0;
  }
  const films::Film* film = findFilm(first);
  if (!film) {
    std::cerr << "usage: wk_film_frames --list | NAME [--png DIR [STEP]]\n";
    return 2;
  }
  std::string pngDir;
  int step = 25;
  if (argc > 3 && std::string(argv[2]) == "--png") {
    pngDir = argv[3];
    if (argc > 4) step = std::max(1, std::atoi(argv[4]));
  }

  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  wk::qt::prepareEnvironment();
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  FilmHost host;
  platform::Runtime runtime(host);
  wk::qt::TreePainter painter;

  for (int frame = 0; frame < kFrames; ++frame) {
    if (!pngDir.empty()) {
      if (frame % step != 0 && frame != kFrames - 1) continue;
      QString file = QString::fromStdString(pngDir + "/" + film->name + "-" + std::to_string(frame) + ".png");
      if (!drawFrame(painter, *film, frame).save(file, "PNG")) {
        std::cerr << "wk_film_frames: cannot write " << file.toStdString() << "\n";
        return 1;
      }
      continue;
    }
    QImage image = drawFrame(painter, *film, frame);
    for (int row = 0; row < image.height(); ++row) {
      if (std::fwrite(image.constScanLine(row), 3, image.width(), stdout) != static_cast<std::size_t>(image.width())) {
        std::cerr << "wk_film_frames: cannot write the frames\n";
        return 1;
      }
    }
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
