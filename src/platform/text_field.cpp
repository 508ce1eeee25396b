#include "platform/text_field.h"

#include <cmath>

#include "platform/runtime.h"

namespace platform {

TextField::TextField(std::string text, TextFormat format, Size size, double w, double h)
    : text_(std::move(text)), format_(std::move(format)), size_(size), boxW_(w), boxH_(h) {}

void TextField::setText(const std::string& t) {
  if (t == text_) return;
  text_ = t;
  dirty_ = true;
}

void TextField::setFormat(const TextFormat& f) {
  format_ = f;
  dirty_ = true;
}

void TextField::setFixedSize(double w, double h) {
  size_ = Size::Fixed;
  boxW_ = w;
  boxH_ = h;
  dirty_ = true;
}

void TextField::setAutoSize() {
  size_ = Size::Auto;
  dirty_ = true;
}

void TextField::setWordWrap(bool wrap) {
  wordWrap_ = wrap;
  dirty_ = true;
}

void TextField::layout() const {
  if (!dirty_) return;
  dirty_ = false;
  lines_.clear();
  Host& host = Runtime::instance().host();
  lineH_ = host.measureText(format_, "Ag").height;
  double maxW = (size_ == Size::Fixed && wordWrap_) ? boxW_ - 2 * kTextGutter : 0;
  std::size_t start = 0;
  while (start <= text_.size()) {
    std::size_t end = text_.find('\n', start);
    if (end == std::string::npos) end = text_.size();
    std::string para = text_.substr(start, end - start);
    if (maxW > 0) {
      std::string line;
      std::size_t pos = 0;
      while (pos <= para.size()) {
        std::size_t sp = para.find(' ', pos);
        if (sp == std::string::npos) sp = para.size();
        std::string word = para.substr(pos, sp - pos);
        std::string trial = line.empty() ? word : line + " " + word;
        if (!line.empty() && host.measureText(format_, trial).width > maxW) {
          lines_.push_back(line);
          line = word;
        } else {
          line = trial;
        }
        pos = sp + 1;
      }
      lines_.push_back(line);
    } else {
      lines_.push_back(para);
    }
    start = end + 1;
  }
  textW_ = 0;
  for (const auto& l : lines_) textW_ = std::max(textW_, host.measureText(format_, l).width);
}

const std::vector<std::string>& TextField::lines() const {
  layout();
  return lines_;
}

double TextField::lineHeight() const {
  layout();
  return lineH_;
}

double TextField::textWidth() const {
  layout();
  return std::ceil(textW_);
}

double TextField::textHeight() const {
  layout();
  return std::ceil(lineH_ * static_cast<double>(lines_.size()));
}

Rect TextField::contentBounds() const {
  double w = size_ == Size::Fixed ? boxW_ : textWidth() + 2 * kTextGutter;
  double h = size_ == Size::Fixed ? boxH_ : textHeight() + 2 * kTextGutter;
  if (std::abs(rotation - 90) < 1e-9) return {-h, 0, h, w};
  return {0, 0, w, h};
}

}  // namespace platform
