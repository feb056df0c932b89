/*
 * Exercises the debug variables: how each type formats its value into a fixed buffer, plain and
 * selected, how StepUp and StepDown move the pointed-to value within its limits, and how the
 * manager finds a variable by name. All vector variables share one selected component. It is a
 * static, so each test that changes it sets it back to 0 and the next test starts from the first
 * component.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Fulcra/Debug/CDebugVarManager.h"
#include "Fulcra/Debug/CDebugVarType.h"
#include "Fulcra/Debug/CDebugVarVector.h"

namespace {

// Formats into a buffer of the class's own text size and copies it out, so each case compares
// plain strings.
std::string Text(const CDebugVarType& variable, bool selected) {
  char text[CDebugVarType::kTextSize];
  variable.Format(selected, text);
  return text;
}

}  // namespace

TEST(CDebugVarType, FormatsEachTypeSelectedAndNot) {
  int32_t i = -42;
  float f = 3.14159f;
  int8_t c = -7;
  bool b = true;
  Vector3 v3;
  v3.Set(1.0f, -2.5f, 0.125f);
  Vector4 v4{0.5f, 1.0f, -1.0f, 2.0f};
  // The selection is shared by every vector variable, so choosing component 1 brackets y in the
  // Vector3 and the second value in the Vector4.
  CDebugVarVector3::SetSelectedComponent(1);
  struct FormatCase {
    const CDebugVarType& variable;
    char code;
    const char* plain;
    const char* selected;
  };
  const FormatCase kCases[] = {
      {CDebugVarInt(&i, 1, -100, 100), 'i', "     -42", "[     -42]"},
      {CDebugVarFloat(&f, 1.0f, 0.0f, 10.0f), 'f', "+3.1416", "[+3.1416]"},
      {CDebugVarChar(&c, 1, -10, 10), 'c', "      -7", "[      -7]"},
      {CDebugVarBool(&b), 'b', "    true", "[    true]"},
      {CDebugVarVector3(&v3, 1.0f, -5.0f, 5.0f), 'v', "+1.0000 -2.5000 +0.1250", "+1.0000 [-2.5000] +0.1250"},
      {CDebugVarVector4(&v4, 1.0f, -5.0f, 5.0f), 'v', "+0.5000 +1.0000 -1.0000 +2.0000",
       "+0.5000 [+1.0000] -1.0000 +2.0000"},
  };
  for (const FormatCase& c : kCases) {
    EXPECT_EQ(c.variable.GetTypeCode(), c.code);
    EXPECT_EQ(Text(c.variable, false), c.plain) << c.code;
    EXPECT_EQ(Text(c.variable, true), c.selected) << c.code;
  }
}

TEST(CDebugVarType, PositiveWholeNumbersCarryTheirSign) {
  int32_t i = 5;
  EXPECT_EQ(Text(CDebugVarInt(&i, 1, 0, 9), false), "      +5");
}

TEST(CDebugVarType, VectorSelectionBeyondItsComponentsShowsTheFault) {
  Vector3 v3;
  CDebugVarVector3 variable(&v3, 1.0f, -1.0f, 1.0f);
  // Index 3 lies past the three components: the selected text gains a marker, and StepUp leaves
  // every component, w included, at zero.
  CDebugVarVector3::SetSelectedComponent(3);
  EXPECT_EQ(Text(variable, true), "+0.0000 +0.0000 +0.0000 (BUG)");
  EXPECT_EQ(Text(variable, false), "+0.0000 +0.0000 +0.0000");
  variable.StepUp(1.0f);
  EXPECT_EQ(v3.x + v3.y + v3.z + v3.w, 0.0f);
  CDebugVarVector3::SetSelectedComponent(0);
}

TEST(CDebugVarType, MatrixShowsFourIndentedRows) {
  Matrix4 m = Matrix4::Identity();
  m.m[12] = -12.345f;
  // Rows after the first start 31 spaces in; m[12] is printed first in the fourth row, rounded to
  // -12.35.
  const std::string indent(31, ' ');
  // Each number takes six columns at least.
  EXPECT_EQ(Text(CDebugVarMatrix4(&m), true),
            " +1.00  +0.00  +0.00  +0.00\n" + indent + " +0.00  +1.00  +0.00  +0.00\n" + indent +
                " +0.00  +0.00  +1.00  +0.00\n" + indent + "-12.35  +0.00  +0.00  +1.00");
}

TEST(CDebugVarType, WholeNumbersStepByTheSpeedFactorWithinTheirLimits) {
  // A whole-number step is step times this speed factor, whatever time is passed: 95 + 1 × 10 =
  // 105 is held to 100, then 100 − 10 = 90.
  ASSERT_EQ(CDebugVarManager::Get().GetSpeedFactor(), 10);
  int32_t i = 95;
  CDebugVarInt whole(&i, 1, -100, 100);
  whole.StepUp(0.5f);
  EXPECT_EQ(i, 100);
  whole.StepUp(0.5f);
  EXPECT_EQ(i, 100);
  whole.StepDown(0.5f);
  EXPECT_EQ(i, 90);

  // Adding 1000 × 10 to INT_MAX − 3 ends at INT_MAX, with no wrap.
  int32_t big = INT_MAX - 3;
  CDebugVarInt(&big, 1000, INT_MIN, INT_MAX).StepUp(0.0f);
  EXPECT_EQ(big, INT_MAX);

  // The step is 2 × 10 = 20: −120 − 20 is held at −128, then −128 + 20 = −108.
  int8_t c = -120;
  CDebugVarChar small(&c, 2, -128, 127);
  small.StepDown(0.0f);
  EXPECT_EQ(c, -128);
  small.StepUp(0.0f);
  EXPECT_EQ(c, -108);
}

TEST(CDebugVarType, FloatsStepByTheTimeStep) {
  // A float step is step times the time passed: 1.0 − 2 × 0.25 = 0.5, then 0.5 + 2 × 1 is held to
  // 1.5, then 1.5 − 20 is held to 0.
  float f = 1.0f;
  CDebugVarFloat number(&f, 2.0f, 0.0f, 1.5f);
  number.StepDown(0.25f);
  EXPECT_FLOAT_EQ(f, 0.5f);
  number.StepUp(1.0f);
  EXPECT_FLOAT_EQ(f, 1.5f);
  number.StepDown(10.0f);
  EXPECT_FLOAT_EQ(f, 0.0f);

  Vector4 v{0.0f, 0.0f, 0.0f, 0.0f};
  CDebugVarVector4::SetSelectedComponent(3);
  // With w selected, 4 × 0.125 takes w to −0.5, the next step of −4 is held at −1, and x is
  // untouched.
  CDebugVarVector4 vector(&v, 4.0f, -1.0f, 1.0f);
  vector.StepDown(0.125f);
  EXPECT_FLOAT_EQ(v.w, -0.5f);
  vector.StepDown(1.0f);
  EXPECT_FLOAT_EQ(v.w, -1.0f);
  EXPECT_EQ(v.x, 0.0f);
  CDebugVarVector4::SetSelectedComponent(0);
}

TEST(CDebugVarType, BoolsToggleEitherWay) {
  bool b = false;
  CDebugVarBool flag(&b);
  flag.StepUp(0.0f);
  EXPECT_TRUE(b);
  flag.StepDown(0.0f);
  EXPECT_FALSE(b);
  EXPECT_FALSE(flag.SelectComponent());
}

TEST(CDebugVarManager, KeepsVariablesByName) {
  int32_t value = 0;
  // The manager is one shared table, so the count is compared with what it held before; Find
  // matches the name whatever its case.
  CDebugVarManager& table = CDebugVarManager::Get();
  const uint32_t before = table.GetCount();
  ASSERT_TRUE(table.Add("Waiter speed", new CDebugVarInt(&value, 1, 0, 10)));
  EXPECT_EQ(table.GetCount(), before + 1);
  ASSERT_NE(table.Find("WAITER SPEED"), nullptr);
  EXPECT_EQ(table.Find("WAITER SPEED")->GetTypeCode(), 'i');
  EXPECT_EQ(table.Find("tip"), nullptr);
}
