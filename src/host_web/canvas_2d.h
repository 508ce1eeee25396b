#pragma once

#include <memory>
#include <unordered_map>

#include "platform/canvas.h"

namespace wk::web {

// The paint walk's surface on the page's Canvas 2D (or, for a snapshot, an
// offscreen one). Pictures go to the browser once and are kept there while
// painted.
class Canvas2D : public platform::Canvas {
 public:
  ~Canvas2D() override;

  // After a paint: lets go of pictures not painted for a while.
  void endPaint();

  void save() override;
  void restore() override;
  void setTransform(const platform::Affine& m) override;
  void setOpacity(double opacity) override;
  void clipRect(const platform::Rect& r) override;
  void fillRect(const platform::Rect& r, const platform::Shape::Fill& fill) override;
  void strokeRect(const platform::Rect& r, const platform::Shape::Stroke& stroke) override;
  void line(platform::Point from, platform::Point to, const platform::Shape::Stroke& stroke) override;
  void polygon(const std::vector<platform::Point>& points, const platform::Shape::Fill* fill,
               const platform::Shape::Stroke* stroke) override;
  void ellipse(platform::Point centre, double rx, double ry, const platform::Shape::Fill* fill,
               const platform::Shape::Stroke* stroke) override;
  double textWidth(const platform::TextFormat& format, const std::string& line) override;
  void textLine(const platform::TextFormat& format, double x, double y, const std::string& line) override;
  void picture(const platform::ImagePtr& image) override;
  void film(int stream, double width, double height) override;

 private:
  struct Sent {
    std::weak_ptr<const platform::Image> source;
    int id = 0;
    unsigned long long usedAt = 0;
  };
  platform::Affine current_;
  std::vector<platform::Affine> saved_;
  std::vector<double> points_;
  std::unordered_map<const platform::Image*, Sent> pictures_;
  int nextPicture_ = 1;
  unsigned long long paints_ = 0;
};

}  // namespace wk::web
