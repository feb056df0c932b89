/*
 * Wraps sounds of an audio system that is passed in, not global. The loader hands its audio system
 * and the voice count from the element to each resource, which creates and destroys its sound
 * through it. IsLoaded follows a separate flag that is set only after creation succeeds.
 */
#include "Framework/Resources/ResourceTypes/ksResourceSoundOGG.h"

#include <memory>

#include "Framework/Resources/ResourceTypes/ksAttributeNumbers.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Sound/IAudioSystem.h"

namespace Kestrom {

CResourceSoundOGG::CResourceSoundOGG(const CStr& path, IAudioSystem* audio, uint32_t voiceCount)
    : CResourceBase(path), m_pAudio(audio), m_nVoiceCount(voiceCount) {}

CResourceSoundOGG::~CResourceSoundOGG() { Unload(); }

void CResourceSoundOGG::Unload() {
  if (m_pSound) m_pAudio->DestroySound(m_pSound);
  m_pSound = nullptr;
  m_bLoaded = false;
}

void CResourceSoundOGG::Load() {
  if (IsLoaded()) Unload();
  m_pSound = m_pAudio->CreateSound(m_szPath.GetText(), true, int(m_nVoiceCount));
  // A null sound stops with the audio system's refusal text as the whole message.
  if (!m_pSound) FATAL("%s", m_pAudio->GetRefusal().c_str());
  m_bLoaded = true;
}

CResSoundOGGLoader::CResSoundOGGLoader(IAudioSystem* audio) : m_pAudio(audio) {
  SetExtension(".ogg");
  SetTypeName("SoundOGG");
}

CResourceBase* CResSoundOGGLoader::Create(const CStr&, const CStr& fileName, const TiXmlElement* element, bool load,
                                          bool) {
  // The caller's explicitDir is dropped and false is passed in its place.
  const SResourceFile file = ResolveFile(fileName, element, load, false);
  const int32_t voices = element ? IntAttribute(element, "SoundCnt", 1) : 1;
  // The unique_ptr frees the resource if Load leaves by exception, and release hands ownership to
  // the caller. Negative counts also become 1: SoundCnt "-2" gives 1 voice.
  auto resource = std::make_unique<CResourceSoundOGG>(file.m_szPath, m_pAudio, voices > 0 ? uint32_t(voices) : 1);
  if (file.m_bLoad) resource->Load();
  return resource.release();
}

CResourceSoundOGG* GetSoundOGGResource(const CResourceManager* manager, const CStr& name) {
  return static_cast<CResourceSoundOGG*>(manager->GetResource("SoundOGG", name.GetText()));
}

}  // namespace Kestrom
