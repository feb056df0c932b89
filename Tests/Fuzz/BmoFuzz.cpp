// Any bytes read as a model file give its nodes and chunks, merged into meshes and their bone
// slots remapped, or a fatal error: never a read outside the file or an allocation the file
// can't back. No device: chunks of one material name share one material of four bones a draw.
// The same bytes are then read as the model's cached form.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Fulcra/Core/CAssetCache.h"
#include "Fulcra/World/CModel.h"
#include "Fulcra/World/ModelCache.h"
#include "Fulcra/World/ModelMeshPlan.h"
#include "Tests/Fuzz/LooseInput.h"
#include "Tests/Fuzz/RefuseFatal.h"

namespace {

const uint32_t kBoneLimit = 4;

void ReadModelFile() {
  SModelFile file = CModel::ReadFile("Fuzz.bmo");
  std::vector<SChunkMaterial> materials;
  for (const SModelChunk& chunk : file.m_aChunks) {
    const SModelChunk* first = &chunk;
    for (const SModelChunk& earlier : file.m_aChunks) {
      if (strcmp(earlier.m_szMaterial.GetText(), chunk.m_szMaterial.GetText()) == 0) {
        first = &earlier;
        break;
      }
    }
    materials.push_back({first, kBoneLimit});
  }
  for (const SMeshPlan& plan : PlanMeshes(file.m_aChunks, materials, "Fuzz.bmo")) {
    for (uint32_t chunk : plan.m_anChunks) RemapBoneSlots(file.m_aChunks[chunk], plan.m_anBones);
  }
}

void ReadCachedForm() {
  static CAssetCache cache;
  CAssetCache::SetGlobal(&cache);
  CAssetCacheEntry entry("Fuzz.bmo");
  if (entry.HasEntry()) ReadCachedModel(cache, "Fuzz.bmo", [](SModelMesh&, const char*) {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteLooseInput("PannatoModelFuzz", "Fuzz.bmo", data, size);
  WriteLooseInput("PannatoModelFuzz", "CACHE___/Fuzz_bmo.che", data, size);
  RefuseFatal(ReadModelFile);
  RefuseFatal(ReadCachedForm);
  return 0;
}
