// Any bytes as a loaded save record (the first 3,340 of them, zeros after a shorter input):
// once the load check has run, the record holds what the game indexes by in range, and every
// getter of a player on each profile and the profile-name rule read only inside the record.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_DataIniter.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_Player.h"
#include "Src/Game/PN_SaveData.h"

using namespace Pannato;

namespace {

volatile float g_fSink;  // keeps the getters' reads

// The level data with its answers fixed by the test; it reads no file.
class CSteppedLevel : public CLevelData {
 public:
  CSteppedLevel() : CLevelData(nullptr, nullptr) {}
  int32_t GetEnvironment() const override { return m_nEnvironment; }
  int32_t GetLevel() const override { return 0; }
  float GetEnvironmentUpgradeCost(int32_t, int32_t) const override { return 0.0f; }

  int32_t m_nEnvironment = -1;
};

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

void CheckRanges(const SSaveData& save) {
  Require(save.m_nCurrentProfile >= -1 && save.m_nCurrentProfile < kProfileCount);
  for (const SProfile& profile : save.m_aProfiles) {
    Require(memchr(profile.m_szName, '\0', sizeof(profile.m_szName)) != nullptr);
    Require(profile.m_bInUse <= 1);
    Require(profile.m_nReachedLevel >= 0 && profile.m_nReachedLevel <= kLevelCount);
    Require(profile.m_nAvatar >= -1 && profile.m_nAvatar < kAvatarCount);
    Require(profile.m_fSoundVolume >= 0.0f && profile.m_fSoundVolume <= 1.0f);
    Require(profile.m_fMusicVolume >= 0.0f && profile.m_fMusicVolume <= 1.0f);
    for (const auto& row : profile.m_aUpgrades) {
      for (int32_t word = kUpgradeIngredientLevelWord; word < kUpgradeRowWords; ++word) {
        Require(row[word] >= 0 && row[word] <= kMaxUpgradeLevel);
      }
    }
  }
}

// Every getter, also for environments, places and levels just outside the table.
void ReadThrough(CPlayer& player, CSteppedLevel& level, const SSaveData& save) {
  float sum = 0.0f;
  for (int32_t environment = -1; environment <= kEnvironmentCount; ++environment) {
    level.m_nEnvironment = environment;
    sum += player.GetEnvironmentMoney();
    for (int32_t place = -1; place <= kUpgradePlaceCount; ++place) {
      sum += float(player.GetIngredientUpgradeLevel(environment, place));
      sum += float(player.GetEnvironmentUpgradeLevel(environment, place));
      sum += float(player.GetFoodUpgradeLevel(environment, place));
    }
    for (int32_t each = -1; each <= kLevelsPerEnvironment; ++each) sum += player.GetLevelProgress(environment, each);
  }
  g_fSink = sum;
  // A profile in use always holds its own name.
  const SProfile* profile = player.GetProfile();
  const int answer = ValidateProfileName(profile->m_szName, save);
  if (profile->m_szName[0] == '\0') {
    Require(answer == 1);
  } else if (profile->m_bInUse) {
    Require(answer == 2);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // On the heap at its exact size, so that a read past the record is caught.
  auto save = std::make_unique<SSaveData>();
  memcpy(save.get(), data, size < sizeof(SSaveData) ? size : sizeof(SSaveData));
  CDataIniter initer;
  initer.SetRecord(save.get());
  static_cast<Kestrom::CBaseDataIniter&>(initer).AfterLoad();
  CheckRanges(*save);

  CSteppedLevel level;
  CContext::Create();
  CContext::Get()->m_pLevelData = &level;
  if (save->m_nCurrentProfile >= 0) Require(save->m_aProfiles[save->m_nCurrentProfile].m_nReachedLevel <= kLevelCount);
  for (SProfile& profile : save->m_aProfiles) {
    CPlayer player;
    player.SetProfile(&profile);
    ReadThrough(player, level, *save);
  }
  delete CContext::Get();
  return 0;
}
