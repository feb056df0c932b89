#pragma once

// Every resource kind registered in a resource manager of its own, as the asset module
// registers them, over a texture manager, shader manager and model library without a
// device, the engine's sound manager and an audio system that reads through the file system
// and mixes into memory. The resources go before the engine services they hold parts of.

#include <gtest/gtest.h>

#include <memory>

#include "Framework/Resources/ResourceTypes/ksResourceTypes.h"
#include "Framework/Resources/ksJpegDecoder.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Fulcra/Render/CCompiledFxLibrary.h"
#include "Fulcra/Render/CShaderManager.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Fulcra/Sound/CSoundManager.h"
#include "Fulcra/Sound/IAudioSystem.h"
#include "Fulcra/World/CModelLibrary.h"
#include "Support/AudioTestKit.h"
#include "Support/ResourceElements.h"

namespace TestSupport {

class CFrameworkResources {
 public:
  CFrameworkResources() {
    g_pTextureManager = &m_Textures;
    if (!CCompiledFxLibrary::Get()) m_pEffects = std::make_unique<CCompiledFxLibrary>();
    m_pShaders = std::make_unique<CShaderManager>();
    m_pModels = std::make_unique<CModelLibrary>();
    CSoundManager::Create();
    AudioFileCallbacks callbacks;
    SetVfsAudioCallbacks(&callbacks);
    CreateAudioSystem(&m_pAudio, m_Device.Get(), callbacks);
    m_pManager = std::make_unique<Kestrom::CResourceManager>();
    Kestrom::RegisterResourceLoaders(m_pManager.get(), &m_Decoder, m_pAudio);
  }
  ~CFrameworkResources() {
    m_pManager.reset();
    DestroyAudioSystem(m_pAudio);
    m_pModels.reset();
    m_pShaders.reset();
    m_pEffects.reset();
    g_pTextureManager = nullptr;
  }
  CFrameworkResources(const CFrameworkResources&) = delete;
  CFrameworkResources& operator=(const CFrameworkResources&) = delete;

  Kestrom::CResourceManager& Manager() { return *m_pManager; }
  // Deletes every resource and loader now, as the asset module's Stop does first.
  void DeleteManager() { m_pManager.reset(); }
  CTextureManager& Textures() { return m_Textures; }
  CShaderManager& Shaders() { return *m_pShaders; }
  CModelLibrary& Models() { return *m_pModels; }
  IAudioSystem* Audio() { return m_pAudio; }

  // See CreateListedResource and LoadResourceList.
  Kestrom::CResourceBase* Create(const char* xml, const char* basePath = "") {
    return CreateListedResource(*m_pManager, xml, basePath);
  }
  template <typename T>
  T* Create(const char* xml, const char* basePath = "") {
    return static_cast<T*>(Create(xml, basePath));
  }
  void LoadList(const char* file) { LoadResourceList(*m_pManager, file); }

 private:
  CTextureManager m_Textures{""};
  std::unique_ptr<CCompiledFxLibrary> m_pEffects;  // none while the engine's own serves
  std::unique_ptr<CShaderManager> m_pShaders;
  std::unique_ptr<CModelLibrary> m_pModels;
  CJpegDecoder m_Decoder;
  MemoryAudioDevice m_Device;
  IAudioSystem* m_pAudio = nullptr;
  std::unique_ptr<Kestrom::CResourceManager> m_pManager;
};

}  // namespace TestSupport
