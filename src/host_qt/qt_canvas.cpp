/*
 * Draws shapes, text, pictures and film frames through a QPainter that is borrowed from begin() to
 * end(). setTransform() only records a matrix in current_; the drawing calls hand it to the
 * painter themselves, so textLine() can put a scale of its own in front. Text layouts and
 * converted pictures are cached across paints, stamped with the number of the paint that last used
 * them, and swept in end().
 */
#include "host_qt/qt_canvas.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "host_qt/font_book.h"

namespace wk::qt {

using namespace platform;

namespace {

// Counted in paints, not in time: both the interval between sweeps and the age at which an entry
// goes.
constexpr unsigned long long kCacheAge = 64;

// Alpha is clamped before it is scaled, so out-of-range values stay valid; 0.5 becomes 128.
QColor colour(Rgb rgb, double alpha = 1) {
  int a = static_cast<int>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
  return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, a);
}

QPen penFor(const Shape::Stroke& s) {
  QPen pen(colour(s.color, s.alpha));
  pen.setWidthF(s.width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

// A null stroke or fill still has to set something, or the painter would reuse the pen or brush of
// the call before.
QPen penOrNone(const Shape::Stroke* s) { return s ? penFor(*s) : QPen(Qt::NoPen); }
QBrush brushOrNone(const Shape::Fill* f) { return f ? QBrush(colour(f->color, f->alpha)) : QBrush(Qt::NoBrush); }

}  // namespace

void QtCanvas::begin(QPainter& painter) {
  p_ = &painter;
  ++paints_;
  current_ = painter.transform();
  saved_.clear();
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

void QtCanvas::end() {
  p_ = nullptr;
  if (paints_ % kCacheAge != 0) return;
  // At paint 128 the limit is 64: an entry last used in paint 63 goes, one used in paint 64 stays
  // until the next sweep.
  unsigned long long oldest = paints_ > kCacheAge ? paints_ - kCacheAge : 0;
  std::erase_if(lines_, [&](const auto& kv) { return kv.second.usedAt < oldest; });
  std::erase_if(pictures_, [&](const auto& kv) { return kv.second.usedAt < oldest || kv.second.source.expired(); });
}

void QtCanvas::save() {
  p_->save();
  // The painter's own stack holds only the matrix last applied, which can lag behind current_, so
  // the recorded one is kept separately.
  saved_.push_back(current_);
}

void QtCanvas::restore() {
  p_->restore();
  if (saved_.empty()) return;
  current_ = saved_.back();
  saved_.pop_back();
}

void QtCanvas::setTransform(const Affine& m) { current_ = QTransform(m.m11, m.m12, m.m21, m.m22, m.dx, m.dy); }

void QtCanvas::applyTransform() { p_->setTransform(current_); }

void QtCanvas::setOpacity(double opacity) { p_->setOpacity(opacity); }

void QtCanvas::clipRect(const Rect& r) {
  applyTransform();
  // Clips only ever narrow; the way back to a wider one is restore().
  p_->setClipRect(QRectF(r.x, r.y, r.width, r.height), Qt::IntersectClip);
}

void QtCanvas::fillRect(const Rect& r, const Shape::Fill& fill) {
  applyTransform();
  // Filled rectangles are axis-aligned here: the fast fill path, no
  // antialiasing needed.
  p_->setRenderHint(QPainter::Antialiasing, false);
  p_->fillRect(QRectF(r.x, r.y, r.width, r.height), colour(fill.color, fill.alpha));
}

void QtCanvas::strokeRect(const Rect& r, const Shape::Stroke& stroke) {
  applyTransform();
  p_->setRenderHint(QPainter::Antialiasing, true);
  p_->setPen(penFor(stroke));
  p_->setBrush(Qt::NoBrush);
  p_->drawRect(QRectF(r.x, r.y, r.width, r.height));
}

void QtCanvas::line(Point from, Point to, const Shape::Stroke& stroke) {
  applyTransform();
  p_->setRenderHint(QPainter::Antialiasing, true);
  p_->setPen(penFor(stroke));
  p_->drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
}

void QtCanvas::polygon(const std::vector<Point>& points, const Shape::Fill* fill, const Shape::Stroke* stroke) {
  applyTransform();
  QPolygonF poly;
  poly.reserve(static_cast<qsizetype>(points.size()));
  for (const auto& pt : points) poly << QPointF(pt.x, pt.y);
  p_->setRenderHint(QPainter::Antialiasing, true);
  p_->setPen(penOrNone(stroke));
  p_->setBrush(brushOrNone(fill));
  p_->drawPolygon(poly);
}

void QtCanvas::ellipse(Point centre, double rx, double ry, const Shape::Fill* fill, const Shape::Stroke* stroke) {
  applyTransform();
  p_->setRenderHint(QPainter::Antialiasing, true);
  p_->setPen(penOrNone(stroke));
  p_->setBrush(brushOrNone(fill));
  p_->drawEllipse(QPointF(centre.x, centre.y), rx, ry);
}

// Measured with the reference font and scaled just as textLine() draws, so that measured and
// painted widths agree.
double QtCanvas::textWidth(const TextFormat& format, const std::string& line) {
  return FontBook::instance().referenceAdvance(format, line) * FontBook::scale(format);
}

void QtCanvas::textLine(const TextFormat& format, double x, double y, const std::string& line) {
  // Drawn with the reference font, scaled to the format's size.
  double s = FontBook::scale(format);
  // The scale acts before current_, and the position below is divided by it: at scale 0.5, x = 10
  // is drawn at 20 and lands on 10 again. The painter keeps this matrix, so other calls must apply
  // theirs first.
  p_->setTransform(QTransform::fromScale(s, s) * current_);
  p_->setFont(FontBook::instance().font(format));
  p_->setPen(colour(format.color));
  // The marker byte keeps bold and regular layouts apart. Size and colour are left out, as the
  // transform and the pen supply them.
  std::string key = format.font + (format.bold ? "\x01" : "\x02") + line;
  auto it = lines_.find(key);
  if (it == lines_.end()) {
    QStaticText st(QString::fromStdString(line));
    // Otherwise Qt would guess, and a line that looks like markup could be laid out as rich text.
    st.setTextFormat(Qt::PlainText);
    st.setPerformanceHint(QStaticText::AggressiveCaching);
    it = lines_.emplace(std::move(key), StaticLine{std::move(st), 0}).first;
  }
  it->second.usedAt = paints_;
  p_->drawStaticText(QPointF(x / s, y / s), it->second.text);
}

void QtCanvas::picture(const ImagePtr& img) {
  applyTransform();
  PictureCache& c = pictures_[img.get()];
  // The key is an address, which a new image may take over once the old one is gone; the weak
  // pointer tells the two apart.
  if (c.source.lock() != img || c.image.isNull()) {
    // This wrapper only borrows the pixels; the conversion below makes a copy that the cache owns.
    QImage wrapped(img->rgba.data(), img->width, img->height, img->width * 4, QImage::Format_RGBA8888);
    c.image = wrapped.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    c.source = img;
  }
  c.usedAt = paints_;
  p_->drawImage(QPointF(0, 0), c.image);
}

void QtCanvas::film(int stream, double width, double height) {
  if (!films_) return;
  const QImage* image = films_(stream);
  if (!image || image->isNull()) return;
  applyTransform();
  // At its own proportions, centred, the rest of the view black.
  double scale = std::min(width / image->width(), height / image->height());
  // A 640x480 film in a 1280x720 view is scaled by 1.5 to 960x720, leaving 160 on either side.
  QSizeF size(image->width() * scale, image->height() * scale);
  QRectF area(0, 0, width, height);
  QRectF picture(QPointF((width - size.width()) / 2, (height - size.height()) / 2), size);
  if (picture != area) {
    p_->setRenderHint(QPainter::Antialiasing, false);
    p_->fillRect(area, Qt::black);
  }
  p_->drawImage(picture, *image);
}

}  // namespace wk::qt
