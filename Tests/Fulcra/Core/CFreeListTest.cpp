/*
 * Tests CFreeList, a stack of spare nodes linked through each node's m_pNextFree. Pop returns the
 * last pushed node, or nullptr when empty, and Purge deletes all held nodes.
 */
#include <gtest/gtest.h>

#include "Fulcra/Core/CFreeList.h"

namespace {

struct SNode {
  SNode* m_pNextFree = nullptr;
  // Counts destructions so the test can check what Purge deleted.
  ~SNode() { ++deleted; }
  static inline int deleted = 0;
};

}  // namespace

TEST(CFreeList, PopsTheLastPushedAndPurgeDeletesTheRest) {
  SNode::deleted = 0;
  CFreeList<SNode> spare;
  EXPECT_EQ(spare.Pop(), nullptr);
  SNode* first = new SNode;
  SNode* second = new SNode;
  spare.Push(first);
  spare.Push(second);
  spare.Push(new SNode);
  EXPECT_EQ(spare.GetCount(), 3u);
  delete spare.Pop();
  EXPECT_EQ(spare.Pop(), second);
  spare.Push(second);
  spare.Purge();
  EXPECT_EQ(spare.GetCount(), 0u);
  // One node deleted by hand plus two by Purge.
  EXPECT_EQ(SNode::deleted, 3);
  EXPECT_EQ(spare.Pop(), nullptr);
}
