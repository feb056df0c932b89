/*
 * Fills the save record with its defaults and, after a load, passes it to BringSaveIntoRange; both
 * calls do nothing while no record is attached.
 */
#include "Src/Game/PN_DataIniter.h"

#include <cstring>

namespace Pannato {

namespace {

// Copied with its terminator into the name of every profile that is reset.
const char kEmptyProfileName[] = "Not Created";

}  // namespace

void CDataIniter::InitDefaults() {
  if (!m_pData) return;
  m_pData->m_fGlobalVolume0 = kDefaultVolume;
  m_pData->m_fGlobalVolume1 = kDefaultVolume;
  m_pData->m_bFullscreen = 1;
  m_pData->m_nCurrentProfile = -1;
  m_pData->m_nProfileCounter = 0;
  for (SProfile& profile : m_pData->m_aProfiles) InitProfile(profile);
}

void CDataIniter::AfterLoad() {
  if (m_pData) BringSaveIntoRange(*m_pData);
}

void CDataIniter::InitProfile(SProfile& profile) {
  // Zeroing the whole profile first leaves every field not set below, and the tail of the name, at
  // 0.
  memset(&profile, 0, sizeof(profile));
  static_assert(sizeof(kEmptyProfileName) <= sizeof(profile.m_szName));
  memcpy(profile.m_szName, kEmptyProfileName, sizeof(kEmptyProfileName));
  profile.m_nAvatar = -1;
  profile.m_fSoundVolume = kDefaultVolume;
  profile.m_fMusicVolume = kDefaultVolume;
}

}  // namespace Pannato
