/*
 * Packs the demo models and wave animation as the game would read them, then loads them through
 * the engine's model and animator classes. The crate must be a single box on one node. The arm
 * must be a three-bone chain whose vertices follow their own segment. The wave must play the arm's
 * tip at the same place whether it is driven keyframed, on the tip node alone, or as a skeleton
 * over the whole chain.
 */
#include "Tools/ContentBuilder/Writers/DemoModels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Fulcra/World/AnimEventRing.h"
#include "Fulcra/World/CAnimator_Keyframed.h"
#include "Fulcra/World/CAnimator_KeyframedSkeleton.h"
#include "Fulcra/World/CModel.h"
#include "Fulcra/World/ModelMeshPlan.h"
#include "Support/VfsFolder.h"

namespace {

// The demo models and animation, packed as the game reads them.
void MountDemo(CVfsFolder& folder) {
  // Files must be added before Pack, and Pack must run before Mount(true) so the archive exists to
  // mount.
  for (const SArchiveFile& file : MakeDemoModels()) {
    folder.Add(file.m_szPath, file.m_aData);
  }
  folder.Pack();
  folder.Mount(true);
}

}  // namespace

TEST(DemoModels, TheCrateIsOneBoxOfOneNode) {
  CVfsFolder folder;
  MountDemo(folder);
  // Looked up with backslashes, as the game spells its paths.
  const SModelFile crate = CModel::ReadFile("Models\\DemoCrate.bmo");
  ASSERT_EQ(crate.m_aNodes.size(), 1u);
  ASSERT_EQ(crate.m_aChunks.size(), 1u);
  EXPECT_STREQ(crate.m_aChunks[0].m_szMaterial.GetText(), "DemoCrate");
  // A box made of triangles: 6 faces x 2 triangles x 3 vertices = 36.
  EXPECT_EQ(crate.m_aChunks[0].m_aVertices.size(), 36u);
  EXPECT_EQ(crate.m_BoxMin.x, -0.5f);
  EXPECT_EQ(crate.m_BoxMax.z, 0.5f);
}

TEST(DemoModels, TheArmIsAChainOfThreeBonesEachMovingItsSegment) {
  CVfsFolder folder;
  MountDemo(folder);
  const SModelFile arm = CModel::ReadFile("Models\\DemoArm.bmo");
  ASSERT_EQ(arm.m_aNodes.size(), 3u);
  // Each node's parent points at the node before it, inside the same vector.
  EXPECT_EQ(arm.m_aNodes[2].m_pParent, &arm.m_aNodes[1]);
  EXPECT_EQ(arm.m_aNodes[1].m_pParent, &arm.m_aNodes[0]);
  ASSERT_EQ(arm.m_aChunks.size(), 1u);
  const SModelChunk& chunk = arm.m_aChunks[0];
  EXPECT_STREQ(chunk.m_szMaterial.GetText(), "DemoSkin");
  EXPECT_EQ(chunk.m_anBones, (std::vector<uint32_t>{0, 1, 2}));
  // Segment i runs from x = i to i + 1 and its vertices weigh on slot i, which is bone i.
  for (const SModelVertex& vertex : chunk.m_aVertices) {
    // Takes the bone slot with more than half the weight, falling back to slot 0.
    const int heaviest = vertex.m_afWeights[1] > 0.5f ? 1 : vertex.m_afWeights[2] > 0.5f ? 2 : 0;
    EXPECT_GE(vertex.m_Position.x, heaviest);
    EXPECT_LE(vertex.m_Position.x, heaviest + 1);
    // Slot i holds bone i, matching the chunk's bone list 0, 1, 2.
    EXPECT_EQ(vertex.m_anBones[heaviest], heaviest);
  }
}

TEST(DemoModels, TheWaveLoopsWithEventsAndABobbingOffsetAndPlaysAsASkeleton) {
  CVfsFolder folder;
  MountDemo(folder);
  CAnimator_Keyframed wave("Animations\\DemoArmWave.ban");
  const CKeyframedAnimation& animation = wave.GetAnimation();
  EXPECT_FLOAT_EQ(wave.GetLength(), 2.0f);
  EXPECT_EQ(animation.m_aEvents.size(), 3u);
  ASSERT_NE(animation.FindTrack("$OFFSET$"), nullptr);
  EXPECT_GT(animation.FindTrack("$OFFSET$")->m_Positions.m_aKeys.size(), 1u);
  const SVectorKeyList& root = animation.FindTrack("ArmRoot")->m_Positions;
  // The last key sits 5 frames before the end, so the loop blends from it back to the first key.
  EXPECT_EQ(root.m_aKeys.back().m_nFrame + 5, animation.m_nFrameCount) << "the last key leads round to the first";

  // Played keyframed or as a skeleton, the tip stands at the same place.
  const SModelFile arm = CModel::ReadFile("Models\\DemoArm.bmo");
  // A copy of the tip with its parent cleared, so the keyframed animator places it alone.
  SModelNode tip = arm.m_aNodes[2];
  tip.m_pParent = nullptr;
  CAnimator_KeyframedSkeleton skeleton("Animations\\DemoArmWave.ban");
  std::vector<SModelNode> nodes = arm.m_aNodes;
  // A copied vector keeps parent pointers into arm.m_aNodes, so each copy is relinked to the node
  // before it in the copy.
  for (size_t i = 1; i < nodes.size(); ++i) nodes[i].m_pParent = &nodes[i - 1];
  std::vector<std::unique_ptr<CAttachedInfo>> bones;
  for (SModelNode& node : nodes) bones.emplace_back(skeleton.CreateAttachment(&node));
  // The skeleton's shared timing is set on this attachment made for no node, and the bone
  // attachments read from it.
  std::unique_ptr<CAttachedInfo> context(skeleton.CreateAttachment(nullptr));
  std::unique_ptr<CAttachedInfo> keyframed(wave.CreateAttachment(&tip));
  // The event ring is created before any time is set, presumably because setting the time can fire
  // the wave's three events, and it is reset afterwards.
  AnimEventRing::Create();
  for (float time : {0.5f, 1.0f, 1.5f}) {  // on keys: between them the keyframed positions take chords
    // Full blend weight, so the pose is the animation's alone.
    g_fAnimBlendWeight = 1.0f;
    skeleton.SetTime(context.get(), time, -1.0f, true);
    wave.SetTime(nullptr, time, -1.0f, true);
    SNodePose asSkeleton, asKeyframed;
    // bones[2] belongs to the tip, the node compared with the keyframed one.
    skeleton.Apply(asSkeleton, bones[2].get());
    wave.Apply(asKeyframed, keyframed.get());
    EXPECT_NEAR(asSkeleton.m_Position.x, asKeyframed.m_Position.x, 1e-4f) << time;
    EXPECT_NEAR(asSkeleton.m_Position.y, asKeyframed.m_Position.y, 1e-4f) << time;
  }
  AnimEventRing::Reset();
}
