#pragma once

// A set of 3D paths read from a ".spl" file (the "Spline" resources): particles follow the
// current path over their lives, evaluated at t 0..1. No operation chooses another path,
// so the current path is the first.

#include <cstdint>
#include <vector>

#include "Fulcra/Math/Vector4.h"
#include "Fulcra/World/CSplineCurve.h"

struct SSplinePath {
  CSplineCurve curve;  // through the points over t 0..1
  bool closed = false;
  float length = 0;             // of the straight segments between the points
  std::vector<Vector4> points;  // as read (w 0); a closed path ends with its first point again
};

class CSpline {
 public:
  static const uint32_t kVersion = 102;

  // Replaces what the spline held. A missing file, another version, a path without points
  // and counts the file can't hold are fatal.
  void Load(const char* path);
  void Clear();

  // The current path at t, linearly or smoothly; zero when there is no path.
  Vector4 GetPointLinear(float t) const;
  Vector4 GetPoint(float t) const;

  uint32_t GetPathCount() const { return static_cast<uint32_t>(m_Paths.size()); }
  const SSplinePath& GetPath(uint32_t index) const { return m_Paths[index]; }

 private:
  const CSplineCurve& CurrentCurve() const;

  std::vector<SSplinePath> m_Paths;
};
