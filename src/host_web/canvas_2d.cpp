/*
 * Forwards drawing calls to the page's canvas functions, clamping opacities to 0 to 1. The current
 * transform is tracked on this side as well, through setTransform(), save() and restore(), because
 * textLine() replaces it for one call and must put it back. Pictures are uploaded on first use
 * under an id and then drawn by that id; endPaint() counts paints and drops stale pictures, so it
 * belongs after each paint.
 */
#include "host_web/canvas_2d.h"

#include <algorithm>

#include "host_web/web_fonts.h"
#include "host_web/web_glue.h"

namespace wk::web {

using namespace platform;

namespace {
constexpr unsigned long long kCacheAge = 64;
}  // namespace

Canvas2D::~Canvas2D() {
  for (const auto& [image, sent] : pictures_) wk_picture_drop(sent.id);
}

void Canvas2D::endPaint() {
  ++paints_;
  if (paints_ % kCacheAge != 0) return;
  // At paint 64 the bound is 0, so only pictures whose image is gone are dropped; at paint 128 it
  // is 64, and those last used at 63 or earlier go too.
  unsigned long long oldest = paints_ > kCacheAge ? paints_ - kCacheAge : 0;
  std::erase_if(pictures_, [&](const auto& kv) {
    bool old = kv.second.usedAt < oldest || kv.second.source.expired();
    if (old) wk_picture_drop(kv.second.id);
    return old;
  });
}

void Canvas2D::save() {
  wk_save();
  saved_.push_back(current_);
}

void Canvas2D::restore() {
  wk_restore();
  // An unmatched restore keeps the current transform.
  if (saved_.empty()) return;
  current_ = saved_.back();
  saved_.pop_back();
}

void Canvas2D::setTransform(const Affine& m) {
  current_ = m;
  wk_set_transform(m.m11, m.m12, m.m21, m.m22, m.dx, m.dy);
}

void Canvas2D::setOpacity(double opacity) { wk_set_alpha(std::clamp(opacity, 0.0, 1.0)); }

void Canvas2D::clipRect(const Rect& r) { wk_clip_rect(r.x, r.y, r.width, r.height); }

void Canvas2D::fillRect(const Rect& r, const Shape::Fill& fill) {
  wk_fill_rect(r.x, r.y, r.width, r.height, fill.color, std::clamp(fill.alpha, 0.0, 1.0));
}

void Canvas2D::strokeRect(const Rect& r, const Shape::Stroke& s) {
  wk_stroke_rect(r.x, r.y, r.width, r.height, s.color, s.width, std::clamp(s.alpha, 0.0, 1.0));
}

void Canvas2D::line(Point from, Point to, const Shape::Stroke& s) {
  const double xy[4] = {from.x, from.y, to.x, to.y};
  wk_path(xy, 2, 0, 0, 0, 0, 1, s.color, s.width, std::clamp(s.alpha, 0.0, 1.0));
}

void Canvas2D::polygon(const std::vector<Point>& points, const Shape::Fill* fill, const Shape::Stroke* stroke) {
  // Kept as a member so its storage is reused between polygons; filled as x, y pairs.
  points_.clear();
  for (const auto& p : points) {
    points_.push_back(p.x);
    points_.push_back(p.y);
  }
  wk_path(points_.data(), static_cast<int>(points.size()), 1, fill ? 1 : 0, fill ? fill->color : 0,
          fill ? std::clamp(fill->alpha, 0.0, 1.0) : 0, stroke ? 1 : 0, stroke ? stroke->color : 0,
          stroke ? stroke->width : 0, stroke ? std::clamp(stroke->alpha, 0.0, 1.0) : 0);
}

void Canvas2D::ellipse(Point c, double rx, double ry, const Shape::Fill* fill, const Shape::Stroke* stroke) {
  wk_ellipse(c.x, c.y, rx, ry, fill ? 1 : 0, fill ? fill->color : 0, fill ? std::clamp(fill->alpha, 0.0, 1.0) : 0,
             stroke ? 1 : 0, stroke ? stroke->color : 0, stroke ? stroke->width : 0,
             stroke ? std::clamp(stroke->alpha, 0.0, 1.0) : 0);
}

double Canvas2D::textWidth(const TextFormat& format, const std::string& line) {
  return WebFonts::instance().referenceAdvance(format, line) * WebFonts::scale(format);
}

void Canvas2D::textLine(const TextFormat& format, double x, double y, const std::string& line) {
  // Drawn with the reference font, scaled to the format's size, as the
  // desktop host does: the same advances as measured.
  WebFonts& fonts = WebFonts::instance();
  double s = WebFonts::scale(format);
  // The scale applies before the current transform, so positions are divided by it: at s = 0.5, x
  // = 10 is passed as 20 and lands at 10 again. The ascent is already in reference units.
  Affine m = Affine::placement(0, 0, s, s).then(current_);
  wk_set_transform(m.m11, m.m12, m.m21, m.m22, m.dx, m.dy);
  wk_text_line(format.font.c_str(), format.bold ? 1 : 0, WebFonts::kReferencePx, format.color, x / s,
               y / s + fonts.referenceAscent(format), line.c_str());
  wk_set_transform(current_.m11, current_.m12, current_.m21, current_.m22, current_.dx, current_.dy);
}

void Canvas2D::picture(const ImagePtr& img) {
  Sent& sent = pictures_[img.get()];
  // The map is keyed by address, which a new image may reuse after the old one is freed. The weak
  // pointer tells them apart; id 0 marks an entry just created.
  if (sent.source.lock() != img || sent.id == 0) {
    if (sent.id != 0) wk_picture_drop(sent.id);
    sent.id = nextPicture_++;
    sent.source = img;
    wk_picture_make(sent.id, img->rgba.data(), img->width, img->height);
  }
  sent.usedAt = paints_;
  wk_picture_draw(sent.id);
}

void Canvas2D::film(int stream, double width, double height) { wk_film_draw(stream, width, height); }

}  // namespace wk::web
