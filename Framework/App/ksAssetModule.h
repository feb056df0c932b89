#pragma once

#include <memory>

#include "Framework/App/ksModule.h"

class CJpegDecoder;
class IAudioSystem;

namespace Kestrom {

class CResourceManager;

// The program's content services for its whole run: the engine's texture and shader
// managers, model library and sound manager, the shared JPEG decoder, the OGG audio system
// reading through the file system, and the resource manager with the framework's system
// resources ("System/Configs/SystemResources.xml"). Main thread only.
class CAssetModule : public IModule {
 public:
  static constexpr const char* kSystemResources = "System/Configs/SystemResources.xml";

  CAssetModule();
  ~CAssetModule() override;

  // Null while the module is stopped.
  CResourceManager* GetResourceManager() const { return m_pResources.get(); }
  IAudioSystem* GetAudioSystem() const { return m_pAudioSystem; }
  CJpegDecoder* GetJpegDecoder() const { return m_pJpegDecoder.get(); }

 protected:
  void OnStart() override;
  // The resources go first, while the services they were made with still stand; the audio
  // system last, after every OGG sound is gone.
  void OnStop() override;

 private:
  std::unique_ptr<CJpegDecoder> m_pJpegDecoder;
  std::unique_ptr<CResourceManager> m_pResources;
  IAudioSystem* m_pAudioSystem = nullptr;
};

extern CAssetModule* g_pAssetModule;

}  // namespace Kestrom
