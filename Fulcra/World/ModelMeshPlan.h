#pragma once

// How the chunks of a model file become meshes, apart from the materials that build them:
// chunks of one material and primitive type join while their bones together stay below what
// one draw of the material may use, and each vertex's bone slots are turned from the chunk's
// bones into the mesh's.

#include <cstdint>
#include <vector>

#include "Fulcra/Core/CStr.h"
#include "Fulcra/Render/ModelVertex.h"

// One chunk of a model file: vertices of one material and primitive type whose bone slots
// address the chunk's first bones.
struct SModelChunk {
  CStr m_szMaterial;
  std::vector<uint32_t> m_anBones;  // node indices in file order
  uint8_t m_nPrimitiveType = 2;     // 0 strip, 1 fan, 2 list
  std::vector<SModelVertex> m_aVertices;
};

// What a chunk's material tells the merging.
struct SChunkMaterial {
  const void* m_pIdentity;  // chunks join only when theirs is the same
  uint32_t m_nBoneLimit;    // the most bones one draw may use
};

// The chunks that become one mesh, in chunk order (the first heads it), and its bones.
struct SMeshPlan {
  std::vector<uint32_t> m_anChunks;
  std::vector<uint32_t> m_anBones;  // ascending, no repeats
  uint32_t m_nVertexCount = 0;
};

// One material per chunk. A mesh with more bones than the bone-matrix table holds is fatal,
// naming the model.
std::vector<SMeshPlan> PlanMeshes(const std::vector<SModelChunk>& chunks, const std::vector<SChunkMaterial>& materials,
                                  const char* name);

// Each slot becomes the position of the chunk's bone at that slot in the mesh's bones; 255
// when the chunk has no bone there.
void RemapBoneSlots(SModelChunk& chunk, const std::vector<uint32_t>& meshBones);
