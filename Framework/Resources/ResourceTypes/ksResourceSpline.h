#pragma once

#include "Framework/Resources/ResourceTypes/ksResFileLoader.h"
#include "Framework/Resources/ResourceTypes/ksResourceClearable.h"
#include "Fulcra/World/CSpline.h"

namespace Kestrom {

inline constexpr char kSplineTypeName[] = "Spline";

// The paths of a ".spl" file ("Spline").
using CResourceSpline = CResourceClearable<CSpline, kSplineTypeName>;

// Makes "Spline" resources of ".spl" files in "Splines\".
class CResSplineLoader : public CResFileLoader<CResourceSpline> {
 public:
  CResSplineLoader() : CResFileLoader(kSplineTypeName, "Splines\\", ".spl") {}
};

}  // namespace Kestrom
