#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/display_object.h"

namespace platform {

// A child placed on a span of a clip's frames: either an instance of a
// library symbol or inline content made by a builder (shapes, texts).
struct Placement {
  std::string name;
  std::string symbol;
  std::function<DisplayPtr()> make;
  int first = 1;
  int last = 1;
  double x = 0;
  double y = 0;
  double scaleX = 1;
  double scaleY = 1;
  double alpha = 1;
  bool visible = true;
};

// What the artwork declares about a clip: frames, labels, placed children and
// the frames its timeline stops on. Immutable once registered; the playhead
// and the live children belong to each Clip instance.
struct ClipData {
  std::string symbol;
  int frames = 1;
  std::vector<std::pair<std::string, int>> labels;
  std::vector<Placement> placements;
  std::vector<int> stops;

  ClipData() = default;
  ClipData(std::string sym, int frameCount) : symbol(std::move(sym)), frames(frameCount) {}

  ClipData& label(const std::string& name, int frame) {
    labels.emplace_back(name, frame);
    return *this;
  }
  ClipData& stopAt(int frame) {
    stops.push_back(frame);
    return *this;
  }
  // Places a library symbol under a name on frames first..last.
  Placement& place(const std::string& childName, const std::string& sym, int firstFrame, int lastFrame, double px = 0,
                   double py = 0) {
    Placement p;
    p.name = childName;
    p.symbol = sym;
    p.first = firstFrame;
    p.last = lastFrame;
    p.x = px;
    p.y = py;
    placements.push_back(std::move(p));
    return placements.back();
  }
  // Places inline content made by `builder` on frames first..last.
  Placement& draw(const std::string& childName, int firstFrame, int lastFrame, std::function<DisplayPtr()> builder,
                  double px = 0, double py = 0) {
    Placement p;
    p.name = childName;
    p.make = std::move(builder);
    p.first = firstFrame;
    p.last = lastFrame;
    p.x = px;
    p.y = py;
    placements.push_back(std::move(p));
    return placements.back();
  }
  std::optional<int> frameOf(const std::string& name) const {
    for (const auto& [l, f] : labels) {
      if (l == name) return f;
    }
    return std::nullopt;
  }
  bool stopsOn(int frame) const {
    for (int s : stops) {
      if (s == frame) return true;
    }
    return false;
  }
};

using ClipDataPtr = std::shared_ptr<const ClipData>;

}  // namespace platform
