// Instances playing animation files on a model of two nodes (no meshes), on a frame timer
// stood at the times the tests choose.
#include "Fulcra/World/CModelInstance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Fulcra/Program/CFrameTimer.h"
#include "Fulcra/World/AnimEventRing.h"
#include "Fulcra/World/CAnimController.h"
#include "Fulcra/World/CAnimator_Cutscene.h"
#include "Fulcra/World/CAnimator_Keyframed.h"
#include "Fulcra/World/CAnimator_KeyframedOffset.h"
#include "Fulcra/World/CAnimator_KeyframedSkeleton.h"
#include "Fulcra/World/CModelLibrary.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/BanWriter.h"
#include "Tools/ContentBuilder/Writers/BmoWriter.h"

namespace {

const float kPi = 3.14159265f;

// Fixture for instances of the two-node model "Pair": it holds the folder the model and animation
// files are read from, the library that loads the model, and the clock the instances read through
// the global frame timer.
class CModelInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SBmoFile model;
    // Node entries read as name, pivot, spheres and parent index. "A" is a root with its pivot at
    // x 1. "B" has its pivot at x 2 and hangs from node 0, "A".
    model.nodes = {{"A", {1, 0, 0}, {}, -1}, {"B", {2, 0, 0}, {}, 0}};
    Add("Pair.bmo", WriteBMO(model));
    m_Folder.Mount(false);
    // Instances and controllers read the time through the global, so it must point at this
    // fixture's timer before any controller is made.
    g_pFrameTimer = &m_Timer;
    // Tests that never move the clock run at time 0 with a step of 0, so a controller started here
    // begins at time 0.
    At(0, 0);
  }
  // The timer dies with the fixture, so the global is cleared to keep later code from reaching it.
  void TearDown() override { g_pFrameTimer = nullptr; }

  void Add(const std::string& path, const std::vector<uint8_t>& bytes) { m_Folder.Add(path, bytes); }
  // An animation of one second at 10 frames a second, its track named after the node.
  template <class TAnimator = CAnimator_Keyframed>
  std::unique_ptr<TAnimator> Animation(const std::string& name, const SBanFile& file) {
    // The bytes go into the folder under the same path the animator is then constructed from.
    Add(name + ".ban", WriteBAN(file));
    return std::make_unique<TAnimator>((name + ".ban").c_str());
  }
  // Every call makes a new instance, but the library hands each one the same shared "Pair" model,
  // as the reference count of 2 in InstancesOfOneModelKeepTheirOwnMatrices shows.
  std::unique_ptr<CModelInstance> Instance() { return std::make_unique<CModelInstance>(m_Library.GetModel("Pair")); }
  void At(float time, float step) { m_Timer.Set(time, step); }

  CVfsFolder m_Folder;
  CFrameTimer m_Timer;
  CModelLibrary m_Library;
};

// Node "A" standing at x (y, z 0) from frame 0 to the end.
SBanFile StandAt(float x, const char* node = "A") {
  SBanFile file;
  // Ten frames at ten frames a second make the animation one second long, so its time in seconds
  // and its progress are the same number.
  file.frameCount = 10;
  file.framesPerSecond = 10;
  file.tracks.resize(1);
  file.tracks[0].name = node;
  // Keys are {frame, value}; one key at frame 0 holds the value over every frame.
  file.tracks[0].positionKeys = {{0, {x, 0, 0}}};
  return file;
}

// Node "A" moving along x from 0 at frame 0 to 10 at frame 9, and standing at 10.
SBanFile Slide() {
  SBanFile file = StandAt(0);
  // Between the keys x grows by 10/9 a frame; from frame 9 to the end it stays at 10.
  file.tracks[0].positionKeys.push_back({9, {10, 0, 0}});
  return file;
}

// Keeps each event with the controller it came from, in the order the instance delivers them.
class CEventLog : public IAnimEventListener {
 public:
  void OnAnimEvent(CAnimController* controller, uint32_t id) override { m_Events.emplace_back(controller, id); }

  std::vector<std::pair<CAnimController*, uint32_t>> m_Events;
};

}  // namespace

// The two numbers passed to PlayAnimation are a weight rate and a starting weight (see
// AFadeInStopsAtWeightOne). With both 0 the controller can never contribute, so the first Update
// either drops it or, with keep-finished set, keeps it paused.
TEST_F(CModelInstanceTest, AControllerOfNoWeightAndNoRateEndsOnTheNextUpdate) {
  const auto animation = Animation("Stand", StandAt(3));
  for (int32_t keepFinished : {0, 1}) {
    const auto instance = Instance();
    instance->SetKeepFinished(keepFinished);
    CAnimController* controller = instance->PlayAnimation(animation.get(), 0, 0);
    ASSERT_EQ(instance->GetControllers().size(), 1u);
    instance->Update();
    if (keepFinished) {
      ASSERT_EQ(instance->GetControllers().size(), 1u);
      EXPECT_TRUE(controller->m_bPaused);
    } else {
      EXPECT_TRUE(instance->GetControllers().empty());
    }
    EXPECT_EQ(instance->GetModel()->m_aNodes[0].m_Pose.m_Position.x, 0.0f) << "nothing applied";
  }
}

TEST_F(CModelInstanceTest, AFadeInStopsAtWeightOne) {
  const auto animation = Animation("Stand", StandAt(3));
  const auto instance = Instance();
  // A weight rate of 2.5 a second over steps of 0.1 s adds 0.25 a step: 0.25, 0.5, 0.75, then 1,
  // where the weight stops and the rate is set back to 0.
  CAnimController* controller = instance->PlayAnimation(animation.get(), 2.5f, 0);
  const float weights[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 1.0f};
  float time = 0;
  for (float weight : weights) {
    At(time += 0.1f, 0.1f);
    instance->Update();
    EXPECT_FLOAT_EQ(controller->GetWeight(), weight) << time;
  }
  EXPECT_EQ(controller->m_fWeightRate, 0.0f);
  EXPECT_FLOAT_EQ(instance->GetModel()->m_aNodes[0].m_Pose.m_Position.x, 3.0f);
}

TEST_F(CModelInstanceTest, OneShotControllersHoldAtTheirEnds) {
  const auto animation = Animation("Slide", Slide());
  const auto instance = Instance();
  CAnimController* forward = instance->PlayAnimation(animation.get(), 0, 1);
  forward->SetLoop(false);
  // At 2.5 s a one-second, non-looping animation is well past its end, so the time holds at 1 and
  // node A holds at frame 9's x of 10.
  At(2.5f, 0.1f);
  instance->Update();
  EXPECT_EQ(forward->m_fTime, 1.0f);
  EXPECT_EQ(instance->GetModel()->m_aNodes[0].m_Pose.m_Position.x, 10.0f);

  // The clock goes back to 0 so the second controller starts from there.
  At(0, 0);
  const auto backward = Instance();
  CAnimController* controller = backward->PlayAnimation(animation.get(), 0, 1);
  controller->SetLoop(false);
  controller->m_nDirection = CAnimController::kBackward;
  // A backward controller starts at progress 1. At 0.3 s it has run 0.3 back to 0.7, and at 4 s it
  // holds at 0.
  controller->SetProgress(1);
  At(0.3f, 0.1f);
  backward->Update();
  EXPECT_FLOAT_EQ(controller->m_fTime, 0.7f);
  At(4, 0.1f);
  backward->Update();
  EXPECT_EQ(controller->m_fTime, 0.0f);
}

TEST_F(CModelInstanceTest, TwoBlendingControllersOfEqualWeightGiveTheMeanPose) {
  SBanFile turned = StandAt(6);
  // Quaternions are (x, y, z, w) with the sine and cosine of half the angle, so this is a quarter
  // turn about z.
  turned.tracks[0].rotationKeys = {{0, {0, 0, std::sin(kPi / 4), std::cos(kPi / 4)}}};
  const auto first = Animation("First", StandAt(2)), second = Animation("Second", turned);
  const auto instance = Instance();
  instance->PlayAnimation(first.get(), 0, 1);
  instance->PlayAnimation(second.get(), 0, 1);
  instance->Update();
  const SNodePose& pose = instance->GetModel()->m_aNodes[0].m_Pose;
  // Both controllers have weight 1, so positions 2 and 6 average to 4 and the weights add to 2.
  EXPECT_FLOAT_EQ(pose.m_Position.x, 4.0f);
  EXPECT_FLOAT_EQ(pose.m_fWeightTotal, 2.0f);
  EXPECT_NEAR(pose.m_Rotation.z, std::sin(kPi / 8), 1e-6f) << "half of the quarter turn";
  EXPECT_EQ(instance->GetModel()->m_aNodes[1].m_Pose.m_fWeightTotal, 0.0f) << "no track for B";
}

// Offset keys of 5 from a rest position of 1: whichever controller is played first, the offset
// of 4 adds to the blended pose.
TEST_F(CModelInstanceTest, AdditiveControllersApplyAfterTheBlendingOnes) {
  // The offset animator takes the keyed 5 less the rest position of 1, an offset of 4. The two
  // blending controllers at 2 and 4 give 3, and 3 + 4 = 7.
  SBanFile offsetFile = StandAt(5);
  offsetFile.tracks[0].position = {1, 0, 0};
  const auto offset = Animation<CAnimator_KeyframedOffset>("Offset", offsetFile);
  const auto first = Animation("First", StandAt(2)), second = Animation("Second", StandAt(4));
  for (bool offsetFirst : {true, false}) {
    const auto instance = Instance();
    if (offsetFirst) instance->PlayAnimation(offset.get(), 0, 1);
    instance->PlayAnimation(first.get(), 0, 1);
    instance->PlayAnimation(second.get(), 0, 1);
    if (!offsetFirst) instance->PlayAnimation(offset.get(), 0, 1);
    // Whichever order they were played in, the additive controller ends up last in the list.
    EXPECT_EQ(instance->GetControllers().back()->GetAnimator(), offset.get());
    instance->Update();
    EXPECT_FLOAT_EQ(instance->GetModel()->m_aNodes[0].m_Pose.m_Position.x, 7.0f) << offsetFirst;
    EXPECT_FALSE(instance->GetModel()->m_aNodes[0].m_Pose.m_bReplaceable);
  }
}

// Node A (pivot 1 along x) turned a quarter about z and placed at (5, 0, 0): its pivot goes to
// its place and a point one along x from the pivot one along y from there. The pose's scale
// stays out.
TEST_F(CModelInstanceTest, NodeMatricesTurnAboutThePivotAndMoveToThePlace) {
  SBanFile file = StandAt(5);
  file.tracks[0].rotationKeys = {{0, {0, 0, std::sin(kPi / 4), std::cos(kPi / 4)}}};
  // A scale of 3 is keyed, yet the points checked below land as if unscaled.
  file.tracks[0].scaleKeys = {{0, {3, 3, 3}}};
  const auto animation = Animation("Turn", file);
  const auto instance = Instance();
  instance->PlayAnimation(animation.get(), 0, 1);
  instance->Update();
  const Matrix4& matrix = instance->GetNodeMatrix(0);
  // (1, 0, 0) is A's pivot; (2, 0, 0) is one along x from it. The quarter turn about z sends that
  // direction to +y, so the point lands at (5, 1).
  const Vector3 pivot = TransformPoint({1, 0, 0, 0}, matrix), along = TransformPoint({2, 0, 0, 0}, matrix);
  EXPECT_NEAR(pivot.x, 5.0f, 1e-5f);
  EXPECT_NEAR(pivot.y, 0.0f, 1e-5f);
  EXPECT_NEAR(along.x, 5.0f, 1e-5f);
  EXPECT_NEAR(along.y, 1.0f, 1e-5f);
  // B has no track of its own; its parent A is turned and moved, yet B's matrix takes the point
  // (2, 0, 0), its pivot, to x 0.
  const Vector3 untouched = TransformPoint({2, 0, 0, 0}, instance->GetNodeMatrix(1));
  EXPECT_NEAR(untouched.x, 0.0f, 1e-6f) << "B at rest: minus its pivot";
}

TEST_F(CModelInstanceTest, AnOffsetTrackMovesTheOffsetNode) {
  // The track is named in lower case, while the instance's offset node is named in capitals; the
  // track still drives that node.
  const auto animation = Animation("Bob", StandAt(0.5f, "$offset$"));
  const auto instance = Instance();
  instance->PlayAnimation(animation.get(), 0, 1);
  instance->Update();
  EXPECT_STREQ(instance->GetOffsetNode().m_szName.GetText(), "$OFFSET$");
  EXPECT_EQ(instance->GetOffsetNode().m_Pose.m_Position.x, 0.5f);
  // The offset node's matrix sits after the model's two nodes, at index 2, and its translation is
  // in m[12].
  EXPECT_EQ(instance->GetNodeMatrix(2).m[12], 0.5f);
}

// Events at frames 2 and 5 of the first animation, none in the second.
TEST_F(CModelInstanceTest, EventsReachTheListenerWithTheirControllerOrAreGone) {
  SBanFile eventful = StandAt(1);
  // Events are {frame, id}. At ten frames a second, frames 2 and 5 fall at 0.2 and 0.5 s, so the
  // update at 0.2 s passes the first and the one at 0.6 s the second.
  eventful.events = {{2, 20}, {5, 50}};
  const auto animation = Animation("Eventful", eventful), quiet = Animation("Quiet", StandAt(2));
  const auto instance = Instance();
  CAnimController* controller = instance->PlayAnimation(animation.get(), 0, 1);
  instance->PlayAnimation(quiet.get(), 0, 1);
  CEventLog log;
  instance->SetListener(&log);
  At(0.2f, 0.2f);
  instance->Update();
  At(0.6f, 0.4f);
  instance->Update();
  ASSERT_EQ(log.m_Events.size(), 2u);
  EXPECT_EQ(log.m_Events[0], std::make_pair(controller, 20u));
  EXPECT_EQ(log.m_Events[1], std::make_pair(controller, 50u));

  // With no listener and the time sent back, whatever events the next update passes are not left
  // waiting in AnimEventRing.
  instance->SetListener(nullptr);
  controller->SetProgress(0);
  At(0.8f, 0.2f);
  instance->Update();
  EXPECT_EQ(AnimEventRing::Count(), 0u);
}

TEST_F(CModelInstanceTest, TimeControlsKeepTheTimeGoingOnFromWhereItIs) {
  const auto animation = Animation("Slide", Slide());
  const auto instance = Instance();
  CAnimController* controller = instance->PlayAnimation(animation.get(), 0, 1);
  // With a one-second animation, a progress of 0.5 is a time of 0.5, and an update at the same
  // clock leaves it there.
  controller->SetProgress(0.5f);
  EXPECT_EQ(controller->m_fTime, 0.5f);
  EXPECT_EQ(controller->GetProgress(), 0.5f);
  controller->UpdateTime();
  EXPECT_EQ(controller->m_fTime, 0.5f);
  At(0.1f, 0.1f);
  controller->m_fSpeed = 2;
  // SyncStartTime follows each change of speed or direction. At speed 2, the 0.1 s to the clock's
  // 0.2 adds 0.2, giving 0.7; running backward, the next 0.1 s takes it back to 0.5.
  controller->SyncStartTime();
  controller->UpdateTime();
  EXPECT_NEAR(controller->m_fTime, 0.5f, 1e-5f) << "a new speed";
  At(0.2f, 0.1f);
  controller->UpdateTime();
  EXPECT_NEAR(controller->m_fTime, 0.7f, 1e-5f);
  controller->m_nDirection = CAnimController::kBackward;
  controller->SyncStartTime();
  controller->UpdateTime();
  EXPECT_NEAR(controller->m_fTime, 0.7f, 1e-5f) << "a new direction";
  At(0.3f, 0.1f);
  controller->UpdateTime();
  EXPECT_NEAR(controller->m_fTime, 0.5f, 1e-5f);
  controller->SetPaused(true);
  At(5, 0.1f);
  controller->UpdateTime();
  EXPECT_NEAR(controller->m_fTime, 0.5f, 1e-5f) << "paused";
  controller->SetPaused(false);
  At(5.1f, 0.1f);
  controller->UpdateTime();
  // The pause from 0.3 s to 5 s is not counted. Only the 0.1 s after resuming runs, backward at
  // speed 2, taking 0.5 to 0.3.
  EXPECT_NEAR(controller->m_fTime, 0.3f, 1e-5f) << "resumed where it stood";
  controller->m_fSpeed = 0;
  controller->SyncStartTime();
  At(6, 0.1f);
  controller->UpdateTime();
  EXPECT_NEAR(controller->m_fTime, 0.3f, 1e-5f) << "speed 0 holds the time";
}

TEST_F(CModelInstanceTest, AnAnimationWithoutLengthHasTimeAndProgressZero) {
  // A cutscene animator of no length. Its time and progress stay 0 through an update and through
  // SetProgress.
  CAnimator_Cutscene empty(0, 0, {});
  const auto instance = Instance();
  CAnimController* controller = instance->PlayAnimation(&empty, 0, 1);
  At(0.5f, 0.1f);
  instance->Update();
  EXPECT_EQ(controller->m_fTime, 0.0f);
  EXPECT_EQ(controller->GetProgress(), 0.0f);
  controller->SetProgress(0.5f);
  EXPECT_EQ(controller->GetProgress(), 0.0f);
}

// A loop of one second with an event at its start and one near its end: both fire every time
// round, the end first.
TEST_F(CModelInstanceTest, ALoopingControllerFiresItsEventsEveryTimeRound) {
  SBanFile file = StandAt(1);
  // Id 1 at frame 0 (0 s) and id 9 at frame 9 (0.9 s). Updates fall at 0.05, 0.15 … 2.55 s. Frame
  // 9 is passed at 0.95 and 1.95, and the loop wraps past frame 0 at 1.05 and 2.05; the last
  // update, at 2.55, comes before the next frame 9.
  file.events = {{0, 1}, {9, 9}};
  const auto animation = Animation("Loop", file);
  const auto instance = Instance();
  instance->PlayAnimation(animation.get(), 0, 1);
  CEventLog log;
  instance->SetListener(&log);
  std::vector<uint32_t> ids;
  for (int frame = 0; frame <= 25; ++frame) {
    At(frame * 0.1f + 0.05f, 0.1f);
    instance->Update();
  }
  for (const auto& event : log.m_Events) ids.push_back(event.second);
  EXPECT_EQ(ids, (std::vector<uint32_t>{9, 1, 9, 1})) << "0.05 s fires nothing; the loop comes round at 1 and 2 s";
}

TEST_F(CModelInstanceTest, InstancesOfOneModelKeepTheirOwnMatrices) {
  const auto left = Animation("Left", StandAt(-3)), right = Animation("Right", StandAt(3));
  const auto first = Instance(), second = Instance();
  EXPECT_EQ(first->GetModel(), second->GetModel());
  // One model is shared by both instances, so its reference count is 2.
  EXPECT_EQ(first->GetModel()->m_nRefCount, 2);
  first->PlayAnimation(left.get(), 0, 1);
  second->PlayAnimation(right.get(), 0, 1);
  first->Update();
  second->Update();
  // The translation is the keyed position less A's pivot of 1: -3 - 1 = -4 and 3 - 1 = 2.
  EXPECT_EQ(first->GetNodeMatrix(0).m[12], -4.0f);
  EXPECT_EQ(second->GetNodeMatrix(0).m[12], 2.0f);
}

// A skeleton collects every node of the model (and the offset node) into room made once for
// all of them, and links each bone to its parent: a chain of 4001 nodes a unit apart, its root
// turned a quarter about z, stands along y.
TEST_F(CModelInstanceTest, ASkeletonCollectsItsNodesIntoRoomMadeOnce) {
  const uint32_t kNodes = 4001;
  SBmoFile chain;
  for (uint32_t i = 0; i < kNodes; ++i) {
    // Node i has its pivot at x i and hangs from node i - 1, so the chain runs down its parent
    // links from N0.
    chain.nodes.push_back({"N" + std::to_string(i), {float(i), 0, 0}, {}, int32_t(i) - 1});
  }
  Add("Chain.bmo", WriteBMO(chain));
  SBanFile turn = StandAt(0, "N0");
  turn.version = 0x100;
  turn.tracks[0].rotationKeys = {{0, {0, 0, std::sin(kPi / 4), std::cos(kPi / 4)}}};
  const auto skeleton = Animation<CAnimator_KeyframedSkeleton>("Turn", turn);
  CModelInstance instance(m_Library.GetModel("Chain"));
  CAnimController* controller = instance.PlayAnimation(skeleton.get(), 0, 1);
  const CGrowArray<SModelNode*>& collected = CAnimator_KeyframedSkeleton::GetCollectedNodes();
  // The collected nodes number every node of the chain plus one, the offset node. Their count
  // equals the capacity, as do the controller's bindings.
  EXPECT_EQ(collected.GetCount(), kNodes + 1);
  EXPECT_EQ(collected.GetCapacity(), kNodes + 1) << "the room for all of them, made at once";
  EXPECT_EQ(controller->m_aBindings.capacity(), kNodes + 1);
  instance.Update();
  const SNodePose& last = instance.GetModel()->m_aNodes[kNodes - 1].m_Pose;
  // The quarter turn of N0 carries down the 4000 parent links, so N4000, with its pivot at x 4000,
  // ends near (0, 4000). The tolerance of 1e-2 leaves room for the error that gathers down so long
  // a chain.
  EXPECT_NEAR(last.m_Position.x, 0.0f, 1e-2f);
  EXPECT_NEAR(last.m_Position.y, float(kNodes - 1), 1e-2f);
}
