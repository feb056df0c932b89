#pragma once

#include <cstdint>

#include "Src/Game/PN_GameBase.h"

namespace Kestrom {
class CBaseLoading;
}  // namespace Kestrom

namespace Pannato {

class CGameStateConfig;
class IScreenFactory;

// The "Game" state: one working day after another, from the level its configuration
// names. Its screens come from the factory it is made with.
class CGame : public CGameBase {
 public:
  explicit CGame(IScreenFactory& screens);

  bool AcceptsType(int32_t type) override;

  // The loading screen driver the state was registered with; StartLevel runs it while a
  // level loads outside Enter.
  void SetLoading(Kestrom::CBaseLoading* loading) { m_pLoading = loading; }
  Kestrom::CBaseLoading* GetLoading() const { return m_pLoading; }
  const CGameStateConfig& GetStateConfig() const;

 private:
  IScreenFactory& m_Screens;
  Kestrom::CBaseLoading* m_pLoading = nullptr;
};

}  // namespace Pannato
