/*
 * Tests Matrix4 and Matrix2 in the row-vector convention. Rotations place the sine above the
 * diagonal, a point multiplies the matrix from the left, and MatrixMultiply(out, a, b) applies a
 * first and then b. The file also covers quaternion round trips through FromMatrix, row access,
 * transpose and scale matrices. An output that aliases an input is reported through ErrorHandler
 * but still gives the right product. SAssertions installs a collecting handler for the life of one
 * test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Fulcra/Core/Error.h"
#include "Fulcra/Math/Matrix2.h"
#include "Fulcra/Math/Matrix4.h"
#include "Fulcra/Math/Quaternion.h"

namespace {

const float kPi = 3.14159265f;

// Compares the 16 elements one by one, so a failure names the element's index.
void ExpectNear(const Matrix4& actual, const Matrix4& expected, float tolerance = 1e-5f) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element " << i;
}

// Fills the elements with start, start + 1 and so on to start + 15 in storage order, so
// Counting(1) has rows 1..4, 5..8, 9..12 and 13..16.
Matrix4 Counting(float start) {
  Matrix4 result;
  for (int i = 0; i < 16; ++i) result.m[i] = start + static_cast<float>(i);
  return result;
}

// Catches assertions instead of printing them.
struct SAssertions {
  // Clears messages left by an earlier test and routes every assertion into the list. The
  // destructor sets the handler back to null, so the object should live only for one test's scope.
  SAssertions() {
    messages.clear();
    ErrorHandler = [](const char*, int, const char* message) { messages.push_back(message); };
  }
  ~SAssertions() { ErrorHandler = nullptr; }
  // Static, so the capture-free handler lambda can reach it.
  static inline std::vector<std::string> messages;
};

}  // namespace

TEST(Matrix4, RotationsTurnRowVectorsCounterClockwise) {
  const float angle = 0.3f;
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  const Matrix4 z = Matrix4::RotationZ(angle);
  EXPECT_FLOAT_EQ(z.m[0], c);
  EXPECT_FLOAT_EQ(z.m[1], s);
  EXPECT_FLOAT_EQ(z.m[4], -s);
  EXPECT_FLOAT_EQ(z.m[5], c);
  const Matrix4 x = Matrix4::RotationX(angle);
  EXPECT_FLOAT_EQ(x.m[5], c);
  EXPECT_FLOAT_EQ(x.m[6], s);
  EXPECT_FLOAT_EQ(x.m[9], -s);
  EXPECT_FLOAT_EQ(x.m[10], c);
  // Elements 0 and 15 of an x rotation stay 1.
  EXPECT_EQ(x.m[0], 1);
  EXPECT_EQ(x.m[15], 1);

  // A quarter turn about z takes the x axis to the y axis.
  const Vector3 turned = TransformPoint({1, 0, 0, 0}, Matrix4::RotationZ(kPi / 2));
  EXPECT_NEAR(turned.x, 0, 1e-6f);
  EXPECT_NEAR(turned.y, 1, 1e-6f);

  const Matrix2 flat = Matrix2::Rotation(angle);
  EXPECT_FLOAT_EQ(flat.m[0], c);
  EXPECT_FLOAT_EQ(flat.m[1], s);
  EXPECT_FLOAT_EQ(flat.m[2], -s);
  EXPECT_FLOAT_EQ(flat.m[3], c);
}

TEST(Matrix4, RotationAxisMatchesTheAxisRotations) {
  // The axis is normalised, so (2, 0, 0) gives the same matrix as RotationX.
  ExpectNear(Matrix4::RotationAxis(2, 0, 0, 0.7f), Matrix4::RotationX(0.7f));
  ExpectNear(Matrix4::RotationAxis(0, 0, 1, -1.2f), Matrix4::RotationZ(-1.2f));
}

TEST(Matrix4, QuaternionRoundTrip) {
  // Every branch of FromMatrix: most angles use the trace; near half turns (w at most
  // 0.005) the largest diagonal element picks the component to start from.
  const float kNearHalf = kPi - 0.006f;
  const struct {
    Vector3 axis;
    float angle;
  } kCases[] = {{{1, 2, 3, 0}, 0.8f}, {{1, 1, 0, 0}, 3.1f},      {{1, 0, 0, 0}, kPi},       {{0, 1, 0, 0}, kPi},
                {{0, 0, 1, 0}, kPi},  {{3, 1, 1, 0}, kNearHalf}, {{1, 3, 1, 0}, kNearHalf}, {{1, 1, 3, 0}, kNearHalf}};
  for (const auto& c : kCases) {
    const Matrix4 rotation = Matrix4::FromQuaternion(Quaternion::FromAxisAngle(c.axis, c.angle));
    const Quaternion back = Quaternion::FromMatrix(rotation);
    SCOPED_TRACE(c.angle);
    ExpectNear(Matrix4::FromQuaternion(back), rotation, 1e-4f);  // near half turns w is small
    // The recovered quaternion has unit length.
    EXPECT_NEAR(back.x * back.x + back.y * back.y + back.z * back.z + back.w * back.w, 1, 1e-4f);
  }
}

TEST(Matrix4, MultiplyComposesLeftThenRight) {
  const Matrix4 a = Counting(1);
  Matrix4 out;
  MatrixMultiply(out, a, Matrix4::Identity());
  ExpectNear(out, a);

  // Rows times columns: out[0][0] = 1*17 + 2*21 + 3*25 + 4*29.
  MatrixMultiply(out, a, Counting(17));
  EXPECT_EQ(out.m[0], 1 * 17 + 2 * 21 + 3 * 25 + 4 * 29);
  // Element 7 is row 1, column 3: the row 5..8 against the column 20, 24, 28, 32.
  EXPECT_EQ(out.m[7], 5 * 20 + 6 * 24 + 7 * 28 + 8 * 32);

  // Scaling then translating moves a point in that order.
  Matrix4 move;
  // Scaling by 2 and then translating by (5, 6, 7) takes (1, 2, 3) to (2, 4, 6) and then (7, 10,
  // 13); w, passed as 0, stays 0.
  MatrixMultiply(move, Matrix4::Scale(2), Matrix4::ScaleTranslate(1, 1, 1, 5, 6, 7));
  const Vector3 p = TransformPoint({1, 2, 3, 0}, move);
  EXPECT_EQ(p.x, 7);
  EXPECT_EQ(p.y, 10);
  EXPECT_EQ(p.z, 13);
  EXPECT_EQ(p.w, 0);
}

TEST(Matrix4, AliasedMultiplyIsReportedAndStillRight) {
  SAssertions assertions;
  Matrix4 expected;
  MatrixMultiply(expected, Counting(1), Counting(17));
  // A product with no aliasing reports nothing.
  EXPECT_TRUE(SAssertions::messages.empty());

  Matrix4 a = Counting(1);
  // Output aliasing the first or the second input is reported once each, and both results still
  // match the product without aliasing.
  MatrixMultiply(a, a, Counting(17));
  ExpectNear(a, expected);
  Matrix4 b = Counting(17);
  MatrixMultiply(b, Counting(1), b);
  ExpectNear(b, expected);
  EXPECT_EQ(SAssertions::messages, (std::vector<std::string>{"Bad MatrixMultiply param", "Bad MatrixMultiply param"}));
}

TEST(Matrix4DeathTest, AliasedMultiplyAssertionNamesTheSource) {
  // With no collecting handler installed, the assertion prints file, line and message and
  // execution goes on, so the child reaches its own exit(0).
  EXPECT_EXIT(
      {
        Matrix4 a = Counting(1);
        MatrixMultiply(a, a, a);
        exit(0);
      },
      testing::ExitedWithCode(0), "(^|/)Matrix4\\.cpp\\([0-9]+\\): assertion: Bad MatrixMultiply param\n");
}

TEST(Matrix4, RowsTransposeAndVector4Transform) {
  Matrix4 m = Matrix4::Identity();
  // SetRow writes the row's x, y and z into elements 4 to 6.
  m.SetRow(1, {4, 5, 6, 9});
  EXPECT_EQ(m.m[4], 4);
  EXPECT_EQ(m.m[6], 6);
  EXPECT_EQ(m.m[7], 0);  // the row's fourth element is left alone
  const Vector3 row = m.GetRow(1);
  EXPECT_EQ(row.y, 5);
  EXPECT_EQ(row.w, 0);
  // Row 3 of ScaleTranslate holds the translation.
  EXPECT_EQ(Matrix4::ScaleTranslate(1, 1, 1, 5, 6, 7).GetRow(3).z, 7);

  Matrix4 t = Counting(0);
  // Transpose swaps element i*4+j with j*4+i: Counting(0)'s 4 moves to index 1 and its 11 to index
  // 14, while the diagonal's 15 stays.
  t.Transpose();
  EXPECT_EQ(t.m[1], 4);
  EXPECT_EQ(t.m[4], 1);
  EXPECT_EQ(t.m[14], 11);
  EXPECT_EQ(t.m[15], 15);

  // The row vector (1, 0, 0, 1) adds rows 0 and 3, so x is 0 + 12 and w is 3 + 15.
  const Vector4 v = TransformVector4({1, 0, 0, 1}, Counting(0));
  EXPECT_EQ(v.x, 0 + 12);
  EXPECT_EQ(v.w, 3 + 15);
}

TEST(Matrix4, ScaleMatrices) {
  const Matrix4 s = Matrix4::Scale(3);
  EXPECT_EQ(s.m[0], 3);
  EXPECT_EQ(s.m[5], 3);
  EXPECT_EQ(s.m[10], 3);
  EXPECT_EQ(s.m[15], 1);
  EXPECT_EQ(s.m[1], 0);
  const Matrix4 st = Matrix4::ScaleTranslate(1, 2, 3, 4, 5, 6);
  EXPECT_EQ(st.m[10], 3);
  EXPECT_EQ(st.m[12], 4);
  EXPECT_EQ(st.m[14], 6);
  // Identity returns a reference to one shared matrix.
  EXPECT_EQ(&Matrix4::Identity(), &Matrix4::Identity());
}
