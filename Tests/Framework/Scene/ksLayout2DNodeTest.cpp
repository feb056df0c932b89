#include "Framework/Scene/ksLayout2DNode.h"

#include <gtest/gtest.h>

#include "Framework/Scene/ksSceneManager.h"

using namespace Kestrom;

// The layout goes with the node (a leak or a double free shows under the sanitizers).
TEST(Layout2DNode, OwnsItsLayoutAndDrawsNothing) {
  CSceneManager manager;
  CLayout2D* layout = new CLayout2D();
  layout->Add(new SLayoutObject(SLayoutObject::kDummy), false);
  CLayout2DNode* node = new CLayout2DNode("layout", layout);
  EXPECT_EQ(node->GetLayout(), layout);
  manager.AddNode(node, "Default");
  node->Reset();
  node->Render();
  EXPECT_EQ(layout->GetCount(), 1u);
  manager.RemoveNode(node);

  CLayout2DNode none("none", nullptr);
  none.Render();
}
