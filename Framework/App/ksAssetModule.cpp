/*
 * Builds and tears down the content services behind the asset module. OnStart creates the engine
 * managers, the JPEG decoder and the audio system, then a resource manager that is made global,
 * given its loaders and filled from the system resource list. OnStop undoes this in reverse: the
 * global pointer is cleared, the resources and decoder go, the engine services are deleted, and
 * the audio system is destroyed last. The constructor and destructor set and clear g_pAssetModule.
 */
#include "Framework/App/ksAssetModule.h"

#include "Framework/Resources/ResourceTypes/ksResourceTypes.h"
#include "Framework/Resources/ksJpegDecoder.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Resources/ksResourcesXMLLoader.h"
#include "Fulcra/Render/CShaderManager.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Fulcra/Sound/AudioFileCallbacks.h"
#include "Fulcra/Sound/CSoundManager.h"
#include "Fulcra/Sound/IAudioSystem.h"
#include "Fulcra/Sound/dsutil.h"
#include "Fulcra/World/CModelLibrary.h"

namespace Kestrom {

namespace {

void CreateEngineServices() {
  g_pTextureManager = new CTextureManager("");
  (new CShaderManager)->RegisterShaderTypes();
  new CModelLibrary;
  CSoundManager::Create()->SetMusicVolume(1.0f);
  g_fSampleMasterVolume = 1.0f;
}

// In the reverse order of their making. The "Sound" resources may have taken the sound
// manager with them already.
void DeleteEngineServices() {
  if (g_pSoundManager) CSoundManager::Destroy(g_pSoundManager);
  delete CModelLibrary::Get();
  delete CShaderManager::Get();
  delete g_pTextureManager;
  g_pTextureManager = nullptr;
}

}  // namespace

CAssetModule* g_pAssetModule = nullptr;

CAssetModule::CAssetModule() : IModule("AssetModule", MODULE_ASSET) { g_pAssetModule = this; }

CAssetModule::~CAssetModule() { g_pAssetModule = nullptr; }

void CAssetModule::OnStart() {
  CreateEngineServices();
  m_pJpegDecoder = std::make_unique<CJpegDecoder>();
  // SetVfsAudioCallbacks fills the callbacks before the audio system is created with them, so the
  // audio system reads its files through the file system.
  AudioFileCallbacks files;
  SetVfsAudioCallbacks(&files);
  CreateAudioSystem(&m_pAudioSystem, GetDirectSound(), files);
  m_pResources = std::make_unique<CResourceManager>();
  // The manager is made global before the loaders are registered and the system list is loaded;
  // OnStop clears the global pointer before the manager itself is destroyed.
  CResourceManager::SetGlobal(m_pResources.get());
  RegisterResourceLoaders(m_pResources.get(), m_pJpegDecoder.get(), m_pAudioSystem);
  CResourcesXMLLoader(m_pResources.get()).LoadList(kSystemResources);
}

void CAssetModule::OnStop() {
  CResourceManager::SetGlobal(nullptr);
  m_pResources.reset();
  m_pJpegDecoder.reset();
  DeleteEngineServices();
  DestroyAudioSystem(m_pAudioSystem);
}

}  // namespace Kestrom
