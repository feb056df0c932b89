/*
 * Reads a model's cached form in the stream's order: box maximum and minimum, the node count and
 * nodes, then the mesh count and each mesh's bones, material name and geometry, the last handed to
 * the caller's reader. Node parents arrive as indices and become pointers only after every node is
 * read, into the model's own node vector. Counts go to the content budget, and broken references
 * are fatal.
 */
#include "Fulcra/World/ModelCache.h"

#include <cstdint>

#include "Fulcra/Core/CAssetCache.h"
#include "Fulcra/Core/ContentBudget.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Render/RenderMatrices.h"

namespace {

const uint32_t kMaterialRoom = 512;
const uint32_t kBoneBlock = 8;  // bones the fixed block holds

// A count the entry can't back ends at its end.
void ReadNodes(CAssetCache& cache, const char* name, std::vector<SModelNode>& nodes) {
  CContentTally records(name, EContentMeasure::ModelNodes);
  // Both the node count and each node's sphere count are added to the one tally of the model's
  // nodes measure.
  const uint32_t count = records.Add(cache.ReadU32());
  nodes.reserve(count);
  std::vector<int32_t> parents;
  parents.reserve(count);
  for (uint32_t index = 0; index < count; ++index) {
    SModelNode& node = nodes.emplace_back();
    node.m_szName = cache.ReadStringAlloc().get();
    node.m_Pivot = cache.ReadVector3();
    const int32_t parent = static_cast<int32_t>(cache.ReadU32());
    // A negative parent marks a root, so node 0 must have one, while node 3 may name nodes 0 to 2;
    // the 64-bit comparison keeps large indices from wrapping.
    if (parent >= static_cast<int64_t>(index))
      FATAL("\"%s\": node %u has a parent %d that isn't before it", name, index, parent);
    parents.push_back(parent);
    // Only the low byte of the word is the sphere count, so a node has at most 255 spheres.
    node.m_aSpheres.resize(records.Add(cache.ReadU32() & 0xFF));
    for (SModelSphere& sphere : node.m_aSpheres) {
      sphere.m_Centre = cache.ReadVector3();
      sphere.m_fRadius = cache.ReadF32();
    }
  }
  // Pointers are taken only here, after the vector has stopped growing, so none of them is moved
  // afterwards.
  for (uint32_t index = 0; index < count; ++index) {
    if (parents[index] >= 0) nodes[index].m_pParent = &nodes[parents[index]];
  }
}

void ReadBones(CAssetCache& cache, const char* name, uint32_t nodeCount, SModelMesh& mesh) {
  const uint32_t count = cache.ReadU32();
  if (count > kMatrixSlotCount)
    FATAL("\"%s\": a mesh of %u bones is more than the %d bone matrices", name, count, kMatrixSlotCount);
  // At least eight words are always read: 3 bones read 8 words and keep 3, while 12 bones read 12.
  const uint32_t stored = count > kBoneBlock ? count : kBoneBlock;
  for (uint32_t slot = 0; slot < stored; ++slot) {
    const uint32_t bone = cache.ReadU32();
    // Words past the count only keep the stream in step and are not checked.
    if (slot >= count) continue;
    if (bone >= nodeCount) FATAL("\"%s\": bone %u is no node of the %u", name, bone, nodeCount);
    mesh.m_anBones.push_back(bone);
  }
}

}  // namespace

SCachedModel ReadCachedModel(CAssetCache& cache, const char* name, const CachedGeometryReader& readGeometry) {
  SCachedModel model;
  model.m_BoxMax = cache.ReadVector3();
  model.m_BoxMin = cache.ReadVector3();
  ReadNodes(cache, name, model.m_aNodes);
  const uint32_t meshCount = cache.ReadU32();
  CheckContentBudget(name, EContentMeasure::ModelMeshes, meshCount);
  model.m_aMeshes.reserve(meshCount);
  for (uint32_t index = 0; index < meshCount; ++index) {
    SModelMesh mesh;
    // Bones are checked against the nodes already read, so the nodes must come first.
    ReadBones(cache, name, static_cast<uint32_t>(model.m_aNodes.size()), mesh);
    char material[kMaterialRoom];
    cache.ReadString(material, sizeof(material));
    // The reader is called after the bones are set, with the material name read just before it.
    readGeometry(mesh, material);
    model.m_aMeshes.push_back(std::move(mesh));
  }
  return model;
}
