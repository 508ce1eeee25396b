/*
 * Walks the display tree depth first and draws each node under its children, handing the combined
 * transform and opacity down as arguments. Laid-out text and converted pictures are cached between
 * paints, stamped with the paint count, and swept once they have gone unused for long enough.
 * fingerprint() makes a similar walk without drawing and hashes what the picture depends on. The
 * two walks must stay in step: a new property that changes the drawing has to be hashed as well,
 * or a change to it may not reach the screen. The offscreen pictures go through the same paint().
 */
#include "host_qt/tree_painter.h"

#include <QPainter>
#include <bit>
#include <cmath>
#include <cstring>

#include "host_qt/font_book.h"
#include "platform/film_view.h"
#include "platform/picture.h"
#include "platform/shape.h"
#include "platform/text_field.h"

namespace wk::qt {

using namespace platform;

namespace {

// Anything fainter than this cannot change an 8-bit pixel; the pointer
// lock's nearly transparent layer is skipped so.
constexpr double kInvisibleAlpha = 1.0 / 512;
// Counted in calls of paint(), both as the interval between sweeps and as the idle time an entry
// may reach before a sweep drops it.
constexpr unsigned long long kCacheAge = 64;

// Expects red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. An alpha of 0.5 gives 127.5,
// rounded to 128; values outside 0 to 1 are clamped.
QColor colour(Rgb rgb, double alpha = 1) {
  int a = static_cast<int>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
  return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, a);
}

// The width is in the shape's own units and scales with the transform, except 0, which Qt draws
// one pixel wide at any scale.
QPen penFor(const Shape::Stroke& s) {
  QPen pen(colour(s.color, s.alpha));
  pen.setWidthF(s.width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

// Only 90 degrees counts as turned; the tolerance absorbs rounding in the stored angle.
bool quarterTurn(const TextField& field) { return std::abs(field.rotation - 90) < 1e-9; }

// The rotation makes the result depend on the order of the values, and multiplying by an odd
// number loses no bits. Callers cast integers to 64 bits, since a plain int would be ambiguous
// between this overload and the one for double.
void mix(std::uint64_t& h, std::uint64_t v) {
  h = (h << 5 | h >> 59) ^ v;
  h *= 0x9E3779B97F4A7C15ULL;
}
void mix(std::uint64_t& h, double v) { mix(h, std::bit_cast<std::uint64_t>(v)); }
void mix(std::uint64_t& h, const void* p) { mix(h, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }

}  // namespace

TreePainter::TreePainter(FilmFrames films) : films_(std::move(films)) {}

void TreePainter::paint(QPainter& p, const DisplayObject& root) {
  ++paints_;
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  // The walk starts from the transform the painter already has, which is how render() shifts its
  // region to the image's corner.
  paintNode(p, root, p.transform(), 1, true);
  p.setOpacity(1);
  // Runs after the walk, when the entries just used carry the current count and so cannot be
  // dropped for age.
  if (paints_ % kCacheAge == 0) sweep();
}

// Nodes set the painter's transform and opacity outright before drawing, so nothing has to be put
// back between siblings. Only a clip needs save and restore.
void TreePainter::paintNode(QPainter& p, const DisplayObject& node, const QTransform& parent, double opacity,
                            bool isRoot) {
  QTransform at = parent;
  if (!isRoot) {
    if (!node.visible) return;
    // Opacity multiplies down the tree: 0.04 inside 0.04 is 0.0016, below 1/512, and the whole
    // subtree is skipped. The negated test also drops negative and NaN values.
    opacity *= std::min(node.alpha, 1.0);
    if (!(opacity >= kInvisibleAlpha)) return;
    // Qt applies the left matrix first: scale, then move, then the parent. With x = 10 and scaleX
    // = 2, a point at 3 lands at 16 in the parent.
    at = QTransform(node.scaleX, 0, 0, node.scaleY, node.x, node.y) * parent;
  }
  bool clipped = node.clipRect.has_value();
  if (clipped) {
    // The clip is given in the node's own coordinates and holds for its children too, until the
    // restore after the loop. Intersecting means that a nested clip can only narrow the outer one.
    p.save();
    p.setTransform(at);
    const Rect& r = *node.clipRect;
    p.setClipRect(QRectF(r.x, r.y, r.width, r.height), Qt::IntersectClip);
  }
  if (const auto* shape = dynamic_cast<const Shape*>(&node)) {
    if (!shape->primitives().empty()) {
      p.setTransform(at);
      p.setOpacity(opacity);
      paintShape(p, *shape);
    }
  } else if (const auto* field = dynamic_cast<const TextField*>(&node)) {
    // No transform is set here, because paintText builds its own from `at`, with the quarter turn
    // and font scale added.
    p.setOpacity(opacity);
    paintText(p, *field, at);
  } else if (const auto* picture = dynamic_cast<const Picture*>(&node)) {
    p.setTransform(at);
    p.setOpacity(opacity);
    paintPicture(p, *picture);
  } else if (const auto* film = dynamic_cast<const FilmView*>(&node)) {
    p.setTransform(at);
    p.setOpacity(opacity);
    paintFilm(p, *film);
  }
  for (const auto& child : node.children()) paintNode(p, *child, at, opacity, false);
  if (clipped) p.restore();
}

void TreePainter::paintShape(QPainter& p, const Shape& shape) {
  for (const auto& prim : shape.primitives()) {
    const auto& pts = prim.points;
    switch (prim.kind) {
      case Shape::Kind::Rect: {
        if (pts.size() < 2) break;
        // The second point holds width and height, not the opposite corner: (10, 20) and (30, 40)
        // cover 10 to 40 across and 20 to 60 down.
        QRectF r(pts[0].x, pts[0].y, pts[1].x, pts[1].y);
        // Filled rectangles are axis-aligned here: the fast fill path, no
        // antialiasing needed.
        if (prim.fill) {
          p.setRenderHint(QPainter::Antialiasing, false);
          p.fillRect(r, colour(prim.fill->color, prim.fill->alpha));
        }
        if (prim.stroke) {
          p.setRenderHint(QPainter::Antialiasing, true);
          p.setPen(penFor(*prim.stroke));
          p.setBrush(Qt::NoBrush);
          p.drawRect(r);
        }
        break;
      }
      case Shape::Kind::Line: {
        if (pts.size() < 2 || !prim.stroke) break;
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(penFor(*prim.stroke));
        p.drawLine(QPointF(pts[0].x, pts[0].y), QPointF(pts[1].x, pts[1].y));
        break;
      }
      case Shape::Kind::Polygon: {
        if (pts.size() < 2) break;
        QPolygonF poly;
        poly.reserve(static_cast<qsizetype>(pts.size()));
        for (const auto& pt : pts) poly << QPointF(pt.x, pt.y);
        p.setRenderHint(QPainter::Antialiasing, true);
        // Pen and brush are set even when absent, or those of the previous primitive would be used
        // again.
        p.setPen(prim.stroke ? penFor(*prim.stroke) : QPen(Qt::NoPen));
        p.setBrush(prim.fill ? QBrush(colour(prim.fill->color, prim.fill->alpha)) : QBrush(Qt::NoBrush));
        p.drawPolygon(poly);
        break;
      }
      case Shape::Kind::Ellipse: {
        if (pts.size() < 2) break;
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(prim.stroke ? penFor(*prim.stroke) : QPen(Qt::NoPen));
        p.setBrush(prim.fill ? QBrush(colour(prim.fill->color, prim.fill->alpha)) : QBrush(Qt::NoBrush));
        // The first point is the centre, the second the two radii.
        p.drawEllipse(QPointF(pts[0].x, pts[0].y), pts[1].x, pts[1].y);
        break;
      }
    }
  }
}

// Entries are found by the field's address, and the content is compared as well, so a new field at
// a reused address gets its own layout. Colour is left out of the comparison because paintText
// sets it on the pen at each draw.
TreePainter::TextCache& TreePainter::textFor(const TextField& field) {
  TextCache& c = texts_[&field];
  const TextFormat& f = field.format();
  const auto& lines = field.lines();
  bool same = c.text == field.text() && c.format.font == f.font && c.format.size == f.size &&
              c.format.bold == f.bold && c.lines == lines && c.staticLines.size() == lines.size();
  if (!same) {
    c.text = field.text();
    c.format = f;
    c.lines = lines;
    c.staticLines.clear();
    c.widths.clear();
    FontBook& book = FontBook::instance();
    double widest = 0;
    for (const auto& line : lines) {
      QStaticText st(QString::fromStdString(line));
      // Otherwise Qt guesses the format, and text that looks like markup would be laid out as rich
      // text.
      st.setTextFormat(Qt::PlainText);
      st.setPerformanceHint(QStaticText::AggressiveCaching);
      // Measured with the reference font, then scaled to the format's size, so widths are in the
      // same units as the box.
      double w = book.referenceAdvance(f, line) * FontBook::scale(f);
      widest = std::max(widest, w);
      c.widths.push_back(w);
      c.staticLines.push_back(std::move(st));
    }
    // Only a fixed box cuts its text; clipping costs, so only when needed.
    Rect b = field.contentBounds();
    // Text turned by 90 degrees runs along the box's height, so the sides swap. The half unit
    // below is slack for rounding: with a gutter of 2, a line of 96.4 in a box of 100 does not
    // count as too wide, one of 97 does.
    double boxW = quarterTurn(field) ? b.height : b.width;
    double boxH = quarterTurn(field) ? b.width : b.height;
    double lineH = field.lineHeight();
    c.overflows = field.sizeMode() == TextField::Size::Fixed &&
                  (widest + 2 * kTextGutter > boxW + 0.5 ||
                   lineH * static_cast<double>(lines.size()) + 2 * kTextGutter > boxH + 0.5);
  }
  c.usedAt = paints_;
  return c;
}

void TreePainter::paintText(QPainter& p, const TextField& field, const QTransform& at) {
  if (field.text().empty() || field.format().size <= 0) return;
  TextCache& c = textFor(field);
  // The turn is about the field's origin and comes before its placement: lines run downwards and
  // follow one another to the left.
  QTransform placed = quarterTurn(field) ? QTransform().rotate(90) * at : at;
  Rect b = field.contentBounds();
  double boxW = quarterTurn(field) ? b.height : b.width;
  double boxH = quarterTurn(field) ? b.width : b.height;
  if (c.overflows) {
    p.save();
    p.setTransform(placed);
    p.setClipRect(QRectF(0, 0, boxW, boxH), Qt::IntersectClip);
  }
  // Drawn with the reference font, scaled to the format's size.
  double s = FontBook::scale(c.format);
  p.setTransform(QTransform::fromScale(s, s) * placed);
  p.setFont(FontBook::instance().font(c.format));
  p.setPen(colour(field.format().color));
  double lineH = field.lineHeight();
  bool centre = field.sizeMode() == TextField::Size::Fixed && field.align == TextField::Align::Center;
  for (std::size_t i = 0; i < c.staticLines.size(); ++i) {
    if (c.lines[i].empty()) continue;
    // A line of 60 in a box of 100 starts at 20. One of 120 starts at -10, so the clip cuts both
    // ends alike.
    double x = centre ? (boxW - c.widths[i]) / 2 : kTextGutter;
    double y = kTextGutter + lineH * static_cast<double>(i);
    // The painter is scaled by s, so positions are divided by it: with s = 0.5, x = 20 has to be
    // given as 40. Skipped empty lines still take up their height through i.
    p.drawStaticText(QPointF(x / s, y / s), c.staticLines[i]);
  }
  if (c.overflows) p.restore();
}

void TreePainter::paintPicture(QPainter& p, const Picture& picture) {
  const ImagePtr& img = picture.image;
  if (!img || img->width <= 0 || img->height <= 0) return;
  PictureCache& c = pictures_[img.get()];
  // The weak pointer tells a live image from a new one at the same address. Pixels changed in
  // place go unnoticed here and in hashNode, so a changed picture needs a new image object.
  if (c.source.lock() != img || c.image.isNull()) {
    // This only borrows the pixels; the conversion to another format makes the copy that the cache
    // keeps.
    QImage wrapped(img->rgba.data(), img->width, img->height, img->width * 4, QImage::Format_RGBA8888);
    c.image = wrapped.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    c.source = img;
  }
  c.usedAt = paints_;
  p.drawImage(QPointF(0, 0), c.image);
}

void TreePainter::paintFilm(QPainter& p, const FilmView& view) {
  if (!films_) return;
  FilmFrame frame = films_(view.stream);
  if (!frame.image || frame.image->isNull()) return;
  // At its own proportions, centred, the rest of the view black.
  const QImage& image = *frame.image;
  // The smaller ratio fits both sides: an image of 640 by 360 in a view of 400 by 300 scales by
  // 0.625 to 400 by 225, with bands of 37.5 above and below.
  double scale = std::min(view.viewWidth / image.width(), view.viewHeight / image.height());
  QSizeF size(image.width() * scale, image.height() * scale);
  QRectF area(0, 0, view.viewWidth, view.viewHeight);
  QRectF picture(QPointF((view.viewWidth - size.width()) / 2, (view.viewHeight - size.height()) / 2), size);
  if (picture != area) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(area, Qt::black);
  }
  p.drawImage(picture, image);
}

void TreePainter::sweep() {
  // The test keeps the unsigned subtraction from wrapping. At paint 128 the limit is 64: an entry
  // last used at 63 goes, one used at 64 stays until a later sweep.
  unsigned long long oldest = paints_ > kCacheAge ? paints_ - kCacheAge : 0;
  std::erase_if(texts_, [&](const auto& kv) { return kv.second.usedAt < oldest; });
  std::erase_if(pictures_, [&](const auto& kv) { return kv.second.usedAt < oldest || kv.second.source.expired(); });
}

QImage TreePainter::windowPicture(const DisplayObject& root, int width, int height) {
  QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor::fromRgba(kBackdrop));
  QPainter p(&image);
  paint(p, root);
  return image;
}

QImage TreePainter::render(const DisplayObject& source, Rect region) {
  // Fractions round up, so a width of 10.2 gives 11 pixels and the edge is not cut off. An empty
  // region yields a null image, though a pixel is allocated meanwhile.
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
  // The conversion also undoes the premultiplied alpha, so the bytes copied below are plain red,
  // green, blue and alpha.
  QImage drawn = render(source, region).convertToFormat(QImage::Format_RGBA8888);
  platform::Image out(drawn.width(), drawn.height());
  for (int row = 0; row < drawn.height(); ++row) {
    std::memcpy(out.pixel(0, row), drawn.constScanLine(row), static_cast<std::size_t>(drawn.width()) * 4);
  }
  return out;
}

std::uint64_t TreePainter::fingerprint(const DisplayObject& root) const {
  std::uint64_t h = 0xCBF29CE484222325ULL;
  hashNode(root, h, true);
  return h;
}

void TreePainter::hashNode(const DisplayObject& node, std::uint64_t& h, bool isRoot) const {
  // With the address mixed in, a node replaced by an identical one costs a needless repaint at
  // worst.
  mix(h, static_cast<const void*>(&node));
  if (!isRoot) {
    mix(h, static_cast<std::uint64_t>(node.visible));
    // Nothing below a hidden node is painted, so changes in there cause no repaint; the flag mixed
    // in before makes hiding and showing count.
    if (!node.visible) return;
    mix(h, node.x);
    mix(h, node.y);
    mix(h, node.scaleX);
    mix(h, node.scaleY);
    mix(h, node.alpha);
  }
  if (node.clipRect) {
    mix(h, node.clipRect->x);
    mix(h, node.clipRect->y);
    mix(h, node.clipRect->width);
    mix(h, node.clipRect->height);
  }
  if (const auto* shape = dynamic_cast<const Shape*>(&node)) {
    for (const auto& prim : shape->primitives()) {
      mix(h, static_cast<std::uint64_t>(prim.kind));
      for (const auto& pt : prim.points) {
        mix(h, pt.x);
        mix(h, pt.y);
      }
      if (prim.fill) {
        mix(h, static_cast<std::uint64_t>(prim.fill->color));
        mix(h, prim.fill->alpha);
      }
      if (prim.stroke) {
        mix(h, static_cast<std::uint64_t>(prim.stroke->color) << 1 | 1);
        mix(h, prim.stroke->width);
        mix(h, prim.stroke->alpha);
      }
    }
  } else if (const auto* field = dynamic_cast<const TextField*>(&node)) {
    const TextFormat& f = field->format();
    mix(h, static_cast<std::uint64_t>(std::hash<std::string>{}(field->text())));
    mix(h, static_cast<std::uint64_t>(std::hash<std::string>{}(f.font)));
    mix(h, f.size);
    // The colour moves up a bit to make room for bold: bold 0xFF0000 becomes 0x1FE0001.
    mix(h, static_cast<std::uint64_t>(f.color) << 1 | (f.bold ? 1 : 0));
    mix(h, field->rotation);
    mix(h, static_cast<std::uint64_t>(field->align == TextField::Align::Center));
    Rect b = field->contentBounds();
    mix(h, b.width);
    mix(h, b.height);
  } else if (const auto* picture = dynamic_cast<const Picture*>(&node)) {
    mix(h, static_cast<const void*>(picture->image.get()));
  } else if (const auto* film = dynamic_cast<const FilmView*>(&node)) {
    mix(h, static_cast<std::uint64_t>(film->stream));
    mix(h, film->viewWidth);
    mix(h, film->viewHeight);
    // A film moves on without any change to the tree; the serial is what makes its new picture
    // count.
    if (films_) mix(h, films_(film->stream).serial);
  }
  // The count marks where a node's children end, so the same nodes nested differently feed a
  // different sequence into the hash.
  mix(h, static_cast<std::uint64_t>(node.numChildren()));
  for (const auto& child : node.children()) hashNode(*child, h, false);
}

}  // namespace wk::qt
