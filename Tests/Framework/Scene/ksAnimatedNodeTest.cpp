// Model nodes on a model of one node (no meshes) and an animation of two seconds moving it
// along x a unit a frame for its first second, on a frame timer stood at the times the tests choose.
#include "Framework/Scene/ksAnimatedNode.h"

#include <gtest/gtest.h>

#include <memory>

#include "Fulcra/Program/CFrameTimer.h"
#include "Fulcra/World/CAnimController.h"
#include "Fulcra/World/CAnimator_Keyframed.h"
#include "Fulcra/World/CModelInstance.h"
#include "Fulcra/World/CModelLibrary.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/BanWriter.h"
#include "Tools/ContentBuilder/Writers/BmoWriter.h"

using Kestrom::CAnimatedNode;
using Kestrom::CRenderObjectNode;

namespace {

// SetUp writes a one-node model and a keyframed animation into an in-memory folder, mounts it and
// points the global frame timer at the fixture's timer; TearDown clears that global again.
class AnimatedNodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SBmoFile model;
    model.nodes = {{"A", {0, 0, 0}, {}, -1}};
    m_Folder.Add("One.bmo", WriteBMO(model));
    SBanFile slide;
    // 20 frames at 10 a second make two seconds, so track position 0.5 means time 1.0.
    slide.frameCount = 20;
    slide.framesPerSecond = 10;
    slide.tracks.resize(1);
    slide.tracks[0].name = "A";
    // Keys at frames 0 and 10 take node A from x 0 to x 10 over the first second.
    slide.tracks[0].positionKeys = {{0, {0, 0, 0}}, {10, {10, 0, 0}}};
    m_Folder.Add("Slide.ban", WriteBAN(slide));
    m_Folder.Mount(false);
    g_pFrameTimer = &m_Timer;
    // The second argument is the step each Render advances a playing track by, as the tests below
    // show.
    m_Timer.Set(0, 0);
    m_pAnimation = std::make_unique<CAnimator_Keyframed>("Slide.ban");
  }
  void TearDown() override { g_pFrameTimer = nullptr; }

  // Binds the animation to track 0 only; any other track has no controller.
  std::unique_ptr<CAnimatedNode> Node(int32_t tracks = 2) {
    auto node = std::make_unique<CAnimatedNode>("animated", m_Library.GetModel("One"), tracks);
    node->SetAnimation(0, m_pAnimation.get());
    return node;
  }
  float NodeX(const CRenderObjectNode& node) const {
    return node.GetRenderObject()->GetModel()->m_aNodes[0].m_Pose.m_Position.x;
  }

  CVfsFolder m_Folder;
  CFrameTimer m_Timer;
  CModelLibrary m_Library;
  std::unique_ptr<CAnimator_Keyframed> m_pAnimation;
};

}  // namespace

// A new track is paused at time 0 with speed and weight 1. Whatever the loop flag, PlayAnimation
// rewinds a moved, stopped track and restores the speed that StopTrack zeroed.
TEST_F(AnimatedNodeTest, ATrackStartsStoppedAtItsStartAndPlayRestartsIt) {
  const auto node = Node();
  CAnimController* controller = node->GetController(0);
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(node->GetAnimation(0), m_pAnimation.get());
  EXPECT_TRUE(controller->m_bPaused);
  EXPECT_EQ(controller->m_fSpeed, 1.0f);
  EXPECT_EQ(controller->m_fTime, 0.0f);
  EXPECT_EQ(controller->GetWeight(), 1.0f);
  EXPECT_FALSE(node->IsPlaying());
  EXPECT_EQ(node->GetController(1), nullptr);

  for (bool loop : {true, false}) {
    node->SetTrackPosition(0, 0.5f);
    node->StopTrack(0);
    node->PlayAnimation(0, loop);
    EXPECT_EQ(controller->m_fTime, 0.0f);
    EXPECT_EQ(controller->m_fSpeed, 1.0f);
    EXPECT_EQ(controller->m_bLoop, loop);
    EXPECT_FALSE(controller->m_bPaused);
    EXPECT_TRUE(node->IsPlaying());
  }
}

// Position 0.5 is time 1.0; a half-second step makes 1.5, position 0.75. With speed 0 after
// StopTrack, a one-second step leaves it there.
TEST_F(AnimatedNodeTest, PositionsAreFractionsOfTheLengthAndStopHoldsTheTrack) {
  const auto node = Node();
  node->PlayAnimation(0, true);
  node->SetTrackPosition(0, 0.5f);
  EXPECT_FLOAT_EQ(node->GetController(0)->m_fTime, 1.0f);
  EXPECT_FLOAT_EQ(node->GetTrackPosition(0), 0.5f);
  // The time goes on from there.
  m_Timer.Set(0.5f, 0.5f);
  node->Render();
  EXPECT_FLOAT_EQ(node->GetTrackPosition(0), 0.75f);

  node->StopTrack(0);
  EXPECT_FALSE(node->IsPlaying());
  EXPECT_EQ(node->GetController(0)->m_fSpeed, 0.0f);
  m_Timer.Set(1.5f, 1);
  node->Render();
  EXPECT_FLOAT_EQ(node->GetTrackPosition(0), 0.75f);
}

// HoldTracks freezes a track for the one Render after it: two held half-second frames keep 0.25,
// and the next unheld one reaches 0.5 (time 1.0).
TEST_F(AnimatedNodeTest, HeldOnceAFrameAPlayingTrackStandsStillThenPlaysOnFromThere) {
  const auto node = Node();
  node->PlayAnimation(0, false);
  m_Timer.Set(0.5f, 0.5f);
  node->Render();
  EXPECT_FLOAT_EQ(node->GetTrackPosition(0), 0.25f);
  for (float now : {1.0f, 1.5f}) {
    m_Timer.Set(now, 0.5f);
    node->HoldTracks();
    node->Render();
    EXPECT_FLOAT_EQ(node->GetTrackPosition(0), 0.25f) << now;
  }
  m_Timer.Set(2.0f, 0.5f);
  node->Render();
  EXPECT_FLOAT_EQ(node->GetTrackPosition(0), 0.5f);

  node->StopTrack(0);
  node->HoldTracks();
  m_Timer.Set(3.0f, 1.0f);
  node->Render();
  EXPECT_FALSE(node->IsPlaying()) << "a stopped track stays stopped";
  EXPECT_FLOAT_EQ(node->GetTrackPosition(0), 0.5f);
}

// After a one-second step the key at frame 10 has put node A at x 10, so Render applied the pose.
TEST_F(AnimatedNodeTest, RenderUpdatesTheInstanceBeforeDrawingIt) {
  const auto node = Node();
  EXPECT_EQ(node->GetRenderObject()->m_nFlags, 1);
  node->PlayAnimation(0, false);
  m_Timer.Set(1, 1);
  node->Render();
  EXPECT_FLOAT_EQ(NodeX(*node), 10.0f);
}

// The old controller stays on the render object until the next Render removes it; binding null
// empties the track.
TEST_F(AnimatedNodeTest, ANewAnimationOnATrackRetiresItsOldController) {
  const auto node = Node();
  node->PlayAnimation(0, true);
  CAnimController* first = node->GetController(0);
  node->SetAnimation(0, m_pAnimation.get());
  EXPECT_NE(node->GetController(0), first);
  EXPECT_EQ(node->GetRenderObject()->GetControllers().size(), 2u);
  node->Render();
  ASSERT_EQ(node->GetRenderObject()->GetControllers().size(), 1u);
  EXPECT_EQ(node->GetRenderObject()->GetControllers()[0].get(), node->GetController(0));
  node->SetAnimation(0, nullptr);
  EXPECT_EQ(node->GetController(0), nullptr);
}

// With one track, -1, 1 and 7 are out of range: calls on them change nothing, and reads give 0 and
// null.
TEST_F(AnimatedNodeTest, TracksOutsideTheCountAreLetBe) {
  const auto node = Node(1);
  for (int32_t track : {-1, 1, 7}) {
    node->SetAnimation(track, m_pAnimation.get());
    node->PlayAnimation(track, true);
    node->SetTrackPosition(track, 0.5f);
    node->StopTrack(track);
    EXPECT_EQ(node->GetTrackPosition(track), 0.0f);
    EXPECT_EQ(node->GetController(track), nullptr);
  }
  EXPECT_EQ(node->GetRenderObject()->GetControllers().size(), 1u);
  EXPECT_FALSE(Node(0)->IsPlaying());
}

// The library counts the model while the node holds it and drops it once the node is destroyed.
TEST_F(AnimatedNodeTest, ARenderObjectNodeGivesItsModelBack) {
  {
    CRenderObjectNode node("crate", m_Library.GetModel("One"));
    node.Render();
    EXPECT_EQ(m_Library.GetCount(), 1u);
  }
  EXPECT_EQ(m_Library.GetCount(), 0u);
}
