#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Pannato {

// The save file's record: three player profiles and a few global settings, kept by the
// framework's data saver in its buffer and written byte for byte, so each struct's layout
// (offsets, sizes, little-endian numbers) is the file format. The file is outside input:
// after a load BringSaveIntoRange must run before anything indexes by a field.

const int32_t kProfileCount = 3;
const int32_t kProfileNameSize = 20;  // with the terminating NUL
const int32_t kEnvironmentCount = 5;
const int32_t kLevelsPerEnvironment = 15;
const int32_t kLevelCount = kEnvironmentCount * kLevelsPerEnvironment;
const int32_t kTutorialStepCount = 27;
const int32_t kAchievementCount = 19;
const int32_t kUpgradePlaceCount = 7;  // ingredient-spawner places and environment upgrades
const int32_t kMaxUpgradeLevel = 3;
const int32_t kAvatarCount = 4;
const float kDefaultVolume = 1.0f;

// One environment's row of the upgrade table: the food standing in each spawner place, the
// upgrade level of each place and the level of each environment upgrade.
const int32_t kUpgradeFoodWord = 0;
const int32_t kUpgradeIngredientLevelWord = kUpgradeFoodWord + kUpgradePlaceCount;
const int32_t kUpgradeEnvironmentLevelWord = kUpgradeIngredientLevelWord + kUpgradePlaceCount;
const int32_t kUpgradeRowWords = kUpgradeEnvironmentLevelWord + kUpgradePlaceCount;

// Which field an achievement uses is the statistics' business.
struct SAchievementRecord {
  float m_fBestValue;
  int32_t m_nBestCount;
  uint8_t m_bAwarded;
  uint8_t m_aPadding[3];
};

struct SProfile {
  char m_szName[kProfileNameSize];
  uint8_t m_bInUse;
  uint8_t m_aPadding[3];
  int32_t m_nReachedLevel;               // the levels opened, 0..kLevelCount
  float m_afLevelProgress[kLevelCount];  // best day money / money to win; 1.0 or more: won
  int32_t m_nCreationNumber;
  int32_t m_nAvatar;  // the chosen character, -1 for none
  uint8_t m_abTutorialSeen[kTutorialStepCount];
  uint8_t m_nPadding;
  float m_fSoundVolume;
  float m_fMusicVolume;
  float m_afEnvironmentMoney[kEnvironmentCount];  // banked
  int32_t m_aUpgrades[kEnvironmentCount][kUpgradeRowWords];
  SAchievementRecord m_aAchievements[kAchievementCount];
};

struct SSaveData {
  float m_fGlobalVolume0;  // the two global volumes are kept, though nothing reads them
  float m_fGlobalVolume1;
  uint8_t m_bFullscreen;
  uint8_t m_aPadding[3];
  SProfile m_aProfiles[kProfileCount];
  int32_t m_nCurrentProfile;  // -1 for none
  int32_t m_nProfileCounter;  // the creation number of the next profile made
  uint8_t m_aReserved[200];   // loaded and saved, never touched
};

// Brings a loaded record into the ranges the game indexes and divides by: the current
// profile (-1 when outside the profiles), names ending within their array, in-use flags 0 or
// 1, reached levels, avatars, upgrade levels, volumes 0..1, and finite floats (others take
// their defaults).
void BringSaveIntoRange(SSaveData& save);

// What the profile menu checks before it makes a profile of a typed name: 1 for an empty
// name, 2 when a profile in use has exactly that name (byte for byte), 0 when it may be used.
int ValidateProfileName(const char* name, const SSaveData& save);

static_assert(std::endian::native == std::endian::little, "the record is the file's bytes, little-endian");

static_assert(sizeof(SAchievementRecord) == 12);
static_assert(offsetof(SAchievementRecord, m_nBestCount) == 4);
static_assert(offsetof(SAchievementRecord, m_bAwarded) == 8);

static_assert(sizeof(SProfile) == 1040);
static_assert(offsetof(SProfile, m_szName) == 0);
static_assert(offsetof(SProfile, m_bInUse) == 20);
static_assert(offsetof(SProfile, m_nReachedLevel) == 24);
static_assert(offsetof(SProfile, m_afLevelProgress) == 28);
static_assert(offsetof(SProfile, m_nCreationNumber) == 328);
static_assert(offsetof(SProfile, m_nAvatar) == 332);
static_assert(offsetof(SProfile, m_abTutorialSeen) == 336);
static_assert(offsetof(SProfile, m_nPadding) == 363);
static_assert(offsetof(SProfile, m_fSoundVolume) == 364);
static_assert(offsetof(SProfile, m_fMusicVolume) == 368);
static_assert(offsetof(SProfile, m_afEnvironmentMoney) == 372);
static_assert(offsetof(SProfile, m_aUpgrades) == 392);
static_assert(offsetof(SProfile, m_aAchievements) == 812);

static_assert(sizeof(SSaveData) == 3340);
static_assert(offsetof(SSaveData, m_fGlobalVolume0) == 0);
static_assert(offsetof(SSaveData, m_fGlobalVolume1) == 4);
static_assert(offsetof(SSaveData, m_bFullscreen) == 8);
static_assert(offsetof(SSaveData, m_aProfiles) == 12);
static_assert(offsetof(SSaveData, m_nCurrentProfile) == 3132);
static_assert(offsetof(SSaveData, m_nProfileCounter) == 3136);
static_assert(offsetof(SSaveData, m_aReserved) == 3140);

static_assert(std::is_trivially_copyable_v<SSaveData> && std::is_standard_layout_v<SSaveData>,
              "the record is copied and written as bytes");

}  // namespace Pannato
