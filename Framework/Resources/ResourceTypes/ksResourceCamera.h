#pragma once

#include "Framework/Resources/ResourceTypes/ksResFileLoader.h"
#include "Framework/Resources/ResourceTypes/ksResourceClearable.h"
#include "Fulcra/World/CCameraSpline.h"

namespace Kestrom {

inline constexpr char kCameraTypeName[] = "Camera";

// The camera animations of a ".cam" file ("Camera").
using CResourceCamera = CResourceClearable<CCameraSpline, kCameraTypeName>;

// Makes "Camera" resources of ".cam" files in "Cameras\".
class CResCameraLoader : public CResFileLoader<CResourceCamera> {
 public:
  CResCameraLoader() : CResFileLoader(kCameraTypeName, "Cameras\\", ".cam") {}
};

}  // namespace Kestrom
