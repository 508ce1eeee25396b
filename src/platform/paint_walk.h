#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/canvas.h"
#include "platform/display_object.h"
#include "platform/host.h"

namespace platform {

class Shape;
class TextField;

// The one walk of the display tree that every host paints with: visibility,
// opacity down the tree, placement and scale, clip rectangles, shapes, text
// (also turned by 90 degrees, cut to a fixed box only when it overflows),
// pictures and film pictures in their place in the stacking order. The host
// supplies the surface (Canvas). The walk keeps the laid-out text lines and
// their widths between paints.
class PaintWalk {
 public:
  // Anything fainter than this cannot change an 8-bit pixel; the pointer
  // lock's nearly transparent layer is skipped so.
  static constexpr double kInvisibleAlpha = 1.0 / 512;

  // Paints what `root` shows, in root's own coordinates mapped by `base`
  // (root's own placement, opacity and visibility are not applied, as for
  // the window's root).
  void paint(Canvas& canvas, const DisplayObject& root, const Affine& base = {});

  // A cheap summary of everything paint() would draw: equal values mean an
  // unchanged picture, so a host can skip the repaint. `filmSerial` gives a
  // number that changes with each new picture of a film stream.
  std::uint64_t fingerprint(const DisplayObject& root,
                            const std::function<std::uint64_t(int stream)>& filmSerial = {}) const;

 private:
  struct TextCache {
    std::string text;
    TextFormat format;
    std::vector<std::string> lines;
    std::vector<double> widths;
    bool overflows = false;
    unsigned long long usedAt = 0;
  };

  void paintNode(Canvas& c, const DisplayObject& node, const Affine& parent, double opacity, bool isRoot);
  void paintShape(Canvas& c, const Shape& shape);
  void paintText(Canvas& c, const TextField& field, const Affine& at);
  TextCache& textFor(Canvas& c, const TextField& field);
  void hashNode(const DisplayObject& node, std::uint64_t& h, bool isRoot,
                const std::function<std::uint64_t(int)>& filmSerial) const;

  std::unordered_map<const TextField*, TextCache> texts_;
  unsigned long long paints_ = 0;
};

}  // namespace platform
