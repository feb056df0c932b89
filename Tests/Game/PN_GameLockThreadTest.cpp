#include <gtest/gtest.h>

#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_GameMain.h"
#include "Src/Game/PN_SoundPlayer.h"
#include "Tests/Game/IdleCallbackThread.h"

using Pannato::CContext;
using Pannato::CSoundPlayer;

// The idle sensor's thread runs the game's callback over and over while the main thread
// makes the context and its sound player, withdraws and deletes the player, then deletes the
// context, three times: the callback never reaches a player or a context that is going.
TEST(GameLockThreads, IdleCallbackNeverReachesAPlayerOrContextBeingDeleted) {
  CIdleCallbackThread idle;
  for (int round = 0; round < 3; ++round) {
    CContext::Create();
    auto* player = new CSoundPlayer;
    CContext::SetSoundPlayer(player);
    for (int frame = 0; frame < 200; ++frame) {
      Pannato::g_bIdleRan = false;
      player->Update();
    }
    EXPECT_EQ(CContext::WithdrawSoundPlayer(), player);
    delete player;
    EXPECT_EQ(CContext::WithdrawSoundPlayer(), nullptr);
    CContext::Delete();
    EXPECT_EQ(CContext::Get(), nullptr);
  }
}

TEST(GameLock, CallbackRaisesTheIdleFlagOnlyWithAContextAndItsPlayer) {
  Pannato::g_bIdleRan = false;
  GameFrameCallback();
  EXPECT_FALSE(Pannato::g_bIdleRan);
  CContext::Create();
  GameFrameCallback();
  EXPECT_FALSE(Pannato::g_bIdleRan);
  CSoundPlayer player;
  CContext::SetSoundPlayer(&player);
  GameFrameCallback();
  EXPECT_TRUE(Pannato::g_bIdleRan);
  Pannato::g_bIdleRan = false;
  EXPECT_EQ(CContext::WithdrawSoundPlayer(), &player);
  GameFrameCallback();
  EXPECT_FALSE(Pannato::g_bIdleRan);
  CContext::Delete();
  EXPECT_EQ(CContext::WithdrawSoundPlayer(), nullptr);
  CContext::Delete();
}
