#pragma once

#include <cstdint>

#include "Framework/App/ksApplicationState.h"

namespace Pannato {

// What the "Game" state is entered with: the level to start (0..74) and the index of the
// profile played (-1 for none).
class CGameStateConfig : public Kestrom::CAppStateConfig {
 public:
  CGameStateConfig() = default;
  CGameStateConfig(int32_t level, int32_t profile) : m_nLevel(level), m_nProfile(profile) {}

  void Assign(const Kestrom::CAppStateConfig& record) override {
    const auto& config = static_cast<const CGameStateConfig&>(record);
    m_nLevel = config.m_nLevel;
    m_nProfile = config.m_nProfile;
  }

  // The level, or 0 (reported) when it is no level.
  int32_t GetLevel() const;
  // The profile index, or -1 (reported) when it is no profile.
  int32_t GetProfile() const;

  int32_t m_nLevel = 0;
  int32_t m_nProfile = -1;
};

}  // namespace Pannato
