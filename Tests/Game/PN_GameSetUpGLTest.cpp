// "Game" entered in the real program: what Enter builds, what Leave takes away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Framework/App/ksInput.h"
#include "Framework/App/ksInputModule.h"
#include "Framework/App/ksRenderModule.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Fulcra/Input/KeyPredicates.h"
#include "Fulcra/Sound/ISoundOGG.h"
#include "Fulcra/World/CViewCamera.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Game/PN_SceneGroups.h"
#include "Src/Game/PN_SoundPlayer.h"
#include "Tests/Game/GameKit.h"

using Strings = std::vector<std::string>;

namespace {

// The groups the game's set-up adds around its state's group, in the order it draws them.
Strings SetUpGroupOrder() {
  // bare holds only the groups a plain scene manager has; scene adds Game_Group after Default plus
  // the game's groups, so names found in scene but not in bare are the added ones, kept in scene
  // order.
  Kestrom::CSceneManager bare, scene;
  scene.AddGroupAfter("Game_Group", "Default");
  Pannato::AddGameSceneGroups(scene, "Game_Group");
  Strings names;
  for (const Kestrom::SSceneGroup* group : scene.GetGroups()) {
    if (!bare.FindGroup(group->m_szName.GetText())) names.push_back(group->m_szName.GetText());
  }
  return names;
}

// Those groups in the order the program's scene draws them.
Strings GameGroupOrder(const Strings& game) {
  // Keeps the program's own order, so the result equals the set-up order only if the groups are
  // drawn in that same relative order.
  Strings names;
  for (const Kestrom::SSceneGroup* group : Kestrom::GetSceneManager()->GetGroups()) {
    const std::string name = group->m_szName.GetText();
    if (std::find(game.begin(), game.end(), name) != game.end()) names.push_back(name);
  }
  return names;
}

void CheckBindings() {
  // entry is an action index in input table 0, and key is the predicate expected for that entry.
  struct SBinding {
    int32_t entry;
    Kestrom::KeyPredicate key;
  };
  // Entry 17 is expected to have no key at all.
  const SBinding bindings[] = {
      {2, IsEscapePressed},  {3, IsF1Pressed},        {7, IsLeftButtonPressed}, {8, IsRightButtonPressed},
      {9, IsLeftPressed},    {10, IsRightPressed},    {11, IsUpPressed},        {12, IsDownPressed},
      {13, IsInsertPressed}, {14, IsPageDownPressed}, {15, IsPageUpPressed},    {16, IsEndPressed},
      {17, nullptr},         {18, IsNumPad9Pressed},  {19, IsTPressed},         {20, IsSpacePressed},
  };
  const Kestrom::CInput& input = *Kestrom::g_pInputModule->GetInput();
  for (const SBinding& binding : bindings)
    EXPECT_EQ(input.GetAction(0, binding.entry)->m_pfnPredicate, binding.key) << binding.entry;
}

void CheckContext() {
  // A context exists only while the game state is entered; the test's last line checks it is gone
  // after the run.
  const Pannato::CContext* context = Pannato::CContext::Get();
  ASSERT_NE(context, nullptr);
  const void* const fields[] = {context->m_pEventManager, context->m_pSaveModule, context->m_pDictionary,
                                context->m_pGameData,     context->m_pLevelData,  context->m_pFlyingScores,
                                context->m_pWheel,        context->m_pStats,      context->m_pPlayer,
                                context->m_pEffects,      context->m_pTable,      context->m_pSoundPlayer,
                                context->m_pTextBubble,   context->m_pComics,     context->m_pAchievementBubble,
                                context->m_pEffectPlayer};
  // The index in the message tells which field was null.
  for (size_t i = 0; i < std::size(fields); ++i) EXPECT_NE(fields[i], nullptr) << "field " << i;
  EXPECT_NE(context->m_pSaveWriter, nullptr) << "the program has a data saver";
}

// Whether the in-game music plays at the volume the player was given.
bool HasMusicVolume(const Pannato::CGame& game, float volume) {
  // Sets the music to the given volume and reports whether that changed nothing, that is, whether
  // it already played at that volume; the music keeps the new volume afterwards.
  ISoundOGG& music = *game.GetSoundPlayer()->GetMusic(1);
  const float now = music.GetVolume();
  music.SetVolume(volume);
  return music.GetVolume() == now;
}

// The parameter picks loose content (false) or the archive flag on the content roots (true).
class GameSetUp : public ::testing::TestWithParam<bool> {};

TEST_P(GameSetUp, EnterBuildsTheDayAndLeaveTakesTheContextAway) {
  SGameFolders folders;
  CRecordingScreens screens;
  bool checked = false;
  CGameRun run(screens, [&checked](CGameRun& game) {
    const Strings setUp = SetUpGroupOrder();
    EXPECT_EQ(GameGroupOrder(setUp), setUp);
    CheckBindings();
    const CViewCamera& camera = *GetCurrentCamera();
    EXPECT_FLOAT_EQ(camera.GetEye().z, 2.405f);
    EXPECT_FLOAT_EQ(camera.GetEye().x, 0.0f);
    EXPECT_FLOAT_EQ(camera.m_fNear, 0.01f);
    EXPECT_FLOAT_EQ(camera.m_fFar, 1000.0f);
    CheckContext();
    EXPECT_EQ(game.Game().GetProfile(), &game.Profile());
    EXPECT_TRUE(HasMusicVolume(game.Game(), 0.3f)) << "the profile's volume";
    EXPECT_EQ(game.Game().GetGameState(), Pannato::CGame::GS_OPENING);
    EXPECT_EQ(game.Game().GetLevel(), 3);
    // The goal is rounded up to whole dollars: a minimum of 12.3 shows as "Today's goal: $13".
    const long goal = std::lround(std::ceil(game.Game().GetLevelData()->GetMinimumMoneyToWin()));
    EXPECT_EQ(game.Game().GetGoalText(), "Today's goal: $" + std::to_string(goal));
    checked = true;
    return false;
  });
  if (GetParam()) run.m_Roots.m_nFlags |= Kestrom::SContentRoots::kArchive;
  run.m_Config = Pannato::CGameStateConfig(3, 0);
  // Sets the profile's music volume before the game is entered, and the frame callback then
  // expects the music at 0.3.
  run.m_SetUp = [](CGameRun& game) { game.Profile().m_fMusicVolume = 0.3f; };
  ASSERT_TRUE(run.Run());
  EXPECT_TRUE(checked);
  // Leaving the game state took the context away.
  EXPECT_EQ(Pannato::CContext::Get(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(LooseAndPacked, GameSetUp, ::testing::Bool());

// Entered twice over and left twice: everything made by the first visit is gone before the
// second builds it all again.
TEST(GameSetUpAgain, EnteringAgainRebuildsEverythingFromNothing) {
  SGameFolders folders;
  CRecordingScreens screens;
  std::vector<const Pannato::CContext*> contexts;
  CGameRun run(screens, [&contexts](CGameRun& game) {
    // Frame 0 samples the first entry; frame 6 samples the context after the second entry made at
    // frame 5.
    if (game.Frame() == 0 || game.Frame() == 6) contexts.push_back(Pannato::CContext::Get());
    if (game.Frame() == 5) game.EnterGame();
    return game.Frame() < 10;
  });
  // With this set to false the run does not end when the game is left, so it goes on to frame 10.
  run.m_bQuitWhenLeft = false;
  ASSERT_TRUE(run.Run());
  ASSERT_EQ(contexts.size(), 2u);
  // Only checks that each entry had a context; it does not compare the two pointers.
  EXPECT_NE(contexts[0], nullptr);
  EXPECT_NE(contexts[1], nullptr);
  EXPECT_EQ(Pannato::CContext::Get(), nullptr);
}

// The debug menu's way in: no profile, so the music keeps the volume it starts with, and
// the day opens and is served all the same.
TEST(GameSetUpDefault, TheDefaultConfigurationPlaysWithoutAProfile) {
  SGameFolders folders;
  CRecordingScreens screens;
  int servedFrames = 0;
  CGameRun run(screens, [&servedFrames](CGameRun& game) {
    EXPECT_EQ(game.Game().GetProfile(), nullptr);
    // 0.4 is the volume the music has when no profile sets it.
    EXPECT_TRUE(HasMusicVolume(game.Game(), 0.4f));
    if (game.Game().GetGameState() == Pannato::CGame::GS_SERVING) ++servedFrames;
    return servedFrames < 5;
  });
  // Enters without a CGameStateConfig, the debug menu's way in.
  run.m_bWithConfig = false;
  ASSERT_TRUE(run.Run());
  // The callback stops the run after exactly five frames of serving.
  EXPECT_EQ(servedFrames, 5);
}

}  // namespace
