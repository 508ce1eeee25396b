#pragma once

#include <QImage>
#include <QStaticText>
#include <QTransform>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display_object.h"
#include "platform/host.h"
#include "platform/image.h"

class QPainter;

namespace platform {
class Shape;
class TextField;
class Picture;
class FilmView;
}  // namespace platform

namespace wk::qt {

// Paints the display tree with QPainter: shapes with alpha, lines, text in
// the course's fonts (also turned by 90 degrees), pictures and film views,
// honouring visibility, opacity and clip rectangles. It keeps what is costly
// to rebuild (laid-out text lines, converted pictures) between paints.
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
  struct TextCache {
    std::string text;
    platform::TextFormat format;
    std::vector<std::string> lines;
    std::vector<QStaticText> staticLines;
    std::vector<double> widths;
    double ascentShift = 0;
    bool overflows = false;
    unsigned long long usedAt = 0;
  };
  struct PictureCache {
    std::weak_ptr<const platform::Image> source;
    QImage image;
    unsigned long long usedAt = 0;
  };

  void paintNode(QPainter& p, const platform::DisplayObject& node, const QTransform& parent, double opacity,
                 bool isRoot);
  void paintShape(QPainter& p, const platform::Shape& shape);
  void paintText(QPainter& p, const platform::TextField& field, const QTransform& at);
  void paintPicture(QPainter& p, const platform::Picture& picture);
  void paintFilm(QPainter& p, const platform::FilmView& view);
  TextCache& textFor(const platform::TextField& field);
  void sweep();
  void hashNode(const platform::DisplayObject& node, std::uint64_t& h, bool isRoot) const;

  FilmFrames films_;
  std::unordered_map<const platform::TextField*, TextCache> texts_;
  std::unordered_map<const platform::Image*, PictureCache> pictures_;
  unsigned long long paints_ = 0;
};

}  // namespace wk::qt
