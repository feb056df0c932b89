#pragma once

#include "Framework/Resources/ResourceTypes/ksResFileLoader.h"
#include "Framework/Resources/ksResourceBase.h"

struct SoundSample;

namespace Kestrom {

// A WAVE sample of the engine's sound manager ("Sound"); the path has no extension, which
// the manager adds. "Looped" exactly "True" makes it a looping sample.
class CResourceSound : public CResourceBase {
 public:
  CResourceSound(const CStr& path, const TiXmlElement* element);
  ~CResourceSound() override;

  bool IsLoaded() const override { return m_pSample != nullptr; }
  void Unload() override;
  void Load() override;
  const char* GetTypeName() const override { return "Sound"; }

  // Null while not loaded.
  SoundSample* GetSample() const { return m_pSample; }
  bool IsLooped() const { return m_bLooped; }

 private:
  SoundSample* m_pSample = nullptr;
  bool m_bLooped;
};

// Makes "Sound" resources of ".wav" files in "Sounds\". The sound manager goes with the
// loader, when there is one.
class CResSoundLoader : public CResFileLoader<CResourceSound> {
 public:
  CResSoundLoader() : CResFileLoader("Sound", "Sounds\\", ".wav", false) {}
  ~CResSoundLoader() override;
};

}  // namespace Kestrom
