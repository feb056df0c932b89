/*
 * Writes spline files with the content builder's writer, mounts them in a virtual folder either
 * loose or packed, and checks what CSpline::Load builds. Each path must come back with its closed
 * flag, a length summed over its segments, its points, and a curve over those points. The spline's
 * point queries evaluate the first path. Damaged files must end the process with exit code 1 and a
 * message naming the file.
 */
#include "Fulcra/World/CSpline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/PatchedBytes.h"
#include "Support/VectorNear.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/SplineWriter.h"

namespace {

const char* const kPath = "Splines/Test.spl";

Vector4 V(float x, float y, float z) { return {x, y, z, 0}; }

// Closed, with four unit sides: it reads back as five points and a length of 4.
SSplineFilePath UnitSquare() { return {true, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}}; }

// Open, with a 5-long segment in the xy plane and then a 12-long one up z, a length of 17.
SSplineFilePath OpenPath() { return {false, {{0, 0, 0}, {3, 4, 0}, {3, 4, 12}}}; }

SSplineFile TwoPaths() {
  SSplineFile file;
  file.name = "Square";
  file.paths = {UnitSquare(), OpenPath()};
  return file;
}

class CSplineTest : public testing::Test {
 protected:
  // Each call puts new bytes under the same name before loading, which the replacing test relies
  // on.
  void Load(CSpline& spline, const std::vector<uint8_t>& bytes, bool packed = false) {
    m_Folder.AddAndMount(kPath, bytes, packed);
    spline.Load(kPath);
  }

  CVfsFolder m_Folder;
};

// A closed path stores its first point again at the end; the modulo wraps that last index back to
// written point 0.
void ExpectPath(const SSplinePath& path, const SSplineFilePath& written, float length) {
  EXPECT_EQ(path.closed, written.closed);
  EXPECT_FLOAT_EQ(path.length, length);
  const size_t stored = written.points.size() + (written.closed ? 1 : 0);
  ASSERT_EQ(path.points.size(), stored);
  for (size_t i = 0; i < stored; ++i) {
    const auto& point = written.points[i % written.points.size()];
    ExpectVectorNear(path.points[i], V(point[0], point[1], point[2]));
  }
  EXPECT_EQ(path.curve.GetPointCount(), stored);
}

using CSplineDeathTest = CSplineTest;

}  // namespace

// A closed path of N points stores N + 1, its length counting the closing segment; the first
// path is the one evaluated.
TEST_F(CSplineTest, PathsReadBackFromLooseAndPackedFiles) {
  for (bool packed : {false, true}) {
    SCOPED_TRACE(packed ? "packed" : "loose");
    CSpline spline;
    Load(spline, WriteSPL(TwoPaths()), packed);
    ASSERT_EQ(spline.GetPathCount(), 2u);
    ExpectPath(spline.GetPath(0), UnitSquare(), 4);
    ExpectPath(spline.GetPath(1), OpenPath(), 5 + 12);
    ExpectVectorNear(spline.GetPoint(0), V(0, 0, 0));
    // The square's five stored points split t into quarters: 0.125 is halfway along the first
    // side, 0.5 the third point, and 1 the repeated start.
    ExpectVectorNear(spline.GetPointLinear(0.125f), V(0.5f, 0, 0));
    ExpectVectorNear(spline.GetPoint(0.5f), V(1, 1, 0));
    ExpectVectorNear(spline.GetPoint(1), V(0, 0, 0));
  }
}

TEST_F(CSplineTest, LongNamesAreReadToTheirEnd) {
  SSplineFile file = TwoPaths();
  // Two paths still being read after a 60-character name shows the loader found the name's real
  // end.
  file.name = std::string(60, 'n');
  CSpline spline;
  Load(spline, WriteSPL(file));
  EXPECT_EQ(spline.GetPathCount(), 2u);
  ExpectPath(spline.GetPath(1), OpenPath(), 17);
}

TEST_F(CSplineTest, LoadingReplacesThePathsAndClearEmptiesThem) {
  CSpline spline;
  Load(spline, WriteSPL(TwoPaths()));
  SSplineFile single;
  single.paths = {OpenPath()};
  Load(spline, WriteSPL(single));
  ASSERT_EQ(spline.GetPathCount(), 1u);
  ExpectPath(spline.GetPath(0), OpenPath(), 17);
  spline.Clear();
  EXPECT_EQ(spline.GetPathCount(), 0u);
  ExpectVectorNear(spline.GetPoint(0.5f), V(0, 0, 0));
  ExpectVectorNear(spline.GetPointLinear(0.5f), V(0, 0, 0));
}

TEST_F(CSplineDeathTest, BadFilesAreFatal) {
  SSplineFile oldVersion = TwoPaths();
  oldVersion.version = 101;
  SSplineFile emptySecond = TwoPaths();
  emptySecond.paths[1].points.clear();
  const std::vector<uint8_t> good = WriteSPL(TwoPaths());
  // After the name come its terminating zero and the four-byte version, then the path count; the
  // first path's point count starts 8 bytes after the path count.
  const size_t pathCountAt = TwoPaths().name.size() + 1 + 4;
  const size_t pointCountAt = pathCountAt + 4 + 4;
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* message;
  } kCases[] = {
      {"old version", WriteSPL(oldVersion),
       "CSpline.cpp\\([0-9]+\\): Splines/Test\\.spl: Incorrect spline version, theirs 101 - ours 102"},
      {"path without points", WriteSPL(emptySecond),
       "CSpline.cpp\\([0-9]+\\): Splines/Test\\.spl: SPline\\[1\\] contains zero points"},
      {"paths past the end", PatchedU32(good, pathCountAt, 100000),
       "Splines/Test.spl: 100000 spline path records can't fit"},
      {"points past the end", PatchedU32(good, pointCountAt, 0x40000000),
       "Splines/Test.spl: 1073741824 spline point records can't fit"},
      {"cut in the points", std::vector<uint8_t>(good.begin(), good.end() - 3),
       "Splines/Test.spl: 3 spline point records can't fit the 45 bytes left"},
      {"cut in the version", std::vector<uint8_t>(good.begin(), good.begin() + pathCountAt - 2), "End of file passed!"},
  };
  for (const auto& c : kCases) {
    CSpline spline;
    EXPECT_EXIT(Load(spline, c.bytes), testing::ExitedWithCode(1), c.message) << c.what;
  }
  // A name that was never added must fail the same way.
  m_Folder.Mount(false);
  CSpline spline;
  EXPECT_EXIT(spline.Load("Splines/Missing.spl"), testing::ExitedWithCode(1),
              "Spline file Splines/Missing.spl not found");
}
