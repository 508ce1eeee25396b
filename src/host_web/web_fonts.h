#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/host.h"

namespace wk::web {

// Text metrics from the browser, as the desktop host takes them from its
// fonts: each family and weight measured once at a reference size, every
// other size that scaled (the browser's advances are linear in size).
class WebFonts {
 public:
  static constexpr double kReferencePx = 64;

  static WebFonts& instance();
  static double scale(const platform::TextFormat& f) { return f.size / kReferencePx; }

  double referenceAdvance(const platform::TextFormat& format, const std::string& text);
  double referenceAscent(const platform::TextFormat& format);
  platform::TextSize measure(const platform::TextFormat& format, const std::string& text);
  // A face that the first page does not draw arrives after it: what was
  // measured before in its stead is measured anew.
  void forget() { fonts_.clear(); }

 private:
  struct Entry {
    double ascent = -1;
    double descent = 0;
    std::unordered_map<std::string, double> advances;
  };
  Entry& entry(const platform::TextFormat& format);

  std::map<std::pair<std::string, bool>, Entry> fonts_;
};

}  // namespace wk::web
