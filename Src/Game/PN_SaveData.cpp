/*
 * Repairs a loaded save record field by field, so later indexing and division stay within range,
 * and checks typed profile names against the profiles in use. BringSaveIntoRange runs
 * BringProfileIntoRange over each profile. ValidateProfileName relies on HasName, which matches
 * only names that end inside their array.
 */
#include "Src/Game/PN_SaveData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Pannato {

namespace {

float FiniteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

float VolumeInRange(float volume) { return std::clamp(FiniteOr(volume, kDefaultVolume), 0.0f, 1.0f); }

void BringProfileIntoRange(SProfile& profile) {
  // A name with no NUL in its 20 bytes has its last byte set to NUL, so string reads stop inside
  // the array.
  if (!memchr(profile.m_szName, '\0', sizeof(profile.m_szName))) profile.m_szName[kProfileNameSize - 1] = '\0';
  profile.m_bInUse = profile.m_bInUse != 0;
  profile.m_nReachedLevel = std::clamp(profile.m_nReachedLevel, 0, kLevelCount);
  if (profile.m_nAvatar < -1 || profile.m_nAvatar >= kAvatarCount) profile.m_nAvatar = -1;
  for (float& progress : profile.m_afLevelProgress) progress = FiniteOr(progress, 0.0f);
  profile.m_fSoundVolume = VolumeInRange(profile.m_fSoundVolume);
  profile.m_fMusicVolume = VolumeInRange(profile.m_fMusicVolume);
  for (float& money : profile.m_afEnvironmentMoney) money = FiniteOr(money, 0.0f);
  for (int32_t(&row)[kUpgradeRowWords] : profile.m_aUpgrades) {
    // Only the level words, from the ingredient levels onward, are clamped to 0..3; the food words
    // before them stay as loaded.
    for (int32_t word = kUpgradeIngredientLevelWord; word < kUpgradeRowWords; ++word) {
      row[word] = std::clamp(row[word], 0, kMaxUpgradeLevel);
    }
  }
  for (SAchievementRecord& achievement : profile.m_aAchievements) {
    achievement.m_fBestValue = FiniteOr(achievement.m_fBestValue, 0.0f);
  }
}

// A name filling its whole array (a record not brought into range) equals no typed name.
bool HasName(const SProfile& profile, const char* name) {
  return strncmp(profile.m_szName, name, sizeof(profile.m_szName)) == 0 &&
         memchr(profile.m_szName, '\0', sizeof(profile.m_szName));
}

}  // namespace

void BringSaveIntoRange(SSaveData& save) {
  save.m_fGlobalVolume0 = VolumeInRange(save.m_fGlobalVolume0);
  save.m_fGlobalVolume1 = VolumeInRange(save.m_fGlobalVolume1);
  for (SProfile& profile : save.m_aProfiles) BringProfileIntoRange(profile);
  if (save.m_nCurrentProfile < -1 || save.m_nCurrentProfile >= kProfileCount) save.m_nCurrentProfile = -1;
}

int ValidateProfileName(const char* name, const SSaveData& save) {
  if (!name || name[0] == '\0') return 1;
  for (const SProfile& profile : save.m_aProfiles) {
    // Profiles not in use are skipped, so a name left behind in a free slot does not block a new
    // profile.
    if (profile.m_bInUse && HasName(profile, name)) return 2;
  }
  return 0;
}

}  // namespace Pannato
