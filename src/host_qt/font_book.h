#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/host.h"

namespace wk::qt {

// The fonts of the course's text formats. The family names the artwork uses
// ("Roboto", "Arial", "Verdana") go to fontconfig through Qt's font
// database, which picks the installed face or its metric-compatible
// stand-in.
//
// Each family and weight is loaded once, unhinted, at one reference size;
// every other size is that font scaled. Advances of an unhinted font scale
// exactly, so measuring and painting agree to the fraction of a pixel, and
// the dozens of sizes in the artwork cost one font load instead of one each.
class FontBook {
 public:
  static constexpr int kReferencePx = 64;

  static FontBook& instance();

  // The reference font for a format's family and weight.
  const QFont& font(const platform::TextFormat& format);
  // The factor from the reference size to the format's size.
  static double scale(const platform::TextFormat& format) { return format.size / kReferencePx; }
  platform::TextSize measure(const platform::TextFormat& format, const std::string& text);
  // Width at the reference size.
  double referenceAdvance(const platform::TextFormat& format, const std::string& text);

 private:
  struct Entry {
    QFont font;
    QFontMetricsF metrics;
    std::unordered_map<std::string, double> advances;
  };
  Entry& entry(const platform::TextFormat& format);

  std::map<std::pair<std::string, bool>, Entry> fonts_;
};

}  // namespace wk::qt
