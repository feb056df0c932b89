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

TEST(GameSceneGroups, DrawInTheGamesOrderBeforeTheStatesGroup) {
  Kestrom::CSceneManager scene;
  scene.AddGroupAfter("Game_Group", "Default");
  Pannato::AddGameSceneGroups(scene, "Game_Group");
  EXPECT_EQ(GroupOrder(scene),
            (Strings{"Default",     "Environment", "Customers",  "CustomerGlow", "CustomerRequests",
                     "Table",       "TableProps",  "Game",       "Ingredients",  "Effects",
                     "EffectsGui",  "MiniGame",    "PreHUD",     "HUD",          "RenderTargetCapture",
                     "Tutorial",    "GUI",         "GUIPause",   "GUILevel2",    "Comics",
                     "ComicsFrame", "Game_Group",  "SystemInfo", "DebugInfo"}));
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
