/*
 * Merges chunks into meshes greedily in chunk order: each chunk not yet taken heads a plan and
 * takes every later free chunk of the same material identity, when both are lists, while the union
 * of their sorted bone sets stays below the head material's bone limit. Bone sets are computed
 * once, sorted and without repeats, which both the union and the binary search in RemapBoneSlots
 * rely on.
 */
#include "Fulcra/World/ModelMeshPlan.h"

#include <algorithm>
#include <iterator>

#include "Fulcra/Core/Error.h"
#include "Fulcra/Render/RenderMatrices.h"

namespace {

const uint8_t kNoBone = 255;
const uint8_t kTriangleList = 2;

std::vector<uint32_t> BoneSet(const SModelChunk& chunk) {
  std::vector<uint32_t> bones = chunk.m_anBones;
  std::sort(bones.begin(), bones.end());
  bones.erase(std::unique(bones.begin(), bones.end()), bones.end());
  return bones;
}

std::vector<uint32_t> Union(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  std::vector<uint32_t> united;
  // std::set_union needs sorted inputs and gives a sorted union without repeats.
  std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(united));
  return united;
}

// Strips and fans drawn one after the other would join into triangles that no chunk has, so
// only lists join.
bool CanJoin(const SModelChunk& head, const SChunkMaterial& headMaterial, const SModelChunk& other,
             const SChunkMaterial& otherMaterial) {
  // Identities are compared as pointers, and the head's type is checked too, so a strip or fan
  // head joins nothing.
  return headMaterial.m_pIdentity == otherMaterial.m_pIdentity && head.m_nPrimitiveType == kTriangleList &&
         other.m_nPrimitiveType == kTriangleList;
}

}  // namespace

std::vector<SMeshPlan> PlanMeshes(const std::vector<SModelChunk>& chunks, const std::vector<SChunkMaterial>& materials,
                                  const char* name) {
  std::vector<bool> joined(chunks.size());
  std::vector<std::vector<uint32_t>> boneSets;
  boneSets.reserve(chunks.size());
  for (const SModelChunk& chunk : chunks) boneSets.push_back(BoneSet(chunk));
  std::vector<SMeshPlan> plans;
  for (uint32_t head = 0; head < chunks.size(); ++head) {
    if (joined[head]) continue;
    // The plan starts with the head alone, its bones and its vertex count.
    SMeshPlan plan{{head}, boneSets[head], static_cast<uint32_t>(chunks[head].m_aVertices.size())};
    for (uint32_t other = head + 1; other < chunks.size(); ++other) {
      if (joined[other] || !CanJoin(chunks[head], materials[head], chunks[other], materials[other])) continue;
      std::vector<uint32_t> united = Union(plan.m_anBones, boneSets[other]);
      // The union must stay strictly below the limit: with limit 20, a plan of 12 bones and a
      // chunk adding 8 new ones makes 20 and is skipped, yet later chunks are still tried.
      if (united.size() >= materials[head].m_nBoneLimit) continue;
      joined[other] = true;
      plan.m_anChunks.push_back(other);
      plan.m_anBones = std::move(united);
      plan.m_nVertexCount += static_cast<uint32_t>(chunks[other].m_aVertices.size());
    }
    // A head alone is never held to the material's limit; only the bone-matrix table size is fatal
    // here.
    if (plan.m_anBones.size() > kMatrixSlotCount) {
      FATAL("\"%s\": a mesh of %zu bones is more than the %d bone matrices", name, plan.m_anBones.size(),
            kMatrixSlotCount);
    }
    plans.push_back(std::move(plan));
  }
  return plans;
}

void RemapBoneSlots(SModelChunk& chunk, const std::vector<uint32_t>& meshBones) {
  uint8_t slots[256];
  // 256 entries cover every value a uint8_t slot can hold, so any vertex slot indexes inside the
  // table.
  for (uint32_t slot = 0; slot < 256; ++slot) {
    slots[slot] = kNoBone;
    if (slot >= chunk.m_anBones.size()) continue;
    const auto found = std::lower_bound(meshBones.begin(), meshBones.end(), chunk.m_anBones[slot]);
    // A bone missing from the mesh's bones leaves 255; e.g. chunk bones {7,3} against mesh bones
    // {1,3,7} map slot 0 to 2 and slot 1 to 1.
    if (found != meshBones.end() && *found == chunk.m_anBones[slot])
      slots[slot] = static_cast<uint8_t>(found - meshBones.begin());
  }
  for (SModelVertex& vertex : chunk.m_aVertices) {
    for (uint8_t& bone : vertex.m_anBones) bone = slots[bone];
  }
}
