// Any bytes read as an effect file, as the effect resource reads one, give effects that run
// and fill their vertices, or nothing: never a read or write outside what was allocated. The
// text is parsed as the framework's XML loader parses it (the engine's ParseXmlText), every
// description is created (twice: the second a restart), updated and filled without a
// device, then everything is destroyed. Textures the effects name are made beforehand, as
// the effect resource's preload would have made them, and every effect is handed a spline
// and a normal spline, which those that ask for them follow.
#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Fulcra/Core/Error.h"
#include "Fulcra/Core/XmlText.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Fulcra/World/CDefaultRender.h"
#include "Fulcra/World/CEffectDesc.h"
#include "Tests/Fuzz/RefuseFatal.h"
#include "Fulcra/World/CEffectGroup.h"
#include "Fulcra/World/CEffectInstance.h"
#include "Fulcra/World/CEffectManager.h"
#include "Fulcra/World/CSpline.h"
#include "Fulcra/World/CViewCamera.h"
#include "Fulcra/World/EffectLibrary.h"
#include "Fulcra/World/SParticleData.h"
#include "Tests/Fuzz/LooseInput.h"

namespace {

// A path file of one open path through the points.
std::vector<uint8_t> PathFile(const std::vector<Vector4>& points) {
  std::vector<uint8_t> bytes = {'P', 'a', 't', 'h', 0};
  const auto append = [&bytes](const void* value) {
    bytes.insert(bytes.end(), static_cast<const uint8_t*>(value), static_cast<const uint8_t*>(value) + 4);
  };
  const uint32_t header[] = {CSpline::kVersion, 1, 0,
                             static_cast<uint32_t>(points.size())};  // version, paths, open, points
  for (const uint32_t& word : header) append(&word);
  const uint32_t unused = 0;
  for (const Vector4& point : points) {
    for (const float* axis : {&point.x, &point.y, &point.z}) append(axis);
    append(&unused);
  }
  return bytes;
}

void LoadPath(CSpline& spline, const char* name, const std::vector<Vector4>& points) {
  const std::vector<uint8_t> bytes = PathFile(points);
  WriteLooseInput("PannatoEffectXmlFuzz", name, bytes.data(), bytes.size());
  spline.Load(name);
}

// What stays for the whole run: a camera to face particles to, the texture manager, the
// splines handed down, and assertions kept quiet (they report and go on).
void SetUpOnce() {
  static bool done = [] {
    ErrorHandler = [](const char*, int, const char*) {};
    static CViewCamera camera(1, 100);
    camera.LookAt({0, -10, 0, 0}, {0, 0, 0, 0}, {0, 0, 1, 0});
    SetCurrentCamera(&camera);
    g_pTextureManager = new CTextureManager("");
    CEffectManager::SetParticleTextureDirectory("Effects\\Textures\\");
    static CSpline spline, normal;
    LoadPath(spline, "Path.spl", {{0, 0, 0, 0}, {1, 2, 3, 0}, {0, 0, 6, 0}});
    LoadPath(normal, "Normal.spl", {{1, 0, 0, 0}, {1, 0, 3, 0}, {1, 0, 6, 0}});
    CEffectManager::SetEmitterSplines(&spline, &normal);
    return true;
  }();
  (void)done;
}

TextureRecord* MakeNamedTexture(const CEffectDesc& desc) {
  const char* name = nullptr;
  if (!CEffectParams::GetText(desc, "StandardMaterial", "Texture", name)) return nullptr;
  const std::string path = std::string(CEffectManager::GetParticleTextureDirectory()) + name;
  const uint32_t texel = 0xFFFFFFFF;
  return g_pTextureManager->CreateFromPixels(path.c_str(), 1, 1, reinterpret_cast<const uint8_t*>(&texel), true);
}

std::vector<std::unique_ptr<CEffectDesc>> ReadEffects(const uint8_t* data, size_t size) {
  std::vector<std::unique_ptr<CEffectDesc>> descs;
  TiXmlDocument document;
  if (ParseXmlText(document, data, size, "effects") != EXmlParse::Parsed) return descs;
  // Past an effect's bounds the file is refused: what was read before is freed all the same,
  // and assertions go back to being quiet.
  const ErrorHandlerFunction quiet = ErrorHandler;
  RefuseFatal([&document] { LoadEffectLibrary(document, "effects"); });
  ErrorHandler = quiet;
  for (uint32_t i = 0; i < GetEffectLibraryCount(); ++i) descs.emplace_back(GetEffectLibraryEntry(i)->m_pDesc);
  ClearEffectLibraryEntries();
  return descs;
}

void Run(CEffectManager& manager, const std::vector<std::unique_ptr<CEffectDesc>>& descs) {
  std::vector<CEffectGroup> groups;
  for (const std::unique_ptr<CEffectDesc>& desc : descs) {
    manager.CreateEffect(*desc);
    groups.emplace_back(desc->m_nId);
    for (uint32_t i = 0; i < manager.GetElementCount(desc->m_nId); ++i)
      groups.back().m_aElements.push_back(manager.GetElement(desc->m_nId, i));
    groups.back().SetPosition({1, 2, 3, 0});
    groups.back().Play();
  }
  for (int step = 0; step < 4; ++step) {
    manager.UpdateAll(step == 2 ? 0.0f : 0.05f * float(step + 1));
    for (const std::unique_ptr<CEffectDesc>& desc : descs) {
      if (CEffectInstance* instance = manager.FindInstance(desc->m_nId)) instance->m_pRenderer->FillVertices();
    }
    if (step == 1) {
      for (const std::unique_ptr<CEffectDesc>& desc : descs) manager.CreateEffect(*desc);
    }
  }
  for (CEffectGroup& group : groups) group.Kill();
  manager.UpdateAll(0.1f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetUpOnce();
  CreateParticleData();
  CreateEffectLibrary();
  {
    const std::vector<std::unique_ptr<CEffectDesc>> descs = ReadEffects(data, size);
    std::vector<TextureRecord*> textures;
    for (const std::unique_ptr<CEffectDesc>& desc : descs) {
      if (TextureRecord* texture = MakeNamedTexture(*desc)) textures.push_back(texture);
    }
    {
      CEffectManager manager;
      Run(manager, descs);
    }
    for (TextureRecord* texture : textures) g_pTextureManager->Release(texture);
  }
  DestroyEffectLibrary();
  DestroyParticleData();
  return 0;
}
