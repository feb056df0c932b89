#pragma once

#include <cstdint>

namespace Kestrom {
class CSceneManager;
}  // namespace Kestrom

namespace Pannato {

// The effect manager's layers, one for each piece of the screen that effects play for: the
// kitchen (where every effect starts), the HUD and the day's screens.
enum EEffectLayer : int32_t { EFFECT_LAYER_KITCHEN = 0, EFFECT_LAYER_SCREENS = 1, EFFECT_LAYER_HUD = 2 };

// An effect layer's node and the scene group it draws in, right after the group of its piece.
struct SEffectLayerGroup {
  EEffectLayer m_eLayer;
  const char* m_szNode;
  const char* m_szGroup;
  const char* m_szPiece;
};
constexpr int32_t kEffectLayerCount = 3;
extern const SEffectLayerGroup kEffectLayerGroups[kEffectLayerCount];

// The game's scene groups around the state's own group, which must exist. Their drawing
// order, and which of them draw beyond the screen frame (the kitchen's world), is the table
// kGroupSteps in PN_SceneGroups.cpp, with the reasons, followed by the effect layers' groups
// (kEffectLayerGroups); the whole order is spelled out by its test
// (Tests/Game/PN_SceneGroupsTest.cpp). It holds whatever order nodes are added in later.
// Groups that exist already stay where they are.
void AddGameSceneGroups(Kestrom::CSceneManager& scene, const char* stateGroup);
// The kitchen's world drawn beyond the screen frame, or kept to it, where it would only
// show in the bars beside a screen that covers the frame. The groups must exist.
void SetKitchenBeyondFrame(Kestrom::CSceneManager& scene, bool beyond);

}  // namespace Pannato
