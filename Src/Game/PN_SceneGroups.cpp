#include "Src/Game/PN_SceneGroups.h"

#include "Framework/Scene/ksSceneManager.h"

namespace Pannato {

namespace {

// Each group goes just before or after one made earlier (null: the state's group), so the
// order of these steps decides the drawing order.
struct SGroupStep {
  const char* m_szName;
  bool m_bAfter;
  const char* m_szReference;
};

const SGroupStep kGroupSteps[] = {
    {"Game", false, nullptr},
    {"Table", false, "Game"},
    {"TableProps", true, "Table"},
    {"Customers", false, "Table"},
    {"CustomerRequests", true, "Customers"},
    {"CustomerGlow", true, "Customers"},
    {"Environment", false, "Customers"},
    {"Ingredients", true, "Game"},
    {"HUD", false, nullptr},
    {"MiniGame", false, "HUD"},
    {"PreHUD", false, "HUD"},
    {"GUI", true, "HUD"},
    {"GUIPause", true, "GUI"},
    {"GUILevel2", true, "GUIPause"},
    {"Tutorial", true, "HUD"},
    {"Effects", false, nullptr},
    {"EffectsGui", false, nullptr},
    {"Comics", false, nullptr},
    {"ComicsFrame", true, "Comics"},
    {"RenderTargetCapture", true, "HUD"},
};

}  // namespace

void AddGameSceneGroups(Kestrom::CSceneManager& scene, const char* stateGroup) {
  for (const SGroupStep& step : kGroupSteps) {
    const char* reference = step.m_szReference ? step.m_szReference : stateGroup;
    if (step.m_bAfter) {
      scene.AddGroupAfter(step.m_szName, reference);
    } else {
      scene.AddGroupBefore(step.m_szName, reference);
    }
  }
}

}  // namespace Pannato
