#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "Fulcra/Save/CMemCardDX.h"
#include "Src/Game/PN_SaveData.h"

// The game's save file through the engine's storage, answering every message with its
// first button and keeping the texts.
class CRecordingMemCard : public CMemCardDX {
 public:
  explicit CRecordingMemCard(void** buffer) : CMemCardDX("Pannato", sizeof(Pannato::SSaveData), buffer) {}

  int ShowMessage(const char*, const char* text, const char*, const char*, int) override {
    m_aShown.push_back(text);
    return 1;
  }

  std::vector<std::string> m_aShown;
};

// A profile as a player leaves it after some days, current.
inline void PlayProfile(Pannato::SSaveData& save) {
  Pannato::SProfile& profile = save.m_aProfiles[1];
  strcpy(profile.m_szName, "Ada");
  profile.m_bInUse = 1;
  profile.m_nReachedLevel = 17;
  profile.m_afLevelProgress[16] = 1.5f;
  profile.m_afEnvironmentMoney[2] = 123.0f;
  profile.m_aUpgrades[1][Pannato::kUpgradeIngredientLevelWord + 3] = 2;
  profile.m_aAchievements[4].m_bAwarded = 1;
  save.m_nCurrentProfile = 1;
}
