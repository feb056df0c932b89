#pragma once

#include <cstdint>

#include "Framework/Resources/ksResourceBase.h"
#include "Framework/Resources/ksResourceLoader.h"

class IAudioSystem;
class ISoundOGG;

namespace Kestrom {

class CResourceManager;

// An OGG Vorbis sound, decoded whole once and played on its voices ("SoundOGG"). Load stops
// with "No such file: %s" when the audio system can't read the file, and with the file and
// why when it can't play it (a damaged stream, more channels than stereo). The audio system
// must outlive the resource.
class CResourceSoundOGG : public CResourceBase {
 public:
  CResourceSoundOGG(const CStr& path, IAudioSystem* audio, uint32_t voiceCount);
  ~CResourceSoundOGG() override;

  bool IsLoaded() const override { return m_bLoaded; }
  void Unload() override;
  void Load() override;
  const char* GetTypeName() const override { return "SoundOGG"; }

  // Null while not loaded.
  ISoundOGG* GetSound() const { return m_pSound; }
  uint32_t GetVoiceCount() const { return m_nVoiceCount; }

 private:
  ISoundOGG* m_pSound = nullptr;
  IAudioSystem* m_pAudio;
  uint32_t m_nVoiceCount;
  bool m_bLoaded = false;
};

// Makes "SoundOGG" resources of ".ogg" files right in the base path, through the audio
// system it is given. "SoundCnt" is the number of voices; absent, not a number or 0
// gives 1.
class CResSoundOGGLoader : public CResourceLoader {
 public:
  explicit CResSoundOGGLoader(IAudioSystem* audio);

  CResourceBase* Create(const CStr& name, const CStr& fileName, const TiXmlElement* element, bool load,
                        bool explicitDir) override;

 private:
  IAudioSystem* m_pAudio;
};

// Null when there is no "SoundOGG" of that name.
CResourceSoundOGG* GetSoundOGGResource(const CResourceManager* manager, const CStr& name);

}  // namespace Kestrom
