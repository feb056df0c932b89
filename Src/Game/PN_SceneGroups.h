#pragma once

namespace Kestrom {
class CSceneManager;
}  // namespace Kestrom

namespace Pannato {

// The game's scene groups around the state's own group, which must exist. They draw in the
// order "Environment", "Customers", "CustomerGlow", "CustomerRequests", "Table",
// "TableProps", "Game", "Ingredients", "MiniGame", "PreHUD", "HUD", "RenderTargetCapture",
// "Tutorial", "GUI", "GUIPause", "GUILevel2", "Effects", "EffectsGui", "Comics",
// "ComicsFrame", then the state's group, whatever order nodes are added in later. Groups
// that exist already stay where they are. The kitchen's world ("Environment", "Customers",
// "CustomerGlow", "Table", "TableProps", "Game", "Ingredients", "Effects") draws beyond the
// screen frame, every other group in it.
void AddGameSceneGroups(Kestrom::CSceneManager& scene, const char* stateGroup);
// The kitchen's world drawn beyond the screen frame, or kept to it, where it would only
// show in the bars beside a screen that covers the frame. The groups must exist.
void SetKitchenBeyondFrame(Kestrom::CSceneManager& scene, bool beyond);

}  // namespace Pannato
