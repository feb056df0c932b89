/*
 * Holds WAVE samples of the global sound manager. The constructor reads the looping flag once,
 * Load asks the manager for a sample with it, and Unload hands the sample back.
 */
#include "Framework/Resources/ResourceTypes/ksResourceSound.h"

#include "Framework/Utils/ksXmlRoutines.h"
#include "Fulcra/Sound/CSoundManager.h"

namespace Kestrom {

CResourceSound::CResourceSound(const CStr& path, const TiXmlElement* element)
    : CResourceBase(path), m_bLooped(element && AttributeIs(element, "Looped", "True")) {}

CResourceSound::~CResourceSound() { Unload(); }

void CResourceSound::Unload() {
  if (m_pSample) g_pSoundManager->FreeSample(m_pSample);
  m_pSample = nullptr;
}

void CResourceSound::Load() {
  // Reloading frees the old sample first, so one resource never holds two.
  if (IsLoaded()) Unload();
  m_pSample = g_pSoundManager->LoadSample(m_szPath.GetText(), m_bLooped);
}

CResSoundLoader::~CResSoundLoader() {
  if (g_pSoundManager) CSoundManager::Destroy(g_pSoundManager);
}

}  // namespace Kestrom
