/*
 * Checks by recursive descent whether a text is a single JSON value, without building anything
 * from it. The grammar runs first and the UTF-8 test then goes over the same bytes. The rules
 * share one cursor that is not put back after a mismatch, so the first failure has to end the
 * whole check.
 */
#pragma once

#include <cctype>
#include <cstddef>
#include <string>

namespace wkfuzz {

// A strict check that a text is one JSON value in UTF-8, as the scripts that
// read the console's lines expect (they parse them with a standard parser).
class JsonCheck {
 public:
  static bool valid(const std::string& text) {
    JsonCheck c(text);
    c.space();
    if (!c.value(0)) return false;
    c.space();
    // The cursor must have reached the end: in "1 2" it stops at the 2, so the text is refused.
    return c.at_ == text.size() && utf8(text);
  }

 private:
  explicit JsonCheck(const std::string& s) : s_(s) {}

  static bool utf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
      unsigned char c = static_cast<unsigned char>(s[i]);
      // The lead byte's high bits give the length: 0xC3 starts 2 bytes, while a stray continuation
      // byte such as 0x80 gives 0 and is refused.
      std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
      if (n == 0 || i + n > s.size()) return false;
      // Drops the length bits from the lead byte. For C3 A9 that leaves 3, and 3 << 6 | 0x29 makes
      // 0xE9.
      unsigned cp = n == 1 ? c : c & (0x7F >> n);
      for (std::size_t k = 1; k < n; ++k) {
        unsigned char d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80) return false;
        cp = cp << 6 | (d & 0x3F);
      }
      // Overlong forms, surrogates and code points past the last plane.
      static const unsigned kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
      // C0 80 decodes to 0, below the 0x80 that two bytes must reach.
      if (cp < kMin[n] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
      i += n;
    }
    return true;
  }

  bool more() const { return at_ < s_.size(); }
  // The '\0' at the end matches no rule, so callers need no end test.
  char peek() const { return more() ? s_[at_] : '\0'; }
  void space() {
    while (more() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) ++at_;
  }
  bool literal(const char* word) {
    std::string w(word);
    if (s_.compare(at_, w.size(), w) != 0) return false;
    at_ += w.size();
    return true;
  }
  bool value(int depth) {
    // Bounds the recursion, so deeply nested input cannot exhaust the stack.
    if (depth > 64) return false;
    space();
    switch (peek()) {
      case '{': return object(depth);
      case '[': return array(depth);
      case '"': return string();
      case 't': return literal("true");
      case 'f': return literal("false");
      case 'n': return literal("null");
      default: return number();
    }
  }
  bool object(int depth) {
    ++at_;
    space();
    if (peek() == '}') return ++at_, true;
    for (;;) {
      space();
      if (!string()) return false;
      space();
      if (peek() != ':') return false;
      ++at_;
      if (!value(depth + 1)) return false;
      space();
      if (peek() == '}') return ++at_, true;
      if (peek() != ',') return false;
      ++at_;
    }
  }
  bool array(int depth) {
    ++at_;
    space();
    if (peek() == ']') return ++at_, true;
    for (;;) {
      // A value must follow each comma, so "[1,]" fails here.
      if (!value(depth + 1)) return false;
      space();
      if (peek() == ']') return ++at_, true;
      if (peek() != ',') return false;
      ++at_;
    }
  }
  bool string() {
    if (peek() != '"') return false;
    ++at_;
    while (more()) {
      unsigned char c = static_cast<unsigned char>(s_[at_++]);
      if (c == '"') return true;
      // Raw control characters must be escaped; bytes from 0x80 up pass and are left to utf8.
      if (c < 0x20) return false;
      if (c != '\\') continue;
      if (!more()) return false;
      char e = s_[at_++];
      if (e == 'u') {
        for (int k = 0; k < 4; ++k) {
          if (!more() || !std::isxdigit(static_cast<unsigned char>(s_[at_++]))) return false;
        }
      } else if (std::string("\"\\/bfnrt").find(e) == std::string::npos) {
        return false;
      }
    }
    return false;
  }
  bool digits() {
    std::size_t from = at_;
    while (more() && std::isdigit(static_cast<unsigned char>(peek()))) ++at_;
    return at_ > from;
  }
  bool number() {
    if (peek() == '-') ++at_;
    // A leading 0 stands alone: "01" ends after the 0, and the caller trips over the 1.
    if (peek() == '0') {
      ++at_;
    } else if (!digits()) {
      return false;
    }
    if (peek() == '.') {
      ++at_;
      if (!digits()) return false;
    }
    if (peek() == 'e' || peek() == 'E') {
      ++at_;
      if (peek() == '+' || peek() == '-') ++at_;
      if (!digits()) return false;
    }
    return true;
  }

  // Only a reference, so the text must outlive the checker.
  const std::string& s_;
  std::size_t at_ = 0;
};

}  // namespace wkfuzz
