/*
 * Checks the shape of the whole text first and converts only then, so std::from_chars never
 * decides alone where a number ends. A refusal is nullopt, with no word on the reason.
 */
#include "console/strict_number.h"

#include <charconv>
#include <cmath>

namespace wk {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the run of digits at the start of `text`.
std::size_t digitsAt(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size() && isDigit(text[n])) ++n;
  return n;
}

}  // namespace

std::optional<std::uint64_t> wholeNumber(std::string_view text, std::uint64_t max) {
  if (text.empty() || digitsAt(text) != text.size()) return std::nullopt;
  std::uint64_t value = 0;
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A run of digits too long for 64 bits passes the shape test and is caught here, as an error
  // from from_chars.
  if (err != std::errc() || end != text.data() + text.size() || value > max) return std::nullopt;
  return value;
}

std::optional<double> decimalNumber(std::string_view text) {
  std::string_view rest = text;
  // The sign is dropped from rest only; text keeps it for the conversion below.
  if (!rest.empty() && rest.front() == '-') rest.remove_prefix(1);
  std::size_t whole = digitsAt(rest);
  if (whole == 0) return std::nullopt;
  rest.remove_prefix(whole);
  if (!rest.empty() && rest.front() == '.') {
    rest.remove_prefix(1);
    std::size_t fraction = digitsAt(rest);
    // So "16." is refused, as ".5" is above for want of a whole part.
    if (fraction == 0) return std::nullopt;
    rest.remove_prefix(fraction);
  }
  if (!rest.empty()) return std::nullopt;
  // from_chars, not strtod: the locale must not change how a figure reads.
  double value = 0;
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (err != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace wk
