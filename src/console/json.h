/*
 * Builds JSON text by appending to one string, with calls that chain. Values, keys and opening
 * brackets pass through sep(), which decides from first_ and afterKey_ whether a comma is due. The
 * caller keeps the structure valid: a key before each value in an object, and one closing call for
 * each opening one.
 */
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace wk {

// A small writer for the console's one-line JSON objects.
class Json {
 public:
  Json& begin() {
    sep();
    out_ += '{';
    first_.push_back(true);
    return *this;
  }
  // Needs a matching begin(), since it drops the innermost level; the enclosing level already
  // counts this object as written.
  Json& end() {
    out_ += '}';
    first_.pop_back();
    return *this;
  }
  Json& beginArray() {
    sep();
    out_ += '[';
    first_.push_back(true);
    return *this;
  }
  Json& endArray() {
    out_ += ']';
    first_.pop_back();
    return *this;
  }
  Json& key(const std::string& k) {
    sep();
    quote(k);
    out_ += ':';
    // Tells the next sep() that a value follows its key, so no comma comes between them.
    afterKey_ = true;
    return *this;
  }
  Json& value(const std::string& v) {
    sep();
    quote(v);
    return *this;
  }
  // Without this overload a string literal would turn into bool, which C++ prefers to building a
  // std::string, and print as true.
  Json& value(const char* v) { return value(std::string(v)); }
  Json& value(bool v) {
    sep();
    out_ += v ? "true" : "false";
    return *this;
  }
  Json& value(double v) {
    sep();
    // JSON has no way to write infinity or NaN.
    if (!std::isfinite(v)) {
      out_ += "null";
      return *this;
    }
    char buf[64];
    // Keeps large whole numbers free of exponents: 1234567890123 prints in full, where %.10g would
    // give 1.23456789e+12.
    if (v == std::floor(v) && std::abs(v) < 1e15) {
      std::snprintf(buf, sizeof buf, "%.0f", v);
    } else {
      std::snprintf(buf, sizeof buf, "%.10g", v);
    }
    out_ += buf;
    return *this;
  }
  Json& value(int v) { return value(static_cast<double>(v)); }
  Json& value(unsigned v) { return value(static_cast<double>(v)); }
  Json& value(long long v) { return value(static_cast<double>(v)); }
  // Counts and seeds are written exactly, all 64 bits of them.
  Json& value(unsigned long v) { return integer(v); }
  Json& value(unsigned long long v) { return integer(v); }
  template <class T>
  Json& field(const std::string& k, const T& v) {
    key(k);
    return value(v);
  }
  Json& strings(const std::string& k, const std::vector<std::string>& list) {
    key(k);
    beginArray();
    for (const auto& s : list) value(s);
    return endArray();
  }
  const std::string& str() const { return out_; }

 private:
  Json& integer(unsigned long long v) {
    sep();
    out_ += std::to_string(v);
    return *this;
  }
  // For an object with a and b, the key a finds first_ true and clears it, its value uses up
  // afterKey_, and the key b then gets the comma.
  void sep() {
    if (afterKey_) {
      afterKey_ = false;
      return;
    }
    if (first_.empty()) return;
    if (!first_.back()) out_ += ',';
    first_.back() = false;
  }
  void quote(const std::string& s) {
    out_ += '"';
    // Unsigned, so that the bytes of UTF-8 text are not negative and do not fall under the
    // control-character test; they are copied as they are.
    for (unsigned char c : s) {
      switch (c) {
        case '"': out_ += "\\\""; break;
        case '\\': out_ += "\\\\"; break;
        case '\n': out_ += "\\n"; break;
        case '\r': out_ += "\\r"; break;
        case '\t': out_ += "\\t"; break;
        default:
          if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out_ += buf;
          } else {
            out_ += static_cast<char>(c);
          }
      }
    }
    out_ += '"';
  }
  std::string out_;
  // One entry per open object or array, true until something has been written in it.
  std::vector<bool> first_;
  bool afterKey_ = false;
};

}  // namespace wk
