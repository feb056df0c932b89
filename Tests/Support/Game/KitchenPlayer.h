#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "Framework/App/ksApplication.h"
#include "Support/ScriptedPlayer.h"

namespace Pannato {
class CCookingManager;
class CTutorial;
}  // namespace Pannato

// The stepped clock's pass for a day this player plays: the framework's longest frame, so that
// the day takes the fewest frames and the player's waits of a few frames are a person's
// fraction of a second.
inline constexpr double kPlayedPass = Kestrom::kMaxFrameStep;
// Frames of that pass in the seconds.
inline int PlayedFrames(double seconds) { return int(std::lround(seconds / kPlayedPass)); }

// What a player leaves undone on purpose, each once, so that the kitchen shows what the
// tutorial teaches about it.
struct SKitchenLapses {
  // Collects money only where the tutorial's arrow points.
  bool m_bLeavesMoney = false;
  // Leaves cooked food on its device until something has burnt.
  bool m_bLetsFoodBurn = false;
  // Does nothing of its own until a customer is angry and about to leave.
  bool m_bWaitsUntilAngry = false;
};

// Plays the kitchen of the level the game context lends, as a player who sees the counter
// and the table: the requests of the customers waiting at the counter, what lies on the
// devices and the plates, and the money on the places. Each look does the first thing that
// is due: it collects money, serves a finished dish or a requested food to the customer who
// asked for it, throws away what burnt, moves a cooked food onto the plate that needs it,
// or starts the next food of a requested dish (from its spawner, or raw onto a free device).
// It reads the catalogue's recipes and cooking stages and clicks only through a
// CScriptedPlayer; the log's clock is the statistics' day clock.
// Shown the game's hand and tutorial, it does as a person taught by the tutorial: while the
// tutorial runs, it clicks where the arrow points, or the bubble when no arrow shows; a free
// food left in its hand goes to the customer nearest to leaving.
class CKitchenPlayer {
 public:
  // What the player sees besides the level, and how far its lapses are.
  struct SSight {
    const Pannato::CCookingManager* m_pCooking = nullptr;
    const Pannato::CTutorial* m_pTutorial = nullptr;
    SKitchenLapses m_Lapses;
    // Each lapse is over once what it waited for was seen.
    bool m_bSawBurnt = false;
    bool m_bSawAnger = false;
  };

  CKitchenPlayer(uint32_t seed, int frameLimit, SKitchenLapses lapses = {});
  // Its scripted player's look holds on to it.
  CKitchenPlayer(const CKitchenPlayer&) = delete;
  CKitchenPlayer& operator=(const CKitchenPlayer&) = delete;

  // What the player sees of the game besides the level; either may be null.
  void Watch(const Pannato::CCookingManager* cooking, const Pannato::CTutorial* tutorial) {
    m_Sight.m_pCooking = cooking;
    m_Sight.m_pTutorial = tutorial;
  }

  // At the start of each engine pump.
  void Pump() { m_Player.Pump(); }
  int GetFrame() const { return m_Player.GetFrame(); }
  const std::string& GetLog() const { return m_Player.GetLog(); }

 private:
  SSight m_Sight;
  CScriptedPlayer m_Player;
};
