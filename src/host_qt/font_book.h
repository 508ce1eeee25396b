#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <map>
#include <string>
#include <tuple>

#include "platform/host.h"

namespace wk::qt {

// The fonts of the course's text formats, made once. The family names the
// artwork uses ("Roboto", "Arial", "Verdana") go to fontconfig through Qt's
// font database, which picks the installed face or its metric-compatible
// stand-in. Measuring and painting share these objects, so a line measured
// for layout is exactly as wide when drawn.
class FontBook {
 public:
  static FontBook& instance();

  const QFont& font(const platform::TextFormat& format);
  const QFontMetricsF& metrics(const platform::TextFormat& format);
  platform::TextSize measure(const platform::TextFormat& format, const std::string& text);

 private:
  struct Entry {
    QFont font;
    QFontMetricsF metrics;
  };
  Entry& entry(const platform::TextFormat& format);

  std::map<std::tuple<std::string, double, bool>, Entry> fonts_;
};

}  // namespace wk::qt
