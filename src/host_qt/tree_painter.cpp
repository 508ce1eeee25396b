#include "host_qt/tree_painter.h"

#include <QPainter>
#include <cmath>
#include <cstring>

namespace wk::qt {

using namespace platform;

TreePainter::TreePainter(FilmFrames films)
    : films_(std::move(films)), canvas_([this](int stream) { return films_ ? films_(stream).image : nullptr; }) {}

void TreePainter::paint(QPainter& p, const DisplayObject& root) {
  canvas_.begin(p);
  walk_.paint(canvas_, root, QtCanvas::affine(p.transform()));
  canvas_.end();
}

QImage TreePainter::windowPicture(const DisplayObject& root, int width, int height) {
  QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor::fromRgba(kBackdrop));
  QPainter p(&image);
  paint(p, root);
  return image;
}

QImage TreePainter::render(const DisplayObject& source, Rect region) {
  int w = std::max(0, static_cast<int>(std::ceil(region.width)));
  int h = std::max(0, static_cast<int>(std::ceil(region.height)));
  QImage image(std::max(w, 1), std::max(h, 1), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  if (w > 0 && h > 0) {
    QPainter p(&image);
    p.setTransform(QTransform::fromTranslate(-region.x, -region.y));
    paint(p, source);
  }
  return w > 0 && h > 0 ? image : QImage();
}

platform::Image TreePainter::renderImage(const DisplayObject& source, Rect region) {
  QImage drawn = render(source, region).convertToFormat(QImage::Format_RGBA8888);
  platform::Image out(drawn.width(), drawn.height());
  for (int row = 0; row < drawn.height(); ++row) {
    std::memcpy(out.pixel(0, row), drawn.constScanLine(row), static_cast<std::size_t>(drawn.width()) * 4);
  }
  return out;
}

std::uint64_t TreePainter::fingerprint(const DisplayObject& root) const {
  if (!films_) return walk_.fingerprint(root);
  return walk_.fingerprint(root, [this](int stream) { return films_(stream).serial; });
}

}  // namespace wk::qt
