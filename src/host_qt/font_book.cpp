#include "host_qt/font_book.h"

#include <QString>
#include <cmath>

namespace wk::qt {

FontBook& FontBook::instance() {
  static FontBook book;
  return book;
}

FontBook::Entry& FontBook::entry(const platform::TextFormat& format) {
  auto key = std::make_tuple(format.font, format.size, format.bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  QFont f(QString::fromStdString(format.font));
  // Course sizes are pixels of the design, not typographic points.
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(format.size))));
  f.setBold(format.bold);
  f.setStyleHint(QFont::SansSerif);
  f.setKerning(true);
  return fonts_.emplace(key, Entry{f, QFontMetricsF(f)}).first->second;
}

const QFont& FontBook::font(const platform::TextFormat& format) { return entry(format).font; }

const QFontMetricsF& FontBook::metrics(const platform::TextFormat& format) { return entry(format).metrics; }

platform::TextSize FontBook::measure(const platform::TextFormat& format, const std::string& text) {
  const QFontMetricsF& m = metrics(format);
  return {m.horizontalAdvance(QString::fromStdString(text)), m.height()};
}

}  // namespace wk::qt
