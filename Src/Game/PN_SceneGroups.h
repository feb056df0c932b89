#pragma once

namespace Kestrom {
class CSceneManager;
}  // namespace Kestrom

namespace Pannato {

// The game's scene groups around the state's own group, which must exist. Their drawing
// order, and which of them draw beyond the screen frame (the kitchen's world), is the table
// kGroupSteps in PN_SceneGroups.cpp, with the reasons; the whole order is spelled out by its
// test (Tests/Game/PN_SceneGroupsTest.cpp). It holds whatever order nodes are added in later.
// Groups that exist already stay where they are.
void AddGameSceneGroups(Kestrom::CSceneManager& scene, const char* stateGroup);
// The kitchen's world drawn beyond the screen frame, or kept to it, where it would only
// show in the bars beside a screen that covers the frame. The groups must exist.
void SetKitchenBeyondFrame(Kestrom::CSceneManager& scene, bool beyond);

}  // namespace Pannato
