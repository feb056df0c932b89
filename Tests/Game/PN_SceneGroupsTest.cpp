#include "Src/Game/PN_SceneGroups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework/Scene/ksSceneManager.h"
#include "Tests/Framework/Scene/SceneTestNodes.h"

using Strings = std::vector<std::string>;

namespace {

Strings GroupOrder(const Kestrom::CSceneManager& scene) {
  Strings names;
  for (const Kestrom::SSceneGroup* group : scene.GetGroups()) names.push_back(group->m_szName.GetText());
  return names;
}

// Each effect layer's group comes right after the piece of the screen its effects play for
// (the kitchen's items; the HUD and its signs, under the progress bar's star and the won day's
// celebration; the day's screens), under everything that comes over it.
TEST(GameSceneGroups, DrawInTheGamesOrderBeforeTheStatesGroup) {
  Kestrom::CSceneManager scene;
  scene.AddGroupAfter("Game_Group", "Default");
  Pannato::AddGameSceneGroups(scene, "Game_Group");
  EXPECT_EQ(GroupOrder(scene), (Strings{"Default",  "Environment", "Customers",  "CustomerGlow", "CustomerRequests",
                                        "Table",    "TableProps",  "Game",       "Ingredients",  "Effects",
                                        "MiniGame", "PreHUD",      "HUD",        "EffectsHud",   "RenderTargetCapture",
                                        "Tutorial", "GUI",         "EffectsGui", "GUIPause",     "GUILevel2",
                                        "Comics",   "ComicsFrame", "Game_Group", "SystemInfo",   "DebugInfo"}));
}

// An effect layer reaches past the screen frame as far as its piece does, the kitchen's kept
// to the frame with the kitchen.
TEST(GameSceneGroups, EffectLayersReachAsFarAsTheirPiece) {
  struct SCase {
    const char* group;
    bool beyond;
  };
  const SCase kCases[] = {{"Effects", true}, {"EffectsHud", false}, {"EffectsGui", false}};
  Kestrom::CSceneManager scene;
  scene.AddGroupAfter("Game_Group", "Default");
  Pannato::AddGameSceneGroups(scene, "Game_Group");
  for (bool kitchenBeyond : {true, false, true}) {
    Pannato::SetKitchenBeyondFrame(scene, kitchenBeyond);
    for (const SCase& c : kCases) {
      EXPECT_EQ(scene.FindGroup(c.group)->m_bBeyondFrame, c.beyond && kitchenBeyond)
          << c.group << (kitchenBeyond ? " with the kitchen beyond the frame" : " with the kitchen in it");
    }
  }
}

TEST(GameSceneGroups, NodesDrawByTheirGroupWhateverTheOrderTheyCameIn) {
  Strings log;  // outlives the scene, whose nodes write to it when deleted
  Kestrom::CSceneManager scene;
  scene.AddGroupAfter("Game_Group", "Default");
  Pannato::AddGameSceneGroups(scene, "Game_Group");
  for (const char* group : {"Comics", "HUD", "Customers", "Environment"})
    scene.AddNode(new CLoggingNode(group, &log), group);
  scene.BuildDrawList();
  Strings drawn;
  for (const Kestrom::ISceneNode* node : scene.GetDrawList()) drawn.push_back(node->m_szName.GetText());
  EXPECT_EQ(drawn, (Strings{"Environment", "Customers", "HUD", "Comics"}));
}

}  // namespace
