/*
 * Draws a display tree on a canvas, and sums the same tree up in one number for spotting changes.
 * Painting goes depth first: a node draws itself, then its children over it, handing down the
 * transform and opacity gathered so far. Text passes through a cache stamped with the running
 * paint count. Hashing keeps the same order but touches neither canvas nor cache; a property that
 * newly affects drawing has to enter it too, or its changes go unnoticed.
 */
#include "platform/paint_walk.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/film_view.h"
#include "platform/picture.h"
#include "platform/shape.h"
#include "platform/text_field.h"

namespace platform {

namespace {

// Text caches of fields not painted for this many paints are dropped.
constexpr unsigned long long kCacheAge = 64;

bool quarterTurn(const TextField& field) { return std::abs(field.rotation - 90) < 1e-9; }

// The rotation makes the order of values count. Callers cast bools and ints to uint64_t, since a
// bare one would be ambiguous between this overload and the double one.
void mix(std::uint64_t& h, std::uint64_t v) {
  h = (h << 5 | h >> 59) ^ v;
  h *= 0x9E3779B97F4A7C15ULL;
}
void mix(std::uint64_t& h, double v) {
  // memcpy, not std::bit_cast: the WebAssembly build's libc++ has none.
  std::uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  mix(h, bits);
}
void mix(std::uint64_t& h, const void* p) { mix(h, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }

}  // namespace

void PaintWalk::paint(Canvas& canvas, const DisplayObject& root, const Affine& base) {
  ++paints_;
  paintNode(canvas, root, base, 1, true);
  canvas.setOpacity(1);
  if (paints_ % kCacheAge == 0) {
    // At paint 128 the limit is 64: a field last painted at 63 goes, one at 64 stays. The field
    // may be destroyed by then; its address is only a key and is not followed.
    unsigned long long oldest = paints_ > kCacheAge ? paints_ - kCacheAge : 0;
    std::erase_if(texts_, [&](const auto& kv) { return kv.second.usedAt < oldest; });
  }
}

void PaintWalk::paintNode(Canvas& c, const DisplayObject& node, const Affine& parent, double opacity, bool isRoot) {
  Affine at = parent;
  if (!isRoot) {
    if (!node.visible) return;
    opacity *= std::min(node.alpha, 1.0);
    // The negated test skips a NaN opacity too. Opacity cannot rise again further down, so the
    // whole subtree goes: 0.04 inside 0.04 gives 0.0016, below 1/512 (about 0.00195).
    if (!(opacity >= kInvisibleAlpha)) return;
    at = Affine::placement(node.x, node.y, node.scaleX, node.scaleY).then(parent);
  }
  bool clipped = node.clipRect.has_value();
  // The clip lies in the node's own coordinates and lasts until its children are painted; a return
  // before the restore would leave later siblings clipped.
  if (clipped) {
    c.save();
    c.setTransform(at);
    c.clipRect(*node.clipRect);
  }
  // Each drawing branch sets transform and opacity anew, because nodes painted earlier leave
  // theirs on the canvas. A node of another type only passes them on.
  if (const auto* shape = dynamic_cast<const Shape*>(&node)) {
    if (!shape->primitives().empty()) {
      c.setTransform(at);
      c.setOpacity(opacity);
      paintShape(c, *shape);
    }
  } else if (const auto* field = dynamic_cast<const TextField*>(&node)) {
    c.setOpacity(opacity);
    paintText(c, *field, at);
  } else if (const auto* picture = dynamic_cast<const Picture*>(&node)) {
    const ImagePtr& img = picture->image;
    if (img && img->width > 0 && img->height > 0) {
      c.setTransform(at);
      c.setOpacity(opacity);
      c.picture(img);
    }
  } else if (const auto* film = dynamic_cast<const FilmView*>(&node)) {
    c.setTransform(at);
    c.setOpacity(opacity);
    c.film(film->stream, film->viewWidth, film->viewHeight);
  }
  for (const auto& child : node.children()) paintNode(c, *child, at, opacity, false);
  if (clipped) c.restore();
}

void PaintWalk::paintShape(Canvas& c, const Shape& shape) {
  for (const auto& prim : shape.primitives()) {
    const auto& pts = prim.points;
    const Shape::Fill* fill = prim.fill ? &*prim.fill : nullptr;
    const Shape::Stroke* stroke = prim.stroke ? &*prim.stroke : nullptr;
    switch (prim.kind) {
      case Shape::Kind::Rect: {
        if (pts.size() < 2) break;
        // The second point is a size, not a corner: (10,20) and (30,40) give a rectangle 30 wide
        // and 40 high.
        Rect r{pts[0].x, pts[0].y, pts[1].x, pts[1].y};
        if (fill) c.fillRect(r, *fill);
        if (stroke) c.strokeRect(r, *stroke);
        break;
      }
      case Shape::Kind::Line:
        if (pts.size() < 2 || !stroke) break;
        c.line(pts[0], pts[1], *stroke);
        break;
      case Shape::Kind::Polygon:
        if (pts.size() < 2) break;
        c.polygon(pts, fill, stroke);
        break;
      case Shape::Kind::Ellipse:
        if (pts.size() < 2) break;
        c.ellipse(pts[0], pts[1].x, pts[1].y, fill, stroke);
        break;
    }
  }
}

PaintWalk::TextCache& PaintWalk::textFor(Canvas& canvas, const TextField& field) {
  TextCache& c = texts_[&field];
  const TextFormat& f = field.format();
  const auto& lines = field.lines();
  // Colour is left out because it does not alter widths. The canvas is no part of the key either,
  // so canvases sharing one walk need to measure text alike.
  bool same = c.text == field.text() && c.format.font == f.font && c.format.size == f.size &&
              c.format.bold == f.bold && c.lines == lines && c.widths.size() == lines.size();
  if (!same) {
    c.text = field.text();
    c.format = f;
    c.lines = lines;
    c.widths.clear();
    double widest = 0;
    for (const auto& line : lines) {
      double w = canvas.textWidth(f, line);
      widest = std::max(widest, w);
      c.widths.push_back(w);
    }
    // Only a fixed box cuts its text; clipping costs, so only when needed.
    Rect b = field.contentBounds();
    double boxW = quarterTurn(field) ? b.height : b.width;
    double boxH = quarterTurn(field) ? b.width : b.height;
    double lineH = field.lineHeight();
    // Half a unit of slack: in a box 100 wide, text and gutters reaching 100.4 stay unclipped,
    // 100.6 clips.
    c.overflows = field.sizeMode() == TextField::Size::Fixed &&
                  (widest + 2 * kTextGutter > boxW + 0.5 ||
                   lineH * static_cast<double>(lines.size()) + 2 * kTextGutter > boxH + 0.5);
  }
  c.usedAt = paints_;
  return c;
}

void PaintWalk::paintText(Canvas& canvas, const TextField& field, const Affine& at) {
  if (field.text().empty() || field.format().size <= 0) return;
  TextCache& c = textFor(canvas, field);
  Affine placed = quarterTurn(field) ? Affine::quarterTurn().then(at) : at;
  Rect b = field.contentBounds();
  double boxW = quarterTurn(field) ? b.height : b.width;
  double boxH = quarterTurn(field) ? b.width : b.height;
  if (c.overflows) {
    canvas.save();
    canvas.setTransform(placed);
    canvas.clipRect({0, 0, boxW, boxH});
  }
  canvas.setTransform(placed);
  TextFormat format = c.format;
  // Taken fresh, since a colour change alone does not renew the cache entry.
  format.color = field.format().color;
  double lineH = field.lineHeight();
  bool centre = field.sizeMode() == TextField::Size::Fixed && field.align == TextField::Align::Center;
  for (std::size_t i = 0; i < c.lines.size(); ++i) {
    // A skipped empty line still keeps its height, as y comes from the index.
    if (c.lines[i].empty()) continue;
    // In a box 100 wide, a line of 60 starts at 20; one of 120 starts at -10 and is clipped alike
    // at both ends.
    double x = centre ? (boxW - c.widths[i]) / 2 : kTextGutter;
    double y = kTextGutter + lineH * static_cast<double>(i);
    canvas.textLine(format, x, y, c.lines[i]);
  }
  if (c.overflows) canvas.restore();
}

// The base given to paint() is not an input, so changing it alone leaves the value as it was.
std::uint64_t PaintWalk::fingerprint(const DisplayObject& root,
                                     const std::function<std::uint64_t(int)>& filmSerial) const {
  std::uint64_t h = 0xCBF29CE484222325ULL;
  hashNode(root, h, true, filmSerial);
  return h;
}

void PaintWalk::hashNode(const DisplayObject& node, std::uint64_t& h, bool isRoot,
                         const std::function<std::uint64_t(int)>& filmSerial) const {
  mix(h, static_cast<const void*>(&node));
  if (!isRoot) {
    mix(h, static_cast<std::uint64_t>(node.visible));
    // Changes inside a hidden subtree leave the value alone and so call for no repaint.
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
    // Bold takes the lowest bit, below the colour: 0xFF mixes as 0x1FF in bold, 0x1FE otherwise.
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
    if (filmSerial) mix(h, filmSerial(film->stream));
  }
  // The count tells apart trees whose nodes come in the same order: A holding B holding C mixes 1,
  // 1, 0, while A holding both B and C mixes 2, 0, 0.
  mix(h, static_cast<std::uint64_t>(node.numChildren()));
  for (const auto& child : node.children()) hashNode(*child, h, false, filmSerial);
}

}  // namespace platform
