#include "host_web/web_fonts.h"

#include "host_web/web_glue.h"

namespace wk::web {

namespace {
// Layout asks for the same words again and again; beyond this many
// remembered widths per font the memory is not worth it.
constexpr std::size_t kRememberedAdvances = 20000;
}  // namespace

WebFonts& WebFonts::instance() {
  static WebFonts fonts;
  return fonts;
}

WebFonts::Entry& WebFonts::entry(const platform::TextFormat& format) {
  Entry& e = fonts_[{format.font, format.bold}];
  if (e.ascent < 0) {
    double m[3] = {0, 0, 0};
    wk_text_metrics(format.font.c_str(), format.bold ? 1 : 0, kReferencePx, "Hg", m);
    e.ascent = m[1];
    e.descent = m[2];
  }
  return e;
}

double WebFonts::referenceAdvance(const platform::TextFormat& format, const std::string& text) {
  Entry& e = entry(format);
  auto it = e.advances.find(text);
  if (it != e.advances.end()) return it->second;
  double m[3] = {0, 0, 0};
  wk_text_metrics(format.font.c_str(), format.bold ? 1 : 0, kReferencePx, text.c_str(), m);
  if (e.advances.size() < kRememberedAdvances) e.advances.emplace(text, m[0]);
  return m[0];
}

double WebFonts::referenceAscent(const platform::TextFormat& format) { return entry(format).ascent; }

platform::TextSize WebFonts::measure(const platform::TextFormat& format, const std::string& text) {
  double s = scale(format);
  Entry& e = entry(format);
  return {referenceAdvance(format, text) * s, (e.ascent + e.descent) * s};
}

}  // namespace wk::web
