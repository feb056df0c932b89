// Any bytes read as a scene file, and as a scene's cached form, give a scene or a fatal error,
// never a read outside the file or an allocation the file can't back. No device: every
// material is the "Default" one, of a kind that stores position, colour and texture
// coordinates as the projected-texture class does, and reads cached geometry as it does: a
// vertex count and the vertices.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Fulcra/Core/CAssetCache.h"
#include "Fulcra/Render/CShaderManager.h"
#include "Fulcra/Render/ModelVertex.h"
#include "Fulcra/World/CScene.h"
#include "Tests/Fuzz/LooseInput.h"
#include "Tests/Fuzz/RefuseFatal.h"

namespace {

const char kMaterial[] = "MAT\r\n1.0\r\n\"\"\r\nFuzzMaterial\r\n";

struct SFuzzVertex {
  float m_afPosition[3];
  uint32_t m_nColor;
  float m_fU;
  float m_fV;
};

class CFuzzMaterial : public CShader {
 public:
  explicit CFuzzMaterial(const char* name) : CShader(name, 0, sizeof(SFuzzVertex)) {}

  void SetGeometryData(SShaderGeometry* geometry, const SModelVertex& vertex) override {
    const SFuzzVertex stored = {
        {vertex.m_Position.x, vertex.m_Position.y, vertex.m_Position.z}, vertex.m_nColor, vertex.m_fU, vertex.m_fV};
    memcpy(NextVertex(geometry), &stored, sizeof(stored));
  }
  SShaderGeometry* ReadGeometry() override {
    CAssetCache& cache = *CAssetCache::Get();
    const uint32_t count = cache.ReadU32();
    const std::vector<uint8_t> vertices = cache.ReadByteArray(uint64_t{count} * sizeof(SFuzzVertex));
    SShaderGeometry* geometry = CreateGeometry(count, 2);
    if (!vertices.empty()) memcpy(geometry->m_pVertices, vertices.data(), vertices.size());
    FinishGeometry(geometry);
    return geometry;
  }
  uint32_t GetMaxBonesPerBatch() const override { return 4; }
  void Render() override {}
  void DrawGeometry(SShaderGeometry*) override {}
};

CAssetCache& Setup() {
  static CAssetCache cache;
  static CShaderManager shaders;
  static bool registered = [] {
    CAssetCache::SetGlobal(&cache);
    return shaders.RegisterShaderType(
        "FuzzMaterial", [](const char* name, CParser*, float) -> CShader* { return new CFuzzMaterial(name); });
  }();
  (void)registered;
  return cache;
}

void LoadScene() {
  CScene* scene = nullptr;
  CScene::Load("Fuzz.bsc", scene);
  delete scene;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteLooseInput("PannatoSceneFuzz", "Default.mat", reinterpret_cast<const uint8_t*>(kMaterial),
                  sizeof(kMaterial) - 1);
  WriteLooseInput("PannatoSceneFuzz", "Fuzz.bsc", data, size);
  WriteLooseInput("PannatoSceneFuzz", "CACHE___/Fuzz_bsc.che", data, size);
  CAssetCache& cache = Setup();
  cache.SetDisabled(true);
  RefuseFatal(LoadScene);
  cache.SetDisabled(false);
  RefuseFatal(LoadScene);
  return 0;
}
