#pragma once

#include <cstdint>
#include <vector>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Math/Vector4.h"

namespace Pannato {

class CDish;
class CIngredient;
class CIngredientSlot;
class CLevelData;
class CSlot;

// Turns the player's pointer into kitchen actions on the level's slots: finds what lies
// under the cursor, takes an ingredient or a dish into the hand, puts what the hand holds
// on a dish, a device or a container, serves it, throws it away or puts it back where it
// came from, and collects the money customers leave. The game state (or the tutorial) calls
// UpdateHoveredSlot, ReadInput and Update once a frame of a working day, and Reset when a day
// starts or ends. Everything else comes through the context: the catalogue, the player, the
// statistics, the sound and effect players and the flying scores (each may be null). Main
// thread only.
class CCookingManager : public CMemWatch {
 public:
  // Input action 7 of player 0 is the main button, 8 the second one.
  static constexpr int32_t kMainAction = 7;
  static constexpr int32_t kSecondAction = 8;

  explicit CCookingManager(CLevelData& level) : m_pLevel(&level) {}

  // The pointer in layout space and the buttons of the framework input (none without it); a
  // main press sets the click latch until a click is handled.
  void ReadInput();
  // Which slots the cursor is over, list by list; with clearAll every slot ends un-hovered
  // (its edges still tell this frame's change).
  void UpdateHoveredSlot(bool clearAll);
  // The click, then the devices, the highlights and the spawners.
  void Update(float dt);
  void HandleInput();
  // No input, nothing in the hand: what it held goes back where it came from.
  void Reset();

  CIngredient* GetHandIngredient() const { return m_pHandIngredient; }
  CDish* GetHandDish() const { return m_pHandDish; }
  // Where what the hand holds was taken from; null with an empty hand.
  CSlot* GetSourceSlot() const { return m_pSource; }
  // The last level spawner found under the cursor while the hand was empty.
  CIngredientSlot* GetHoveredSpawner() const { return m_pHoveredSpawner; }
  bool IsClickLatched() const { return m_bClickLatch != 0; }
  void SetClickLatch(bool on) { m_bClickLatch = on ? 1 : 0; }
  const Vector4& GetCursor() const { return m_vCursor; }

 private:
  bool HandEmpty() const { return !m_pHandIngredient && !m_pHandDish; }

  void UpdateCustomerGlow();
  void DropIngredient();
  void ReturnIngredientToSource();
  void DropDish();
  void TakeOnClick();
  void TakeFromSpawner(CIngredientSlot& spawner);
  void AutoPlace(CIngredientSlot& spawner);
  void TakeDish();
  void CollectMoney();
  void ThrowAwayIngredient();
  void ThrowAwayDish(CDish& dish);
  void Pay(float price);
  void RaiseDeviceItems();
  void UpdateHighlights();
  void EmptyHand();

  CLevelData* m_pLevel;
  CIngredient* m_pHandIngredient = nullptr;
  CIngredientSlot* m_pHoveredSpawner = nullptr;
  CDish* m_pHandDish = nullptr;
  uint8_t m_bMainPressed = 0;
  uint8_t m_bSecondPressed = 0;
  uint8_t m_bClickLatch = 0;
  Vector4 m_vCursor{0.0f, 0.0f, 0.0f, 0.0f};
  CSlot* m_pSource = nullptr;
};

}  // namespace Pannato
