// The record of a new save and one of a played profile.
#include <cstring>

#include "Src/Game/PN_DataIniter.h"
#include "Src/Game/PN_SaveData.h"
#include "Tests/Fuzz/FuzzSeeds.h"

namespace {

// Copies every byte of the record, padding included, so a seed has exactly the size and layout the
// save fuzz target copies into its own record.
FuzzSeeds::Seed Bytes(const Pannato::SSaveData& save) {
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&save);
  return FuzzSeeds::Seed(bytes, bytes + sizeof(save));
}

// Returns two seeds: the record exactly as InitDefaults leaves it, then the same record with
// profile 1 filled in by hand and made the current profile.
std::vector<FuzzSeeds::Seed> MakeSeeds() {
  Pannato::SSaveData save{};
  Pannato::CDataIniter initer;
  initer.SetRecord(&save);
  initer.InitDefaults();
  const FuzzSeeds::Seed defaults = Bytes(save);

  Pannato::SProfile& profile = save.m_aProfiles[1];
  strcpy(profile.m_szName, "Ada");
  profile.m_bInUse = 1;
  profile.m_nReachedLevel = 17;
  profile.m_nAvatar = 2;
  profile.m_afLevelProgress[16] = 1.5f;
  profile.m_afEnvironmentMoney[1] = 123.0f;
  profile.m_aUpgrades[1][3] = 8;
  profile.m_aUpgrades[1][Pannato::kUpgradeIngredientLevelWord + 3] = 2;
  profile.m_aUpgrades[1][Pannato::kUpgradeEnvironmentLevelWord] = 1;
  profile.m_aAchievements[4].m_bAwarded = 1;
  // Index 1 is the profile filled above, so the current profile points at data rather than at a
  // default slot.
  save.m_nCurrentProfile = 1;
  save.m_nProfileCounter = 1;
  return {defaults, Bytes(save)};
}

const FuzzSeeds kSeeds("SaveRecordFuzz", MakeSeeds);

}  // namespace
