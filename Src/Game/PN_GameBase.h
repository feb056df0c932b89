#pragma once

#include <cstdint>
#include <memory>

#include "Framework/App/ksApplicationState.h"
#include "Framework/App/ksEventHandler.h"

class CDefaultCameraController;
class CFont;

namespace Pannato {

// What every game state shares: the input entries 0..6 (Escape on 2 toggles the pause
// through event 1, F1 on 3 the profiler), a camera controller, the "system" font and the
// state's place among the event manager's handlers from Enter to Leave.
class CGameBase : public Kestrom::IApplicationState, public Kestrom::IEventHandler {
 public:
  static constexpr int32_t kPauseKeyEntry = 2;
  static constexpr int32_t kProfilerKeyEntry = 3;
  static constexpr int32_t kBaseEntryCount = 7;

  CGameBase();
  ~CGameBase() override;
  CGameBase(const CGameBase&) = delete;
  CGameBase& operator=(const CGameBase&) = delete;

  void Enter() override;
  void Leave() override;
  void Update(float dt) override;
  void PostUpdate(float dt) override { m_fFrameTime = dt; }

  int HandleEvent(const Kestrom::SEvent& event) override;
  bool AcceptsType(int32_t type) override;

  // The state that follows this one: the "Menu" state's id, -1 until the main function gives it.
  void SetNextStateId(int32_t id) { m_nNextStateId = id; }
  int32_t GetNextStateId() const { return m_nNextStateId; }

 protected:
  // Sends an event of the type to every handler that accepts it, from no sender.
  void SendGameEvent(int32_t type) const;

  float m_fFrameTime = 0.0f;
  CFont* m_pSystemFont = nullptr;
  std::unique_ptr<CDefaultCameraController> m_pCameraController;
  int32_t m_nNextStateId = -1;
};

}  // namespace Pannato
