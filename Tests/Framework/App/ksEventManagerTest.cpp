/*
 * Tests the event manager's delivery of events to registered handlers. Each test handler appends
 * its one-letter name to a shared log when it handles an event and to its own string when asked
 * about the type. The returned log therefore shows which handlers were reached and in what order.
 * The tests cover targeting by id or mask, stopping when a handler answers zero, id assignment and
 * reuse, removal that fills the gap from the end, and handlers that add, remove or send events
 * during a delivery.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Framework/App/ksEventArgs.h"
#include "Framework/App/ksEventManager.h"

using namespace Kestrom;

namespace {

// Writes its name into the log when it handles an event, and 'a' + its name when it is
// asked for the type.
class CRecordingHandler : public IEventHandler {
 public:
  // The mask is written into the base class's m_nMask after construction.
  CRecordingHandler(std::string& log, char name, uint32_t mask = 0) : m_Log(log), m_cName(name) { m_nMask = mask; }

  int HandleEvent(const SEvent&) override {
    m_Log += m_cName;
    // The hook lets a test act from inside a delivery, after the name is logged.
    if (m_fnOnEvent) m_fnOnEvent();
    return m_nResult;
  }
  bool AcceptsType(int32_t type) override {
    m_szAsked += m_cName;
    // Accepts every type that is not in m_Refused.
    return m_Refused.count(type) == 0;
  }

  std::string& m_Log;
  char m_cName;
  int m_nResult = 1;
  std::set<int32_t> m_Refused;
  std::string m_szAsked;
  std::function<void()> m_fnOnEvent;
};

class EventManagerTest : public testing::Test {
 protected:
  CRecordingHandler& Add(char name, uint32_t mask = 0) {
    m_Handlers.push_back(std::make_unique<CRecordingHandler>(m_szLog, name, mask));
    m_Manager.AddHandler(m_Handlers.back().get());
    return *m_Handlers.back();
  }
  // Clears the log first, so the result holds only the names reached by this one event.
  std::string Send(int32_t type, int32_t target = 0, uint32_t mask = 0) {
    m_szLog.clear();
    SEvent event;
    event.m_nType = type;
    event.m_nTargetId = target;
    event.m_nTargetMask = mask;
    m_Manager.SendEvent(event);
    return m_szLog;
  }

  std::string m_szLog;
  CEventManager m_Manager;
  std::vector<std::unique_ptr<CRecordingHandler>> m_Handlers;
};

}  // namespace

TEST_F(EventManagerTest, WithoutTargetOrMaskEveryAcceptingHandlerGetsItInOrderUntilOneAnswersZero) {
  Add('a');
  Add('b').m_Refused = {5};
  Add('c').m_nResult = 0;
  Add('d');
  // Type 5 reaches a, is refused by b and is handled by c, which answers zero, so d is never
  // reached. Type 6 gets b as well.
  EXPECT_EQ(Send(5), "ac");
  EXPECT_EQ(Send(6), "abc");
}

TEST_F(EventManagerTest, ATargetIdReachesOnlyItsHandler) {
  Add('a');
  CRecordingHandler& b = Add('b');
  Add('c');
  EXPECT_EQ(Send(5, b.GetId()), "b");
  b.m_Refused = {5};
  EXPECT_EQ(Send(5, b.GetId()), "");
  // No handler has id 0x1234, so the event reaches nobody.
  EXPECT_EQ(Send(5, 0x1234), "");
}

TEST_F(EventManagerTest, AMaskReachesHandlersSharingABitAndTheTypeIsAskedFirst) {
  CRecordingHandler& a = Add('a', 1);
  CRecordingHandler& b = Add('b', 2);
  CRecordingHandler& c = Add('c', 3);
  // Mask 2 shares a bit with b's 2 and with c's 3 but not with a's 1. All three are still asked
  // the type, so the type is asked before the mask is checked.
  EXPECT_EQ(Send(5, 0, 2), "bc");
  EXPECT_EQ(a.m_szAsked + b.m_szAsked + c.m_szAsked, "abc");
}

TEST_F(EventManagerTest, RegisteredIdsAreNeitherZeroNorMinusOneAndRemovalGivesMinusOne) {
  CRecordingHandler& a = Add('a');
  EXPECT_NE(a.GetId(), 0);
  EXPECT_NE(a.GetId(), -1);
  // Every id has its top 16 bits set, which leaves 0x10000 possible ids.
  EXPECT_EQ(static_cast<uint32_t>(a.GetId()) & 0xFFFF0000u, 0xFFFF0000u);
  m_Manager.RemoveHandler(&a);
  EXPECT_EQ(a.GetId(), -1);
  EXPECT_EQ(Send(5), "");
  // Removing a handler that is no longer registered leaves its id at -1.
  m_Manager.RemoveHandler(&a);
  EXPECT_EQ(a.GetId(), -1);
}

TEST_F(EventManagerTest, RemovalMovesTheLastHandlerIntoTheGap) {
  Add('a');
  CRecordingHandler& b = Add('b');
  Add('c');
  Add('d');
  m_Manager.RemoveHandler(&b);
  // Removing b moves d, the last handler, into b's slot, so the order becomes a, d, c.
  EXPECT_EQ(Send(5), "adc");
}

TEST_F(EventManagerTest, RegisteringTwiceGivesANewIdAndKeepsOneEntry) {
  CRecordingHandler& a = Add('a');
  Add('b');
  const int32_t first = a.GetId();
  m_Manager.AddHandler(&a);
  EXPECT_NE(a.GetId(), first);
  EXPECT_EQ(Send(5), "ab");
  // The old id no longer reaches a, and the new id does. Only one entry remains, so a is logged
  // once.
  EXPECT_EQ(Send(5, first), "");
  EXPECT_EQ(Send(5, a.GetId()), "a");
}

TEST_F(EventManagerTest, IdsSkipMinusOneAndIdsHeldWhenTheCounterComesRound) {
  CRecordingHandler& a = Add('a');
  CRecordingHandler& b = Add('b');
  std::set<int32_t> seen;
  // 0x10000 registrations cycle b through the whole id range.
  for (int i = 0; i < 0x10000; ++i) {
    m_Manager.AddHandler(&b);
    ASSERT_NE(b.GetId(), -1);
    ASSERT_NE(b.GetId(), a.GetId());
    seen.insert(b.GetId());
  }
  // Every id but -1 and a's came round once.
  EXPECT_EQ(seen.size(), 0x10000u - 2);
}

TEST_F(EventManagerTest, HandlersRemovedAndDeletedDuringDeliveryAreNeverCalled) {
  Add('a');
  CRecordingHandler& b = Add('b');
  // c is held by a raw pointer because b's hook deletes it during a delivery.
  auto* c = new CRecordingHandler(m_szLog, 'c');
  m_Manager.AddHandler(c);
  Add('d');
  // The replacement may take c's memory: it still waits for the next event.
  std::unique_ptr<CRecordingHandler> replacement;
  b.m_fnOnEvent = [&] {
    m_Manager.RemoveHandler(c);
    delete c;
    replacement = std::make_unique<CRecordingHandler>(m_szLog, 'e');
    m_Manager.AddHandler(replacement.get());
    // The hook clears itself, so the second Send does not remove and delete c again.
    b.m_fnOnEvent = nullptr;
  };
  // c is removed before it is reached, so the first delivery logs "abd". The replacement e is
  // first reached on the second event.
  EXPECT_EQ(Send(5), "abd");
  EXPECT_EQ(Send(5), "abde");
  // Removes the replacement before the local pointer destroys it at the end of the test.
  m_Manager.RemoveHandler(replacement.get());
}

TEST_F(EventManagerTest, AHandlerRemovingAnEarlierOneKeepsTheRestOfTheDeliveryInOrder) {
  CRecordingHandler& a = Add('a');
  Add('b');
  CRecordingHandler& c = Add('c');
  Add('d');
  Add('e');
  // Removing a moves e to the front of the live array; this delivery keeps its order.
  c.m_fnOnEvent = [&] { m_Manager.RemoveHandler(&a); };
  // a is removed after it has been called, and the rest of this delivery still runs b, c, d, e in
  // order. The next event starts from e, which now fills slot 0.
  EXPECT_EQ(Send(5), "abcde");
  c.m_fnOnEvent = nullptr;
  EXPECT_EQ(Send(5), "ebcd");
}

TEST_F(EventManagerTest, AHandlerMaySendEventsWhileOneIsDelivered) {
  CRecordingHandler& a = Add('a');
  CRecordingHandler& b = Add('b');
  b.m_Refused = {5};
  Add('c');
  a.m_fnOnEvent = [&] {
    // The hook is cleared before the inner send, so a does not send again from inside it.
    a.m_fnOnEvent = nullptr;
    SEvent inner;
    inner.m_nType = 6;
    m_szLog += '(';
    m_Manager.SendEvent(inner);
    m_szLog += ')';
  };
  // The inner type-6 event reaches a, b and c in full. The outer type-5 event is then refused by b
  // and ends at c.
  EXPECT_EQ(Send(5), "a(abc)c");
}

TEST(EventArgs, CarryTheirPayloadKind) {
  const CIntEventArgs number(-7);
  const CBoolEventArgs flag(true);
  EXPECT_EQ(number.GetKind(), 4);
  EXPECT_EQ(number.m_nValue, -7);
  EXPECT_EQ(flag.GetKind(), 5);
  EXPECT_TRUE(flag.m_bValue);
}
