/*
 * Checks the game context's single instance: Get answers null before Create, Create makes one
 * whose service pointers all start null, a second Create keeps that same object, and deleting it
 * makes Get null again, so a later Create makes a fresh one.
 */
#include "Src/Game/PN_Context.h"

#include <gtest/gtest.h>

namespace {

TEST(Context, IsMadeOnceWithEveryServiceNullAndForgottenWhenDeleted) {
  ASSERT_EQ(Pannato::CContext::Get(), nullptr);
  Pannato::CContext::Create();
  Pannato::CContext* context = Pannato::CContext::Get();
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(context->m_pEventManager, nullptr);
  EXPECT_EQ(context->m_pSaveModule, nullptr);
  EXPECT_EQ(context->m_pDictionary, nullptr);
  EXPECT_EQ(context->m_pGameData, nullptr);
  EXPECT_EQ(context->m_pLevelData, nullptr);
  EXPECT_EQ(context->m_pFlyingScores, nullptr);
  EXPECT_EQ(context->m_pWheel, nullptr);
  EXPECT_EQ(context->m_pStats, nullptr);
  EXPECT_EQ(context->m_pPlayer, nullptr);
  EXPECT_EQ(context->m_pEffects, nullptr);
  EXPECT_EQ(context->m_pTable, nullptr);
  EXPECT_EQ(context->m_pSoundPlayer, nullptr);
  EXPECT_EQ(context->m_pTextBubble, nullptr);
  EXPECT_EQ(context->m_pComics, nullptr);
  EXPECT_EQ(context->m_pAchievementBubble, nullptr);
  EXPECT_EQ(context->m_pEffectPlayer, nullptr);

  // The test expects a repeated Create to leave the existing instance in place, so a pointer taken
  // earlier stays the one Get returns.
  Pannato::CContext::Create();
  EXPECT_EQ(Pannato::CContext::Get(), context);

  // Deleting through the plain pointer is what clears Get; no other teardown call is made.
  delete context;
  EXPECT_EQ(Pannato::CContext::Get(), nullptr);
  Pannato::CContext::Create();
  EXPECT_NE(Pannato::CContext::Get(), nullptr);
  delete Pannato::CContext::Get();
}

}  // namespace
