#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace wk {

// Numbers a person types (program options, console arguments) are read whole
// and strictly: a figure that only half reads ("10abc", "1e3", "0x10", "")
// is refused rather than taken as whatever its first digits say.

// Decimal digits only, no sign, at most `max`.
std::optional<std::uint64_t> wholeNumber(std::string_view text, std::uint64_t max);

// An optional minus sign, decimal digits, optionally a point and more
// digits: "12", "-3", "16.5". No exponent, no infinity, nothing else.
std::optional<double> decimalNumber(std::string_view text);

}  // namespace wk
