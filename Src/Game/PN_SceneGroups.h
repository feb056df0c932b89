#pragma once

#include <cstdint>
#include <iterator>

#include "Fulcra/Core/TableRows.h"

namespace Kestrom {
class CSceneManager;
}  // namespace Kestrom

namespace Pannato {

// The effect manager's layers, one for each piece of the screen that effects play for: the
// kitchen (where every effect starts), the HUD and the day's screens.
enum EEffectLayer : int32_t {
  EFFECT_LAYER_KITCHEN = 0,
  EFFECT_LAYER_SCREENS = 1,
  EFFECT_LAYER_HUD = 2,
  EFFECT_LAYER_COUNT
};

// An effect layer's node and the scene group it draws in, right after the group of its piece.
struct SEffectLayerGroup {
  EEffectLayer m_eLayer;
  const char* m_szNode;
  const char* m_szGroup;
  const char* m_szPiece;
};

// An effect draws over the piece of the screen it plays for and under everything that comes
// over that piece: each layer's group goes right after the last group of its piece, once all
// the others stand, so nothing comes between them, and reaches as far as its piece does. The
// kitchen's effects (smoke, steam, the stars over collected money) come after its items, under
// the HUD and its signs; the progress bar's star and the won day's celebration over the HUD
// and its closing sign, under the frozen picture of the day, the tutorial and the screens; a
// bought upgrade's star over the shop, under its tooltip and the pause menu.
inline constexpr SEffectLayerGroup kEffectLayerGroups[] = {
    {EFFECT_LAYER_KITCHEN, "effects", "Effects", "Ingredients"},
    {EFFECT_LAYER_HUD, "effectshud", "EffectsHud", "HUD"},
    {EFFECT_LAYER_SCREENS, "effectsgui", "EffectsGui", "GUI"},
};
static_assert(std::size(kEffectLayerGroups) == EFFECT_LAYER_COUNT);
static_assert(NamesEachOnce(kEffectLayerGroups, &SEffectLayerGroup::m_eLayer, EFFECT_LAYER_COUNT),
              "each layer's group once: a layer left out is drawn by no node");

// The row of the layer.
constexpr const SEffectLayerGroup& EffectLayerGroupOf(EEffectLayer layer) {
  for (const SEffectLayerGroup& row : kEffectLayerGroups) {
    if (row.m_eLayer == layer) return row;
  }
  return kEffectLayerGroups[0];  // never: each layer has its row
}

// The game's scene groups around the state's own group, which must exist. Their drawing
// order, and which of them draw beyond the screen frame (the kitchen's world), is the table
// kGroupSteps in PN_SceneGroups.cpp, each step's reason beside it, followed by the effect
// layers' groups (kEffectLayerGroups); the whole order is spelled out by its test
// (Tests/Game/PN_SceneGroupsTest.cpp). It holds whatever order nodes are added in later; the
// order of nodes inside one group (the sign over the HUD's panels) is the order the game's
// set-up adds them in (PN_GameSetUp.cpp). Groups that exist already stay where they are.
void AddGameSceneGroups(Kestrom::CSceneManager& scene, const char* stateGroup);
// The kitchen's world drawn beyond the screen frame, or kept to it, where it would only
// show in the bars beside a screen that covers the frame. The groups must exist.
void SetKitchenBeyondFrame(Kestrom::CSceneManager& scene, bool beyond);

}  // namespace Pannato
