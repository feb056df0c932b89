#include "Src/Game/PN_SceneGroups.h"

#include "Framework/Scene/ksSceneManager.h"

namespace Pannato {

namespace {

// Each group goes just before or after one made earlier (null: the state's group), so the
// order of these steps decides the drawing order. The kitchen's world, seen by a camera that
// takes the display's shape, reaches past the screen frame; the interface stays in it.
// The kitchen's effects (smoke, steam, the stars over collected money) belong to its world:
// drawn right after its items, under everything of the interface. The interface's own effects
// (a star on the HUD or on a bought upgrade, the end of a won day) go over the HUD and the
// screens of the day, under the pause menu and the screens opened from it.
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
    {"HUD", false, nullptr},
    {"MiniGame", false, "HUD"},
    {"PreHUD", false, "HUD"},
    {"GUI", true, "HUD"},
    {"GUIPause", true, "GUI"},
    {"GUILevel2", true, "GUIPause"},
    {"Tutorial", true, "HUD"},
    {"EffectsGui", true, "GUI"},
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

}  // namespace Pannato
