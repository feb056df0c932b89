#pragma once

#include "Framework/Resources/ResourceTypes/ksResFileLoader.h"
#include "Framework/Resources/ResourceTypes/ksResourceConstructed.h"
#include "Fulcra/World/CColTree.h"

namespace Kestrom {

inline constexpr char kCollisionTypeName[] = "Collision";

// The collision tree of a ".bct" file ("Collision").
using CResourceCollision = CResourceConstructed<CColTree, kCollisionTypeName>;

// Makes "Collision" resources of ".bct" files in "Collision\".
class CResCollisionLoader : public CResFileLoader<CResourceCollision> {
 public:
  CResCollisionLoader() : CResFileLoader(kCollisionTypeName, "Collision\\", ".bct") {}
};

}  // namespace Kestrom
