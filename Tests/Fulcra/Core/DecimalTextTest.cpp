/*
 * Each table pairs a text with the number ReadDecimalInt or ReadDecimalFloat should give, and the
 * failure message quotes the text.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>

#include "Fulcra/Core/DecimalText.h"

TEST(DecimalText, IntegersAreTheLeadingDecimalNumber) {
  // Reading stops at the first non-digit, so "3.9" gives 3 and "0x1F" gives 0. Values too large
  // for 32 bits clamp to INT32_MAX or INT32_MIN.
  const struct {
    const char* text;
    int32_t value;
  } kCases[] = {{"12", 12},
                {"  -7", -7},
                {"+3", 3},
                {"12abc", 12},
                {"abc", 0},
                {"", 0},
                {"0x1F", 0},
                {"3.9", 3},
                {"99999999999", INT32_MAX},
                {"-99999999999", INT32_MIN},
                {" \t\n42", 42},
                {"- 5", 0},
                {".5", 0}};
  for (const auto& c : kCases) EXPECT_EQ(ReadDecimalInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(DecimalText, FloatsAreTheLeadingDecimalNumberWithoutSpecialForms) {
  // Only plain decimal counts: nan, inf and hex read as 0. Overflow clamps to FLT_MAX, underflow
  // gives 0, and a comma ends the number.
  const struct {
    const char* text;
    float value;
  } kCases[] = {{"0.25", 0.25f}, {"-1.5e2", -150.0f}, {".5", 0.5f},         {"2.", 2.0f},     {"1,5", 1.0f},
                {"nan", 0.0f},   {"inf", 0.0f},       {"-infinity", 0.0f},  {"0x1p3", 0.0f},  {"abc", 0.0f},
                {"", 0.0f},      {"1e999", FLT_MAX},  {"-1e999", -FLT_MAX}, {"1e-999", 0.0f}, {"7up", 7.0f}};
  for (const auto& c : kCases) EXPECT_EQ(ReadDecimalFloat(c.text), c.value) << '"' << c.text << '"';
}
