/*
 * Loads one font per family and weight on first request and keeps it with its metrics and measured
 * widths. Measuring looks up the width at the reference size and scales it to the format's size.
 */
#include "host_qt/font_book.h"

#include <QString>

namespace wk::qt {

namespace {
// Layout asks for the same words again and again; beyond this many
// remembered widths per font the memory is not worth it.
constexpr std::size_t kRememberedAdvances = 20000;
}  // namespace

FontBook& FontBook::instance() {
  static FontBook book;
  return book;
}

FontBook::Entry& FontBook::entry(const platform::TextFormat& format) {
  // Size is left out of the key, so formats differing only in size share an entry.
  auto key = std::make_pair(format.font, format.bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  QFont f(QString::fromStdString(format.font));
  f.setPixelSize(kReferencePx);
  f.setBold(format.bold);
  f.setStyleHint(QFont::SansSerif);
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setKerning(true);
  // Map nodes do not move on insertion, so references handed out earlier stay valid.
  return fonts_.emplace(key, Entry{f, QFontMetricsF(f), {}}).first->second;
}

const QFont& FontBook::font(const platform::TextFormat& format) { return entry(format).font; }

double FontBook::referenceAdvance(const platform::TextFormat& format, const std::string& text) {
  Entry& e = entry(format);
  auto it = e.advances.find(text);
  if (it != e.advances.end()) return it->second;
  double w = e.metrics.horizontalAdvance(QString::fromStdString(text));
  if (e.advances.size() < kRememberedAdvances) e.advances.emplace(text, w);
  return w;
}

platform::TextSize FontBook::measure(const platform::TextFormat& format, const std::string& text) {
  // Size 128 gives a factor of 2, so a reference width of 100 becomes 200.
  double s = scale(format);
  return {referenceAdvance(format, text) * s, entry(format).metrics.height() * s};
}

}  // namespace wk::qt
