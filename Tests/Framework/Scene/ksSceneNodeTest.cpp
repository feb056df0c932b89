/*
 * Tests a scene node's starting state, how Hide and Show change its flags, its ownership of
 * materials, and how the vertex routines pack colours and copy positions and texture coordinates.
 */
#include "Framework/Scene/ksSceneNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework/Scene/ksDefaultMaterial.h"
#include "Framework/Scene/ksSceneRoutines.h"
#include "Tests/Framework/Scene/SceneTestNodes.h"

using namespace Kestrom;

namespace {

// Tells when it is deleted.
class CWatchedMaterial : public CDefaultMaterial {
 public:
  // Sets the flag in its destructor, so the test can see when the node deletes it.
  explicit CWatchedMaterial(bool* deleted) : CDefaultMaterial("watched"), m_pDeleted(deleted) {}
  ~CWatchedMaterial() override { *m_pDeleted = true; }

 private:
  bool* m_pDeleted;
};

}  // namespace

// A new node has flags 7, all three bits set, and a default material named "DefaultMat" with one
// pass and no current pass (-1).
TEST(SceneNode, StartsShownCulledWithTheDefaultMaterial) {
  CLoggingNode node("n", nullptr);
  EXPECT_EQ(node.m_nFlags, 7u);
  EXPECT_STREQ(node.m_szName.GetText(), "n");
  ASSERT_NE(dynamic_cast<CDefaultMaterial*>(node.GetMaterial()), nullptr);
  EXPECT_STREQ(node.GetMaterial()->m_szName.GetText(), "DefaultMat");
  EXPECT_EQ(node.GetMaterial()->m_nPassCount, 1);
  EXPECT_EQ(node.GetMaterial()->m_nCurrentPass, -1);
}

TEST(SceneNode, HideAndShowToggleVisibleAndShownAndKeepCulling) {
  // Hide clears the bits 1 and 2 and Show sets them, while bit 4 is kept. For example, 5 hides to
  // 4 and shows as 7, and 0 stays 0 and shows as 3.
  const struct { uint32_t before, hidden, shown; } kCases[] = {{7, 4, 7}, {3, 0, 3}, {4, 4, 7}, {5, 4, 7}, {0, 0, 3}};
  for (const auto& c : kCases) {
    CLoggingNode node("n", nullptr);
    node.m_nFlags = c.before;
    node.Hide();
    EXPECT_EQ(node.m_nFlags, c.hidden) << c.before;
    node.Show();
    EXPECT_EQ(node.m_nFlags, c.shown) << c.before;
  }
}

// SetMaterial deletes the old material unless it is handed the same pointer again, and the node
// deletes its current material when destroyed.
TEST(SceneNode, SetMaterialDeletesTheOldOneAndTheNodeItsLast) {
  bool firstDeleted = false, secondDeleted = false;
  {
    CLoggingNode node("n", nullptr);
    node.SetMaterial(new CWatchedMaterial(&firstDeleted));
    node.SetMaterial(node.GetMaterial());  // the same one again is kept
    EXPECT_FALSE(firstDeleted);
    node.SetMaterial(new CWatchedMaterial(&secondDeleted));
    EXPECT_TRUE(firstDeleted);
    EXPECT_FALSE(secondDeleted);
  }
  EXPECT_TRUE(secondDeleted);
}

// Each colour byte is doubled and capped at 255, for example 64 to 128 and 200 to 400 to 255. Byte
// 0 goes to bits 16-23, byte 1 to bits 8-15, byte 2 to bits 0-7 and byte 3 to bits 24-31; the 2D
// vertex gets z 0.
TEST(SceneRoutines, VertexColoursAreDoubledAndClamped) {
  const struct {
    uint8_t byte;
    uint32_t stored;
  } kCases[] = {{0, 0}, {64, 128}, {127, 254}, {128, 255}, {200, 255}};
  for (const auto& c : kCases) {
    const uint8_t colour[4] = {c.byte, 1, 2, 3};
    const SDeviceVertex flat = MakeVertex2D(10, 20, colour, 0.25f, 0.75f);
    // The shift binds tighter than the or, so the stored value lands in bits 16-23 of the
    // constant's other three doubled bytes.
    EXPECT_EQ(flat.nColor, 0x06000204u | c.stored << 16) << int(c.byte);
    const SDeviceVertex deep = MakeVertex3D(1, 2, 3, colour, 0.5f, 1);
    EXPECT_EQ(deep.nColor, flat.nColor);
    EXPECT_EQ(std::vector<float>({flat.x, flat.y, flat.z, flat.u, flat.v}),
              std::vector<float>({10, 20, 0, 0.25f, 0.75f}));
    EXPECT_EQ(std::vector<float>({deep.x, deep.y, deep.z, deep.u, deep.v}), std::vector<float>({1, 2, 3, 0.5f, 1}));
  }
}
