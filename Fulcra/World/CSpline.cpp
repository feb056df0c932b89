/*
 * Reads a versioned spline file through the VFS reader into a list of paths, each turned into a
 * curve over t 0..1 through its points. Load checks that the file opened and that the version
 * matches before it clears anything, then reads the path count and fills each path in file order,
 * since the reader is sequential. Evaluation goes through CurrentCurve, which always picks the
 * first path's curve or a shared empty one.
 */
#include "Fulcra/World/CSpline.h"

#include "Fulcra/Core/CVFSReader.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Math/Scalar.h"

namespace {

// The file opens with a name of this many bytes, read only to get past it.
const uint32_t kNameSize = 50;
// The fewest bytes a path and a point take in the file: a path's closed flag and point
// count; a point's x, y, z and an unused word.
const uint32_t kPathHeaderSize = 8;
const uint32_t kPointSize = 16;

float Distance(const Vector4& a, const Vector4& b) {
  const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  return Sqrt(dx * dx + dy * dy + dz * dz);
}

// ReadCount takes the point size so a count larger than the file can hold is caught before any
// reading. A closed path gets its first point appended, so both the curve and the length come back
// to the start: a closed unit square of 4 points becomes 5 points, length 4, and the curve's 4
// segments each take a quarter of t.
void ReadPath(CVFSReader& in, uint32_t index, SSplinePath& path) {
  path.closed = in.ReadU32() != 0;
  const uint32_t count = in.ReadCount(kPointSize, "spline point");
  if (count == 0) FATAL("%s: SPline[%d] contains zero points", in.GetPath(), static_cast<int>(index));
  // The reserve leaves room for the closing point so the push after the loop does not reallocate.
  path.points.reserve(count + (path.closed ? 1 : 0));
  for (uint32_t i = 0; i < count; ++i) {
    Vector4 point;
    point.x = in.ReadF32();
    point.y = in.ReadF32();
    point.z = in.ReadF32();
    // The fourth word of each point is skipped.
    in.ReadU32();
    path.points.push_back(point);
  }
  if (path.closed) path.points.push_back(path.points.front());
  for (size_t i = 1; i < path.points.size(); ++i) path.length += Distance(path.points[i - 1], path.points[i]);
  path.curve.Init(static_cast<uint32_t>(path.points.size()), path.points.data(), 0, 1);
}

}  // namespace

void CSpline::Load(const char* path) {
  CVFSReader in(path, EContentKind::Model);
  if (!in.IsOpen()) FATAL("Spline file %s not found", path);
  char name[kNameSize];
  in.ReadString(name, kNameSize);
  const uint32_t version = in.ReadU32();
  if (version != kVersion) {
    FATAL("%s: Incorrect spline version, theirs %d - ours %d", path, static_cast<int>(version),
          static_cast<int>(kVersion));
  }
  // The old paths are dropped only once the header has passed both checks.
  Clear();
  m_Paths.resize(in.ReadCount(kPathHeaderSize, "spline path"));
  for (uint32_t i = 0; i < m_Paths.size(); ++i) ReadPath(in, i, m_Paths[i]);
}

void CSpline::Clear() {
  m_Paths.clear();
  m_Paths.shrink_to_fit();
}

// An empty curve evaluates to zero.
const CSplineCurve& CSpline::CurrentCurve() const {
  // One empty curve shared by every spline, so an unloaded spline still has a curve to evaluate.
  static const CSplineCurve kNoPath;
  return m_Paths.empty() ? kNoPath : m_Paths.front().curve;
}

Vector4 CSpline::GetPointLinear(float t) const { return CurrentCurve().EvaluateLinear(t); }

Vector4 CSpline::GetPoint(float t) const { return CurrentCurve().Evaluate(t); }
