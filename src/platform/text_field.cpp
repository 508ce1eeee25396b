#include "platform/text_field.h"

#include <cmath>
#include <string_view>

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
  // Only the width can move a line break: a box fitted to its text's height
  // keeps the lines it was measured with.
  if (size_ != Size::Fixed || w != boxW_) dirty_ = true;
  size_ = Size::Fixed;
  boxW_ = w;
  boxH_ = h;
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
  // The widest line sets the text width. A line that was measured while it
  // was being filled is not measured again.
  constexpr double kUnmeasured = -1;
  textW_ = 0;
  auto finishLine = [&](std::string line, double measured) {
    textW_ = std::max(textW_, measured != kUnmeasured ? measured : host.measureText(format_, line).width);
    lines_.push_back(std::move(line));
  };
  const std::string_view text = text_;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view para = text.substr(start, end - start);
    if (maxW > 0) {
      std::string line;
      double lineW = kUnmeasured;
      std::size_t pos = 0;
      while (pos <= para.size()) {
        std::size_t sp = para.find(' ', pos);
        if (sp == std::string_view::npos) sp = para.size();
        std::string_view word = para.substr(pos, sp - pos);
        if (line.empty()) {
          line = word;
          lineW = kUnmeasured;
        } else {
          // The line with the word added is measured as a whole; it goes
          // back to the old line if the word does not fit.
          const std::size_t kept = line.size();
          line += ' ';
          line += word;
          double w = host.measureText(format_, line).width;
          if (w > maxW) {
            line.resize(kept);
            finishLine(std::move(line), lineW);
            line = word;
            lineW = kUnmeasured;
          } else {
            lineW = w;
          }
        }
        pos = sp + 1;
      }
      finishLine(std::move(line), lineW);
    } else {
      finishLine(std::string(para), kUnmeasured);
    }
    start = end + 1;
  }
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
