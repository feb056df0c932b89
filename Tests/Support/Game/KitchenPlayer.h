#pragma once

#include <cstdint>
#include <string>

#include "Support/ScriptedPlayer.h"

// Plays the kitchen of the level the game context lends, as a player who sees the counter
// and the table: the requests of the customers waiting at the counter, what lies on the
// devices and the plates, and the money on the places. Each look does the first thing that
// is due: it collects money, serves a finished dish or a requested food to the customer who
// asked for it, throws away what burnt, moves a cooked food onto the plate that needs it,
// or starts the next food of a requested dish (from its spawner, or raw onto a free device).
// It reads the catalogue's recipes and cooking stages and clicks only through a
// CScriptedPlayer; the log's clock is the statistics' day clock.
class CKitchenPlayer {
 public:
  CKitchenPlayer(uint32_t seed, int frameLimit);

  // At the start of each engine pump.
  void Pump() { m_Player.Pump(); }
  int GetFrame() const { return m_Player.GetFrame(); }
  const std::string& GetLog() const { return m_Player.GetLog(); }

 private:
  CScriptedPlayer m_Player;
};
