#pragma once

#include <cstdint>

#include "Src/Game/PN_GameBase.h"

namespace Kestrom {
class CBaseLoading;
}  // namespace Kestrom

namespace Pannato {

class CGameStateConfig;

// The "Game" state: one working day after another, from the level its configuration
// names.
class CGame : public CGameBase {
 public:
  CGame();

  bool AcceptsType(int32_t type) override;

  // The loading screen driver the state was registered with; StartLevel runs it while a
  // level loads outside Enter.
  void SetLoading(Kestrom::CBaseLoading* loading) { m_pLoading = loading; }
  Kestrom::CBaseLoading* GetLoading() const { return m_pLoading; }
  const CGameStateConfig& GetStateConfig() const;

 private:
  Kestrom::CBaseLoading* m_pLoading = nullptr;
};

}  // namespace Pannato
