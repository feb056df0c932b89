/*
 * Checks that an animated node draws its child along the current track's positions, laid down, and
 * restores the world matrix afterwards; a recording child keeps the matrix it was drawn with.
 */
#include "Src/Gui/PN_AnimatedNode.h"

#include <gtest/gtest.h>

#include "Fulcra/Math/Matrix4.h"
#include "Fulcra/Render/RenderMatrices.h"
#include "Fulcra/World/CKeyframedAnimation.h"

using namespace Pannato;

namespace {

// Keeps the world matrix it was drawn with.
class CRecordingChild : public Kestrom::ISceneNode {
 public:
  CRecordingChild() : ISceneNode("child") {}
  void Reset() override {}
  // Stores the world matrix in force when the node draws it.
  void Render() override { m_World = GetWorldMatrix(); }
  Matrix4 m_World;
};

// One track "PATH" from (0, 0, 0) at frame 0 to (10, 0, 0) at frame 10, of 20 frames.
CKeyframedAnimation Path() {
  CKeyframedAnimation animation;
  animation.m_nFrameCount = 20;
  animation.m_bLoop = false;
  SKeyframedTrack track;
  track.m_szName = "PATH";
  track.m_Positions.m_aKeys = {{0, 0, {0, 0, 0, 0}}, {0, 10, {10, 0, 0, 0}}};
  track.m_Positions.Prepare(20);
  animation.m_aTracks.push_back(track);
  return animation;
}

}  // namespace

TEST(AnimatedNode, TheChildFollowsTheTracksPositionsLaidDown) {
  const CKeyframedAnimation animation = Path();
  CRecordingChild child;
  CAnimatedNode node("animated", &child);
  node.m_fTimeScale = 2.0f;
  node.m_aTracks = {{&animation, "PATH", 2.5f}, {&animation, "Path", 2.5f}};
  SetWorldMatrix(Matrix4::Identity());
  // Track 0 names "PATH" exactly: the child lands at x 5, halfway along, its y axis along -z;
  // "Path" and the index past both entries leave x and that axis at 0.
  const struct {
    int32_t track;
    float x;
    float yAxisZ;                                                     // where the child's y axis points in z
  } kCases[] = {{0, 5.0f, -1.0f}, {1, 0.0f, 0.0f}, {2, 0.0f, 0.0f}};  // names compare exactly
  for (const auto& c : kCases) {
    node.m_nCurrentTrack = c.track;
    node.Render();
    EXPECT_NEAR(child.m_World.m[12], c.x, 1e-5f) << c.track;
    EXPECT_NEAR(child.m_World.m[6], c.yAxisZ, 1e-5f) << c.track;
    EXPECT_EQ(GetWorldMatrix().m[12], 0.0f) << "restored";
  }
}
