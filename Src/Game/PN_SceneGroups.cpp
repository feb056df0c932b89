#include "Src/Game/PN_SceneGroups.h"

#include "Framework/Scene/ksSceneManager.h"

namespace Pannato {

namespace {

// Each group goes just before or after one made earlier (null: the state's group), so the
// order of these steps decides the drawing order. The kitchen's world, seen by a camera that
// takes the display's shape, reaches past the screen frame; the interface stays in it.
// Every effect draws right after the kitchen's items, under everything of the interface: the
// kitchen's own (smoke, steam, the stars over collected money) and those played for the
// interface (a star on the HUD or on a bought upgrade, the end of a won day), which would
// otherwise cross the signs, the day's figures and the menus. Those of the interface keep to
// the frame, where their camera places them. The wall's boards and the room's pieces stand in
// "Environment", behind the customers.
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
    {"Effects", true, "Ingredients", true},
    {"EffectsGui", true, "Effects"},
    {"HUD", false, nullptr},
    {"MiniGame", false, "HUD"},
    {"PreHUD", false, "HUD"},
    {"GUI", true, "HUD"},
    {"GUIPause", true, "GUI"},
    {"GUILevel2", true, "GUIPause"},
    {"Tutorial", true, "HUD"},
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
    scene.SetGroupBeyondFrame(step.m_szName, step.m_bBeyondFrame);
  }
}

void SetKitchenBeyondFrame(Kestrom::CSceneManager& scene, bool beyond) {
  for (const SGroupStep& step : kGroupSteps) {
    if (step.m_bBeyondFrame) scene.SetGroupBeyondFrame(step.m_szName, beyond);
  }
}

}  // namespace Pannato
