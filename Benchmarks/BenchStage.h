#pragma once

// What benchmarks drawing the game's nodes stand on, inside the started engine: a texture
// manager, the framework's resource loaders (the global manager) with the resources of the
// content's "Bench.xml" made, and a current camera where the menu puts it.

#include "BenchEngine.h"
#include "Framework/Resources/ResourceTypes/ksResourceTypes.h"
#include "Framework/Resources/ksJpegDecoder.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Resources/ksResourcesXMLLoader.h"
#include "Fulcra/World/CViewCamera.h"

struct SBenchStage {
  SBenchStage() {
    Kestrom::RegisterResourceLoaders(&m_Resources, &m_Decoder, nullptr);
    Kestrom::CResourceManager::SetGlobal(&m_Resources);
    Kestrom::CResourcesXMLLoader(&m_Resources).LoadList("Bench.xml");
    m_Camera.LookAt({0, 0, 2.405f, 0}, {0, 0, 0, 0}, {0, 1, 0, 0});
    m_Camera.SetProjection(PROJECTION_STANDARD, 0.7853982f, 1.0f);
    SetCurrentCamera(&m_Camera);
  }
  ~SBenchStage() {
    SetCurrentCamera(nullptr);
    Kestrom::CResourceManager::SetGlobal(nullptr);
  }
  SBenchStage(const SBenchStage&) = delete;
  SBenchStage& operator=(const SBenchStage&) = delete;

  CBenchTextures m_Textures;
  CJpegDecoder m_Decoder;
  Kestrom::CResourceManager m_Resources;
  CViewCamera m_Camera{0.01f, 1000.0f};
};
