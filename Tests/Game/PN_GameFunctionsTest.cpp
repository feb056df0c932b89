/*
 * Table-driven checks of three game helpers: ParseFloatPair reads two numbers around a separator,
 * WholePart turns floats into int32_t, and UpdateEdgeFlags sets flags that mark a change of value.
 * Each row is checked in turn, and its input is printed with any failure.
 */
#include "Src/Game/PN_GameFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

TEST(ParseFloatPair, ReadsTheNumbersBeforeAndAfterTheFirstSeparator) {
  // A missing number reads as 0 and a third is ignored; leading spaces and trailing letters are
  // skipped; text with no number, like a null text, gives 0 and 0.
  const struct {
    const char* text;
    float x, y;
  } kCases[] = {
      {"0.5;-0.25", 0.5f, -0.25f}, {"3", 3.0f, 0.0f},     {";2", 0.0f, 2.0f},     {"", 0.0f, 0.0f},
      {"1;2;3", 1.0f, 2.0f},       {"1.5;", 1.5f, 0.0f},  {" 2 ; 4", 2.0f, 4.0f}, {"a;b", 0.0f, 0.0f},
      {"7cm;8cm", 7.0f, 8.0f},     {nullptr, 0.0f, 0.0f},
  };
  for (const auto& c : kCases) {
    const Pannato::SFloatPair pair = Pannato::ParseFloatPair(c.text);
    EXPECT_EQ(pair.x, c.x) << (c.text ? c.text : "null");
    EXPECT_EQ(pair.y, c.y) << (c.text ? c.text : "null");
  }
}

}  // namespace

namespace {

// Money and counts convert through it: never past int32_t, and not a number is nothing.
TEST(WholePart, TruncatesTowardZeroWithinInt32) {
  // Large values clamp to 2147483520 = 2^31 - 128, the largest float below 2^31, because INT32_MAX
  // has no exact float; -2^31 is exact, so the low side reaches INT32_MIN.
  const struct {
    float value;
    int32_t whole;
  } kCases[] = {
      {2.9f, 2},
      {-2.9f, -2},
      {0.0f, 0},
      {std::nanf(""), 0},
      {1e30f, 2147483520},
      {-1e30f, INT32_MIN},
      {INFINITY, 2147483520},
      {-INFINITY, INT32_MIN},
  };
  for (const auto& c : kCases) EXPECT_EQ(Pannato::WholePart(c.value), c.whole) << c.value;
}

TEST(UpdateEdgeFlags, SetsAnEdgeOnlyInTheUpdateThatChangesTheValue) {
  const struct {
    bool value;
    uint8_t began, ended;
  } kSteps[] = {{false, 0, 0}, {true, 1, 0}, {true, 0, 0}, {false, 0, 1}, {false, 0, 0}, {true, 1, 0}};
  Pannato::SEdgeFlags flags;
  int step = 0;
  // Began is 1 only in the step where the value turns true, and ended only where it turns false; a
  // repeated value clears both.
  for (const auto& s : kSteps) {
    Pannato::UpdateEdgeFlags(flags, s.value);
    EXPECT_EQ(flags.m_bValue, uint8_t(s.value)) << step;
    EXPECT_EQ(flags.m_bBegan, s.began) << step;
    EXPECT_EQ(flags.m_bEnded, s.ended) << step;
    ++step;
  }
}

}  // namespace
