#pragma once

#include <string>
#include <vector>

#include "platform/display_object.h"
#include "platform/host.h"

namespace platform {

// A text field: one line sized to its text, or a fixed box with wrapping.
// Measurement goes through the host so layout matches what is painted.
class TextField : public DisplayObject {
 public:
  enum class Size { Auto, Fixed };

  TextField() = default;
  TextField(std::string text, TextFormat format, Size size = Size::Auto, double w = 0, double h = 0);

  const std::string& text() const { return text_; }
  void setText(const std::string& t);
  const TextFormat& format() const { return format_; }
  void setFormat(const TextFormat& f);
  void setColor(Rgb c) { format_.color = c; }
  void setFixedSize(double w, double h);
  void setAutoSize();
  void setWordWrap(bool wrap);
  bool wordWrap() const { return wordWrap_; }
  Size sizeMode() const { return size_; }

  // Degrees, 0 or 90 (clockwise about the origin).
  double rotation = 0;
  bool selectable = false;
  // Horizontal alignment of lines inside a fixed box.
  enum class Align { Left, Center } align = Align::Left;

  double textWidth() const;
  double textHeight() const;
  const std::vector<std::string>& lines() const;
  double lineHeight() const;

  Rect contentBounds() const override;
  bool hitsContent(double px, double py) const override { return contentBounds().contains(px, py); }

 private:
  void layout() const;

  std::string text_;
  TextFormat format_;
  Size size_ = Size::Auto;
  double boxW_ = 0;
  double boxH_ = 0;
  bool wordWrap_ = false;

  mutable bool dirty_ = true;
  mutable std::vector<std::string> lines_;
  mutable double textW_ = 0;
  mutable double lineH_ = 0;
};

// The margin around text that every field keeps, as in common authoring tools.
inline constexpr double kTextGutter = 2;

}  // namespace platform
