#pragma once

#include <QImage>
#include <cstdint>
#include <functional>

#include "host_qt/qt_canvas.h"
#include "platform/display_object.h"
#include "platform/image.h"
#include "platform/paint_walk.h"

class QPainter;

namespace wk::qt {

// Paints the display tree with QPainter: the core's paint walk on the Qt
// canvas, with the pictures of the film streams.
class TreePainter {
 public:
  // The latest picture of a film stream and a number that changes with each
  // new picture; null when the stream has shown nothing yet.
  struct FilmFrame {
    const QImage* image = nullptr;
    std::uint64_t serial = 0;
  };
  using FilmFrames = std::function<FilmFrame(int stream)>;

  explicit TreePainter(FilmFrames films = {});

  // Paints what `root` shows, in root's own coordinates (its own placement,
  // opacity and visibility are not applied, as for the window's root).
  void paint(QPainter& painter, const platform::DisplayObject& root);
  // The whole window: the tree over the backdrop that fills the bands a
  // proportional fit leaves free.
  QImage windowPicture(const platform::DisplayObject& root, int width, int height);
  static constexpr QRgb kBackdrop = 0xFF000000;
  // A transparent picture of `region` of `source`, in source's coordinates.
  QImage render(const platform::DisplayObject& source, platform::Rect region);
  platform::Image renderImage(const platform::DisplayObject& source, platform::Rect region);

  // A cheap summary of everything that paint() would draw: equal values
  // mean an unchanged picture, so the window can skip the repaint.
  std::uint64_t fingerprint(const platform::DisplayObject& root) const;

 private:
  platform::PaintWalk walk_;
  FilmFrames films_;
  QtCanvas canvas_;
};

}  // namespace wk::qt
