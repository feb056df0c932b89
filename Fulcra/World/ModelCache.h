#pragma once

// The cached form of a model, read from the open asset-cache entry: the box (maximum, then
// minimum), the nodes with their parents as indices, and the meshes as bones, material name
// and the geometry the material reads. A mesh's bone indices fill a block of 32 bytes for up
// to eight bones, four bytes a bone above that.

#include <functional>
#include <vector>

#include "Fulcra/Math/Vector4.h"
#include "Fulcra/World/CModel.h"

class CAssetCache;

struct SCachedModel {
  Vector4 m_BoxMin;
  Vector4 m_BoxMax;
  std::vector<SModelNode> m_aNodes;  // parents point into this array: move it, never copy it
  std::vector<SModelMesh> m_aMeshes;
};

// Gives the mesh its material and geometry, read from the cache entry.
using CachedGeometryReader = std::function<void(SModelMesh& mesh, const char* material)>;

// A parent that isn't an earlier node, a bone that is no node and a mesh of more bones than
// the bone-matrix table holds are fatal, naming the model.
SCachedModel ReadCachedModel(CAssetCache& cache, const char* name, const CachedGeometryReader& readGeometry);
