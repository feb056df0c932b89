/*
 * Tests PtrToMember0 and PtrToMember1<int>, whose Create binds an object to one of its member
 * functions and returns an iPtr that Invoke calls. The cases cover calling with and without an
 * argument, a clone that outlives the call object it came from, a base class member called on a
 * derived object whose base is not first, and null inputs, which make Create return null.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Framework/App/ksPtrToMember.h"

namespace {

struct SCounter {
  int m_nCount = 0;
};

// Its members sit behind another base: calls through the derived class adjust the object.
struct SPlayer : SCounter {
  std::string m_szLog;
  void Tick() { m_szLog += "t"; }
  void Take(int value) { m_szLog += std::to_string(value); }
};

// SGame puts std::string first, so its SPlayer part sits at an offset. The test checks that the
// string part stays empty after the call.
struct SGame : std::string, SPlayer {};

}  // namespace

TEST(PtrToMember, InvokesTheMemberOnTheObject) {
  SPlayer player;
  std::unique_ptr<PtrToMember0::iPtr> tick(PtrToMember0::Create(&player, &SPlayer::Tick));
  std::unique_ptr<PtrToMember1<int>::iPtr> take(PtrToMember1<int>::Create(&player, &SPlayer::Take));
  ASSERT_TRUE(tick && take);
  tick->Invoke();
  take->Invoke(42);
  EXPECT_EQ(player.m_szLog, "t42");
}

TEST(PtrToMember, AClonedCallCallsTheSameObjectAndOutlivesItsOriginal) {
  SPlayer player;
  std::unique_ptr<PtrToMember1<int>::iPtr> clone;
  {
    std::unique_ptr<PtrToMember1<int>::iPtr> take(PtrToMember1<int>::Create(&player, &SPlayer::Take));
    // The clone is a separate object that the caller owns. It still calls the same player after
    // the original is destroyed at the end of the block.
    clone.reset(take->Clone());
  }
  ASSERT_TRUE(clone);
  clone->Invoke(7);
  EXPECT_EQ(player.m_szLog, "7");
}

TEST(PtrToMember, MembersOfABaseAreCalledOnTheRightPartOfTheObject) {
  SGame game;
  // The template argument names the derived object type while the member belongs to the base, so
  // Create must convert the object pointer to the base before the call.
  std::unique_ptr<PtrToMember0::iPtr> tick(PtrToMember0::Create<SGame>(&game, &SPlayer::Tick));
  tick->Invoke();
  EXPECT_EQ(game.m_szLog, "t");
  EXPECT_TRUE(static_cast<std::string&>(game).empty());
}

// A null object or a null member makes Create return nullptr instead of a call object.
TEST(PtrToMember, ANullObjectOrMemberGivesNoCall) {
  SPlayer player;
  EXPECT_EQ(PtrToMember0::Create<SPlayer>(nullptr, &SPlayer::Tick), nullptr);
  EXPECT_EQ(PtrToMember0::Create<SPlayer>(&player, nullptr), nullptr);
  EXPECT_EQ(PtrToMember1<int>::Create<SPlayer>(nullptr, &SPlayer::Take), nullptr);
}
