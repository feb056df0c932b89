#include "Src/Game/PN_SceneGroups.h"

#include "Framework/Scene/ksSceneManager.h"

namespace Pannato {

namespace {

// Each group goes just before or after one made earlier (null: the state's group), so the
// order of these steps decides the drawing order. The kitchen's world, seen by a camera that
// takes the display's shape, reaches past the screen frame, and so does its frozen picture
// behind the day's screens; the interface stays in the frame. The wall's boards and the
// room's pieces stand in "Environment", behind the customers.
struct SGroupStep {
  const char* m_szName;
  bool m_bAfter;
  const char* m_szReference;
  bool m_bBeyondFrame = false;
};

const SGroupStep kGroupSteps[] = {
    {"Game", false, nullptr, true},
    {"Table", false, "Game", true},
    {"TableProps", true, "Table", true},
    {"Customers", false, "Table", true},
    {"CustomerRequests", true, "Customers"},
    {"CustomerGlow", true, "Customers", true},
    {"Environment", false, "Customers", true},
    {"Ingredients", true, "Game", true},
    {"HUD", false, nullptr},
    {"MiniGame", false, "HUD"},
    {"PreHUD", false, "HUD"},
    {"GUI", true, "HUD"},
    {"GUIPause", true, "GUI"},
    {"GUILevel2", true, "GUIPause"},
    {"Tutorial", true, "HUD"},
    {"Comics", false, nullptr},
    {"ComicsFrame", true, "Comics"},
    {"RenderTargetCapture", true, "HUD", true},
};

void FollowPiece(Kestrom::CSceneManager& scene, const SEffectLayerGroup& layer) {
  const Kestrom::SSceneGroup* piece = scene.FindGroup(layer.m_szPiece);
  scene.SetGroupBeyondFrame(layer.m_szGroup, piece && piece->m_bBeyondFrame);
}

}  // namespace

void AddGameSceneGroups(Kestrom::CSceneManager& scene, const char* stateGroup) {
  for (const SGroupStep& step : kGroupSteps) {
    const char* reference = step.m_szReference ? step.m_szReference : stateGroup;
    if (step.m_bAfter) {
      scene.AddGroupAfter(step.m_szName, reference);
    } else {
      scene.AddGroupBefore(step.m_szName, reference);
    }
    scene.SetGroupBeyondFrame(step.m_szName, step.m_bBeyondFrame);
  }
  for (const SEffectLayerGroup& layer : kEffectLayerGroups) {
    scene.AddGroupAfter(layer.m_szGroup, layer.m_szPiece);
    FollowPiece(scene, layer);
  }
}

void SetKitchenBeyondFrame(Kestrom::CSceneManager& scene, bool beyond) {
  for (const SGroupStep& step : kGroupSteps) {
    if (step.m_bBeyondFrame) scene.SetGroupBeyondFrame(step.m_szName, beyond);
  }
  for (const SEffectLayerGroup& layer : kEffectLayerGroups) FollowPiece(scene, layer);
}

}  // namespace Pannato
