/*
 * Checks a table of browser key names against two lookups, one for the key code and one for the
 * typed character.
 */
#include "host_web/key_names.h"

#include <gtest/gtest.h>

#include "platform/key_codes.h"

namespace {

namespace keys = platform::keys;

TEST(KeyNames, BrowserKeysGiveTheDesktopCodes) {
  struct Case {
    const char* key;
    int code;
    int typed;
  };
  // A 0 means no code or no character. Letters share the capital's code while the typed character
  // keeps its case: "a" gives 'A' and 'a'. The two UTF-8 bytes C3 A4 type one character, 0xE4.
  const Case cases[] = {
      {"Enter", keys::kEnter, 0},    {"Tab", keys::kTab, 0},
      {" ", keys::kSpace, ' '},      {"Escape", keys::kEscape, 0},
      {"ArrowLeft", keys::kLeft, 0}, {"ArrowRight", keys::kRight, 0},
      {"ArrowUp", keys::kUp, 0},     {"ArrowDown", keys::kDown, 0},
      {"PageUp", keys::kPageUp, 0},  {"PageDown", keys::kPageDown, 0},
      {"a", 'A', 'a'},               {"Z", 'Z', 'Z'},
      {"7", '7', '7'},               {"F1", keys::kF1, 0},
      {"F12", keys::kF12, 0},        {"F13", 0, 0},
      {"Fx", 0, 0},                  {"Dead", 0, 0},
      {"\xC3\xA4", 0, 0xE4},         {"", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(wk::web::classicKeyCode(c.key), c.code);
    EXPECT_EQ(wk::web::typedCharacter(c.key), c.typed);
  }
}

}  // namespace
