#pragma once

#include <QImage>
#include <QStaticText>
#include <QTransform>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/canvas.h"

class QPainter;

namespace wk::qt {

// The drawing surface of the paint walk on a QPainter, with the course's
// fonts from the font book. It keeps what is costly to rebuild (laid-out
// text lines, converted pictures) between paints.
class QtCanvas : public platform::Canvas {
 public:
  using FilmImage = std::function<const QImage*(int stream)>;

  explicit QtCanvas(FilmImage films = {}) : films_(std::move(films)) {}

  // The painter the next paint goes to, and its transform as the base.
  void begin(QPainter& painter);
  // After a paint: forgets what has not been used for a while.
  void end();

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

  static platform::Affine affine(const QTransform& t) {
    return {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()};
  }

 private:
  struct StaticLine {
    QStaticText text;
    unsigned long long usedAt = 0;
  };
  struct PictureCache {
    std::weak_ptr<const platform::Image> source;
    QImage image;
    unsigned long long usedAt = 0;
  };

  void applyTransform();

  FilmImage films_;
  QPainter* p_ = nullptr;
  QTransform current_;
  std::vector<QTransform> saved_;
  std::unordered_map<std::string, StaticLine> lines_;
  std::unordered_map<const platform::Image*, PictureCache> pictures_;
  unsigned long long paints_ = 0;
};

}  // namespace wk::qt
