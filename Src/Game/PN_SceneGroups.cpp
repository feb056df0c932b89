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

// clang-format off
const SGroupStep kGroupSteps[] = {
    {"Game", false, nullptr, true},                // the kitchen's devices and slots
    {"Table", false, "Game", true},                // the counter, under what stands on it
    {"TableProps", true, "Table", true},           // the crates' upgrade props, over it
    {"Customers", false, "Table", true},           // behind the counter
    {"CustomerRequests", true, "Customers"},       // the orders' bubbles over their customers
    {"CustomerGlow", true, "Customers", true},     // over a customer, under the bubbles
    {"Environment", false, "Customers", true},     // the room and its boards behind the customers
    {"Ingredients", true, "Game", true},           // the foods over the devices and plates they lie on
    {"HUD", false, nullptr},                       // over the whole kitchen
    {"MiniGame", false, "HUD"},                    // the cream game, under the HUD
    {"PreHUD", false, "HUD"},                      // the pause button, under the HUD
    {"GUI", true, "HUD"},                          // the day's screens over the HUD
    {"GUIPause", true, "GUI"},                     // the pause menu over them
    {"GUILevel2", true, "GUIPause"},               // over it: its options and help, tooltips, awards
    {"Tutorial", true, "HUD"},                     // the lessons over the HUD, under the screens
    {"Comics", false, nullptr},                    // the comic over the whole day
    {"ComicsFrame", true, "Comics"},               // its frame over its pictures
    {"RenderTargetCapture", true, "HUD", true},    // the frozen day over the HUD, under the lessons
};
// clang-format on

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
