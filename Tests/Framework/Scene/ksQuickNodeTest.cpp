/*
 * Checks that CQuickNode keeps its own copy of the delegate, so it still draws after the caller
 * frees the original. Setting null, or building with null, draws nothing.
 */
#include "Framework/Scene/ksQuickNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Kestrom::CQuickNode;

namespace {

struct SDrawer {
  void DrawA() { m_Log += "a"; }
  void DrawB() { m_Log += "b"; }
  std::string m_Log;
};

}  // namespace

TEST(QuickNode, DrawsThroughACopyOfItsDelegateAndWithoutOneNothing) {
  SDrawer drawer;
  std::unique_ptr<PtrToMember0::iPtr> a(PtrToMember0::Create(&drawer, &SDrawer::DrawA));
  CQuickNode node("quick", a.get());
  EXPECT_NE(node.GetObject(), a.get());
  a.reset();  // the node's copy outlives the caller's
  node.Render();
  EXPECT_EQ(drawer.m_Log, "a");

  std::unique_ptr<PtrToMember0::iPtr> b(PtrToMember0::Create(&drawer, &SDrawer::DrawB));
  node.SetObject(b.get());
  b.reset();
  node.Render();
  EXPECT_EQ(drawer.m_Log, "ab");
  // Handing the node its own copy leaves it drawing B.
  node.SetObject(node.GetObject());  // its own copy again: kept
  node.Render();
  EXPECT_EQ(drawer.m_Log, "abb");

  node.SetObject(nullptr);
  node.Render();
  CQuickNode empty("empty", nullptr);
  empty.Render();
  EXPECT_EQ(drawer.m_Log, "abb");
}
