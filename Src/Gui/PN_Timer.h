#pragma once

#include <cstdint>

namespace Kestrom {
class IEventHandler;
}

namespace Pannato {

// A timer record kept by the game for a handler: its first trigger comes after the interval
// give or take a random spread. It only keeps time; nothing is sent when it triggers.
class CTimer {
 public:
  // Draws the first trigger time from the program's random numbers unless spread is 0.
  CTimer(Kestrom::IEventHandler* owner, float interval, float spread);
  virtual ~CTimer() = default;

  void SetTarget(uint32_t handlerId) { m_nTarget = handlerId; }
  void Start() { m_bRunning = true; }

  Kestrom::IEventHandler* GetOwner() const { return m_pOwner; }
  bool IsRunning() const { return m_bRunning; }
  float GetInterval() const { return m_fInterval; }
  float GetSpread() const { return m_fSpread; }
  uint32_t GetTarget() const { return m_nTarget; }
  float GetNextTrigger() const { return m_fNextTrigger; }

 private:
  Kestrom::IEventHandler* m_pOwner;
  bool m_bRunning = false;
  float m_fInterval;
  float m_fSpread;
  uint32_t m_nTarget = 0;
  float m_fNextTrigger;
};

}  // namespace Pannato
