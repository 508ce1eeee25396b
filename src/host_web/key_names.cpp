/*
 * Translates browser key names into the two numbers a key press carries: a key code and a typed
 * character. The two lookups are independent, so "a" gives both, "Enter" only a code and "ä" only
 * a character; 0 means none.
 */
#include "host_web/key_names.h"

#include <array>
#include <utility>

#include "platform/key_codes.h"

namespace wk::web {

namespace keys = platform::keys;

namespace {

constexpr std::array<std::pair<std::string_view, int>, 18> kNamed = {{
    {"Enter", keys::kEnter},       {"Tab", keys::kTab},         {" ", keys::kSpace},
    {"Escape", keys::kEscape},     {"Backspace", keys::kBackspace}, {"Shift", keys::kShift},
    {"Control", keys::kControl},   {"Alt", keys::kAlt},         {"PageUp", keys::kPageUp},
    {"PageDown", keys::kPageDown}, {"End", keys::kEnd},         {"Home", keys::kHome},
    {"ArrowLeft", keys::kLeft},    {"ArrowUp", keys::kUp},      {"ArrowRight", keys::kRight},
    {"ArrowDown", keys::kDown},    {"Insert", keys::kInsert},   {"Delete", keys::kDelete},
}};

}  // namespace

int classicKeyCode(std::string_view key) {
  if (key.size() == 1) {
    char c = key[0];
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
  }
  if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {
    int n = 0;
    for (char c : key.substr(1)) {
      if (c < '0' || c > '9') return 0;
      n = n * 10 + (c - '0');
    }
    // "F5" gives kF1 + 4; "F0" and numbers past kF12 give 0.
    if (n >= 1 && n <= keys::kF12 - keys::kF1 + 1) return keys::kF1 + n - 1;
    return 0;
  }
  for (const auto& [name, code] : kNamed) {
    if (name == key) return code;
  }
  return 0;
}

int typedCharacter(std::string_view key) {
  if (key.empty()) return 0;
  auto b = static_cast<unsigned char>(key[0]);
  // Control characters and DEL type nothing. For two bytes, "ä" (C3 A4) gives 3 << 6 | 0x24 =
  // 0xE4.
  if (key.size() == 1) return b >= 0x20 && b < 0x7F ? b : 0;
  // One UTF-8 character of two bytes ("ä", "ß").
  if (key.size() == 2 && (b & 0xE0) == 0xC0) return ((b & 0x1F) << 6) | (static_cast<unsigned char>(key[1]) & 0x3F);
  // Named keys and characters of three or more bytes end here.
  return 0;
}

}  // namespace wk::web
