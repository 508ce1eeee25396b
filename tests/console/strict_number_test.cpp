/*
 * Pins down which texts the two number readers accept: either the whole text is a number in range,
 * or the result is nullopt, with no partial value.
 */
#include "console/strict_number.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace wk {
namespace {

// The maximum itself is allowed, 10 of 10, and 11 is not. Leading zeros do no harm.
TEST(StrictNumber, WholeNumbersReadWholeOrNotAtAll) {
  // The largest 64-bit value must still be read, while one more must be refused instead of
  // wrapping round to 0.
  constexpr std::uint64_t kTop = std::numeric_limits<std::uint64_t>::max();
  struct Case {
    // A std::string because one case carries a zero byte behind the 5, where a C string would
    // simply end and read as a valid "5".
    std::string text;
    std::uint64_t max;
    std::optional<std::uint64_t> value;
  } cases[] = {
      {"0", 10, 0},
      {"007", 10, 7},
      {"10", 10, 10},
      {"11", 10, std::nullopt},
      {"18446744073709551615", kTop, kTop},
      {"18446744073709551616", kTop, std::nullopt},
      {"99999999999999999999999", kTop, std::nullopt},
      {"", kTop, std::nullopt},
      {"-5", kTop, std::nullopt},
      {"+5", kTop, std::nullopt},
      {" 5", kTop, std::nullopt},
      {"5 ", kTop, std::nullopt},
      {"0x10", kTop, std::nullopt},
      {"10abc", kTop, std::nullopt},
      {"1e3", kTop, std::nullopt},
      {"1.0", kTop, std::nullopt},
      {std::string("5\0", 2), kTop, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(wholeNumber(c.text, c.max), c.value) << "'" << c.text << "'";
}

// A point needs digits on both sides, so ".5" and "5." are both refused.
TEST(StrictNumber, DecimalsTakeASignAndAPointButNoExponent) {
  struct Case {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"12", 12},          {"-3", -3},           {"16.5", 16.5},        {"-0.25", -0.25},
      {"0", 0},            {"", std::nullopt},   {"-", std::nullopt},   {".5", std::nullopt},
      {"5.", std::nullopt}, {"+5", std::nullopt}, {"1e3", std::nullopt}, {"0x10", std::nullopt},
      {"inf", std::nullopt}, {"nan", std::nullopt}, {"1.2.3", std::nullopt}, {"10abc", std::nullopt},
      {"--5", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(decimalNumber(c.text), c.value) << "'" << c.text << "'";
  // Too large to be a double at all.
  EXPECT_EQ(decimalNumber(std::string(400, '9')), std::nullopt);
}

}  // namespace
}  // namespace wk
