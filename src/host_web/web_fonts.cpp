#include "host_web/web_fonts.h"

#include "host_web/web_glue.h"

namespace wk::web {

namespace {
// Layout asks for the same words again and again; beyond this many
// remembered widths per font the memory is not worth it.
constexpr std::size_t kRememberedAdvances = 20000;

// The vertical metrics of the faces the site ships (web_page.js maps the
// families to them), in font units: the OS/2 table's win ascent and
// descent, which the desktop's font engine takes for the line box. The
// browser's canvas reports other tables' values, rounded to whole pixels,
// so lines would stand up to 3 px apart from the desktop's.
struct Face {
  const char* family;
  double ascent, descent, unitsPerEm;
};
constexpr Face kFaces[] = {
    {"Roboto", 2146, 555, 2048},          // Roboto (fonts-roboto-unhinted)
    {"Arial", 1854, 434, 2048},           // Liberation Sans
    {"Verdana", 1901, 483, 2048},         // DejaVu Sans
};
}  // namespace

WebFonts& WebFonts::instance() {
  static WebFonts fonts;
  return fonts;
}

WebFonts::Entry& WebFonts::entry(const platform::TextFormat& format) {
  Entry& e = fonts_[{format.font, format.bold}];
  if (e.ascent < 0) {
    // An unknown family is drawn in Roboto, so it is measured so too.
    const Face* face = &kFaces[0];
    for (const Face& f : kFaces) {
      if (format.font == f.family) face = &f;
    }
    e.ascent = face->ascent / face->unitsPerEm * kReferencePx;
    e.descent = face->descent / face->unitsPerEm * kReferencePx;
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
