#pragma once

#include <string_view>

namespace wk::web {

// The classic key code for a browser key name (KeyboardEvent.key: "Enter",
// "ArrowLeft", "a", "F5", " "), as the desktop host gives it for the same
// key; 0 for a key that has none.
int classicKeyCode(std::string_view key);

// The character a key types (its code point for one-character names), or 0.
int typedCharacter(std::string_view key);

}  // namespace wk::web
