// Animation files read back as our writer made them, sampled, blended and firing their events;
// the skeletal and cutscene animators over nodes made here.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Fulcra/World/AnimEventRing.h"
#include "Fulcra/World/CAnimator_Cutscene.h"
#include "Fulcra/World/CAnimator_Keyframed.h"
#include "Fulcra/World/CAnimator_KeyframedOffset.h"
#include "Fulcra/World/CAnimator_KeyframedSkeleton.h"
#include "Fulcra/World/CModel.h"
#include "Support/PatchedBytes.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/BanWriter.h"

namespace {

// Builds animation files with WriteBAN, adds them to a temporary folder and reads them through
// CAnimator_Keyframed and its offset and skeleton variants. The tests check the tracks read back,
// the poses that Apply gives at set times, and the events that SetTime pushes onto AnimEventRing.
// PoseAt carries the common path: create an attachment for a node, set the time, then apply to a
// fresh pose. CAnimator_Cutscene is built directly from tracks in memory. Files that can't be
// animations, or that exceed the record budget, must end the process with exit code 1, and a full
// event ring must drop what comes next.
const float kPi = 3.14159265f;

class CAnimatorTest : public ::testing::Test {
 protected:
  // Each test starts with a mounted empty folder, an empty event ring and full blend weight, so
  // Apply gives the animation's own pose and no earlier test's events remain.
  void SetUp() override {
    m_Folder.Mount(false);
    AnimEventRing::Reset();
    g_fAnimBlendWeight = 1.0f;
  }

  // Every file is added under the single name Test.ban; the rotation and budget tests rely on the
  // next animator reading the file added last.
  const char* Add(const SBanFile& file) { return AddBytes(WriteBAN(file)); }
  const char* AddBytes(const std::vector<uint8_t>& bytes) {
    m_Folder.Add("Test.ban", bytes);
    return "Test.ban";
  }

  CVfsFolder m_Folder;
};

using CAnimatorDeathTest = CAnimatorTest;

// A bare node with only a name, pivot and parent; animators match tracks to it by m_szName.
SModelNode Node(const char* name, Vector4 pivot = {}, SModelNode* parent = nullptr) {
  SModelNode node;
  node.m_szName = name;
  node.m_Pivot = pivot;
  node.m_pParent = parent;
  return node;
}

// The pose the animator gives the node at a time, applied alone.
SNodePose PoseAt(CAnimator& animator, SModelNode& node, float time, bool loop = false) {
  // A null attachment means no track matched the node's name; that is reported as a failure and
  // the pose stays default.
  std::unique_ptr<CAttachedInfo> attachment(animator.CreateAttachment(&node));
  EXPECT_NE(attachment, nullptr) << node.m_szName.GetText();
  // A step of -1 is what the tests pass for a first update.
  animator.SetTime(nullptr, time, -1.0f, loop);
  SNodePose pose;
  if (attachment) animator.Apply(pose, attachment.get());
  return pose;
}

// Drains the ring oldest first, so the asserted order is the order in which SetTime pushed the
// events.
std::vector<uint32_t> PoppedEvents() {
  std::vector<uint32_t> ids;
  while (AnimEventRing::Count() > 0) ids.push_back(AnimEventRing::Pop());
  return ids;
}

// One track "Bone" with x positions at frames; 10 frames at 10 a second.
SBanFile PositionKeys(const std::vector<std::pair<uint16_t, float>>& keys, uint16_t frames = 10) {
  // 10 frames at 10 a second make one second, so a time in seconds is the frame divided by 10.
  SBanFile file;
  file.frameCount = frames;
  file.framesPerSecond = 10;
  file.tracks.resize(1);
  file.tracks[0].name = "Bone";
  for (const auto& [frame, x] : keys) file.tracks[0].positionKeys.push_back({frame, {x, 0, 0}});
  return file;
}

// Unit quaternion (x, y, z, w) for a turn of angle radians about z, built from the sine and cosine
// of half the angle.
std::array<float, 4> TurnAboutZ(float angle) { return {0, 0, std::sin(angle / 2), std::cos(angle / 2)}; }

void ExpectQuaternion(const Quaternion& actual, const std::array<float, 4>& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected[0], tolerance);
  EXPECT_NEAR(actual.y, expected[1], tolerance);
  EXPECT_NEAR(actual.z, expected[2], tolerance);
  EXPECT_NEAR(actual.w, expected[3], tolerance);
}

}  // namespace

TEST_F(CAnimatorTest, AFirstVersionFileHasRestValuesOfNothingAndNoEvents) {
  SBanFile file = PositionKeys({{2, 4.0f}});
  // Version 0x100 carries no rest values and no events, so the track named Still gets zero
  // position, identity rotation and unit scale, and the event list reads empty.
  file.version = 0x100;
  file.tracks[0].position = {9, 9, 9};  // not written in 1.00
  file.events = {{0, 1}};
  file.tracks.push_back({"Still"});
  CAnimator_Keyframed animator(Add(file));
  const CKeyframedAnimation& animation = animator.GetAnimation();
  ASSERT_EQ(animation.m_aTracks.size(), 2u);
  const SKeyframedTrack& still = animation.m_aTracks[1];
  EXPECT_EQ(still.m_DefaultPosition.x, 0.0f);
  ExpectQuaternion(still.m_DefaultRotation, {0, 0, 0, 1}, 0);
  EXPECT_EQ(still.m_DefaultScale.z, 1.0f);
  EXPECT_TRUE(animation.m_aEvents.empty());
  EXPECT_EQ(animation.m_aTracks[0].m_Positions.m_aKeys.size(), 1u);
  SModelNode node = Node("Still");
  const SNodePose pose = PoseAt(animator, node, 0.5f);
  EXPECT_EQ(pose.m_Position.x, 0.0f);
  EXPECT_EQ(pose.m_Scale.y, 1.0f);
  ExpectQuaternion(pose.m_Rotation, {0, 0, 0, 1}, 0);
  // Length is frames over rate: 10 / 10 = 1 second.
  EXPECT_FLOAT_EQ(animator.GetLength(), 1.0f);
}

TEST_F(CAnimatorTest, KeysAtOrAfterTheEndAreDroppedFromTheEnd) {
  const struct {
    std::vector<std::pair<uint16_t, float>> keys;
    size_t kept;
  } kCases[] = {
      {{{0, 1}, {5, 2}, {10, 3}, {12, 4}}, 2}, {{{0, 1}, {9, 2}}, 2}, {{{10, 1}, {11, 2}}, 0}, {{{12, 1}, {3, 2}}, 2}};
  // Only the trailing keys at frame 10 or later are dropped. Keys 0, 5, 10, 12 keep 2; keys 0, 9
  // keep both; keys 10, 11 keep none. Keys 12 then 3 keep both, because the last key, 3, lies
  // inside the animation and stops the dropping.
  for (const auto& c : kCases) {
    CAnimator_Keyframed animator(Add(PositionKeys(c.keys)));
    EXPECT_EQ(animator.GetAnimation().m_aTracks[0].m_Positions.m_aKeys.size(), c.kept) << c.keys.size();
  }
  // With every key dropped, sampling falls back to the track's rest position of 7.
  SBanFile file = PositionKeys({{10, 1}, {11, 2}});
  file.tracks[0].position = {7, 0, 0};
  CAnimator_Keyframed animator(Add(file));
  SModelNode node = Node("Bone");
  EXPECT_EQ(PoseAt(animator, node, 0.3f, true).m_Position.x, 7.0f) << "an emptied list gives the rest value";
}

// Keys at frames 2 (x 1) and 6 (x 5) of 10.
TEST_F(CAnimatorTest, SamplingHoldsOrWrapsAtTheEnds) {
  const struct {
    float frame;
    bool loop;
    float x;
  } kCases[] = {
      {0, false, 1},
      {2, false, 1},
      {4, false, 3},
      {6, false, 5},
      {9, false, 5},
      {4, true, 3},
      {8, true, 5 - 4.0f / 3},
      {18, true, 5 - 4.0f / 3},
      {-2, true, 5 - 4.0f / 3},
      {1, true, 0},  // before the first key a loop goes on along the first interval
  };
  // Without a loop, times before the first key hold x 1 and times after the last hold 5; between
  // them x is linear, so frame 4 gives 3. With a loop, the last key runs on to the first key one
  // length later, at frame 12. Frame 8 is then a third of the way from 5 to 1, giving 5 - 4/3, and
  // frames 18 and -2 wrap to 8.
  CAnimator_Keyframed animator(Add(PositionKeys({{2, 1}, {6, 5}})));
  for (const auto& c : kCases) {
    SModelNode node = Node("Bone");
    EXPECT_NEAR(PoseAt(animator, node, c.frame / 10, c.loop).m_Position.x, c.x, 1e-5f) << c.frame << " " << c.loop;
  }
}

TEST_F(CAnimatorTest, KeysOnOneFrameLetTheEarlierHold) {
  // The two keys at frame 5 form a zero-length interval, stored with reciprocal 0, and sampling at
  // frame 5 gives the first key's x of 1. At frame 7.5 the second key, x 9, runs toward x 5 at
  // frame 8, giving 9 - 4 * 2.5 / 3.
  CAnimator_Keyframed animator(Add(PositionKeys({{5, 1}, {5, 9}, {8, 5}})));
  SModelNode node = Node("Bone");
  EXPECT_EQ(animator.GetAnimation().m_aTracks[0].m_Positions.m_aKeys[0].m_fReciprocal, 0.0f);
  EXPECT_EQ(PoseAt(animator, node, 0.5f, true).m_Position.x, 1.0f);
  EXPECT_FLOAT_EQ(PoseAt(animator, node, 0.75f, true).m_Position.x, 9 - 4 * 2.5f / 3);
}

TEST_F(CAnimatorTest, RotationsTurnAlongTheShorterArcAndNearlyEqualOnesGiveTheSecond) {
  SBanFile file = PositionKeys({});
  file.tracks[0].rotationKeys = {{0, TurnAboutZ(0)}, {4, TurnAboutZ(kPi / 2)}};
  CAnimator_Keyframed animator(Add(file));
  SModelNode node = Node("Bone");
  // Halfway from no turn at frame 0 to a quarter turn at frame 4, frame 2 gives an eighth turn.
  ExpectQuaternion(PoseAt(animator, node, 0.2f).m_Rotation, TurnAboutZ(kPi / 4));

  // b is a normalized turn of about 0.008 radians about x. At frame 1 the sample must equal b
  // exactly, not a quarter of the way from a.
  const std::array<float, 4> a = {0, 0, 0, 1};
  std::array<float, 4> b = {0.004f, 0, 0, 1};
  const float length = std::sqrt(1 + 0.004f * 0.004f);
  b = {b[0] / length, 0, 0, 1 / length};
  file.tracks[0].rotationKeys = {{0, a}, {4, b}};
  CAnimator_Keyframed close(Add(file));
  const Quaternion between = PoseAt(close, node, 0.1f).m_Rotation;
  EXPECT_EQ(between.x, b[0]);
  EXPECT_EQ(between.w, b[3]);
}

// Events at frames 10 and 11, 10 frames a second.
TEST_F(CAnimatorTest, AFirstUpdateFiresOnlyWhatIsAtItsFrame) {
  // With 100 frames, both events lie inside the animation. The first SetTime, at frame 10 with
  // step -1, fires only event 1 and not event 2 a frame later.
  SBanFile file = PositionKeys({}, 100);
  file.events = {{10, 1}, {11, 2}};
  CAnimator_Keyframed animator(Add(file));
  animator.SetTime(nullptr, 1.0f, -1.0f, true);
  EXPECT_EQ(PoppedEvents(), std::vector<uint32_t>{1});
  animator.SetTime(nullptr, 1.1f, -1.0f, true);
  EXPECT_EQ(PoppedEvents(), std::vector<uint32_t>{}) << "11.5 rounds to 12";
}

// Each update fires what its rounded frame passed since the last update's rounded frame, so
// that no event fires twice and none is skipped, nor fires again while the time stands.
TEST_F(CAnimatorTest, EventsFireOnceAsTheFrameReachesThem) {
  SBanFile file = PositionKeys({}, 100);
  // Two events share frame 11 (ids 2 and 5) and fire in file order.
  file.events = {{10, 1}, {11, 2}, {12, 3}, {15, 4}, {11, 5}};
  CAnimator_Keyframed animator(Add(file));
  const struct {
    float frame;
    std::vector<uint32_t> fired;
  } kSteps[] = {{9.0f, {}}, {10.6f, {1, 2, 5}}, {11.2f, {}}, {11.2f, {}}, {11.6f, {3}}, {15.4f, {4}}, {15.4f, {}}};
  // Starting from 0.8 s (frame 8), frame 9 fires nothing. Frame 10.6 rounds to 11 and fires frames
  // 9 to 11: ids 1, 2 and 5. Frame 11.2 rounds to 11 again and fires nothing; 11.6 rounds to 12
  // and fires 3; 15.4 rounds to 15 and fires 4 only on its first pass.
  float previous = 0.8f;
  for (const auto& step : kSteps) {
    const float time = step.frame / 10;
    animator.SetTime(nullptr, time, time - previous, true);
    EXPECT_EQ(PoppedEvents(), step.fired) << step.frame;
    previous = time;
  }
}

// 20 frames at 10 a second; the loop comes round between frames 18 and 3.
TEST_F(CAnimatorTest, ALoopComingRoundFiresItsEndThenItsStart) {
  SBanFile file = PositionKeys({}, 20);
  file.events = {{1, 100}, {19, 200}, {5, 300}, {0, 400}, {20, 500}};
  CAnimator_Keyframed animator(Add(file));
  animator.SetTime(nullptr, 1.8f, 0.1f, true);
  // Clears whatever reaching frame 18 fired, so only the wrap's events are checked.
  PoppedEvents();
  // Going from frame 18 to frame 3 first fires the end part, frames 19 and 20 (ids 200, 500). It
  // then fires the start part up to frame 3 in file order: frame 1 before frame 0 (ids 100, 400).
  // Frame 5 is not reached.
  animator.SetTime(nullptr, 0.3f, 0.5f, true);
  EXPECT_EQ(PoppedEvents(), (std::vector<uint32_t>{200, 500, 100, 400}));
}

TEST_F(CAnimatorTest, TheOffsetAnimatorAddsKeysAsOffsetsFromTheRestValues) {
  // A rest rotation of 0.6 radians about y; the rotation key equals it, so the offset rotation
  // must be identity.
  const Quaternion rest = {0, std::sin(0.3f), 0, std::cos(0.3f)};
  SBanFile file = PositionKeys({{0, 1}});
  SBanTrack& track = file.tracks[0];
  track.position = {1, 2, 3};
  track.rotation = {rest.x, rest.y, rest.z, rest.w};
  track.scale = {2, 0, 4};
  track.positionKeys = {{0, {1, 2, 3}}};
  track.rotationKeys = {{0, track.rotation}};
  // Scale comes out as key over rest, so 2/2 and 4/4 give 1 and y keeps its key of 5. Position
  // comes out as key minus rest, which is zero on every axis.
  track.scaleKeys = {{0, {2, 5, 4}}};
  file.tracks.push_back({"Keyless", {5, 5, 5}, {0, 1, 0, 0}, {3, 3, 3}});
  CAnimator_KeyframedOffset animator(Add(file));
  // Additive blending, so the pose is marked not replaceable and holds offsets rather than
  // absolute values.
  EXPECT_EQ(animator.m_nBlendMode, CAnimator::kAdditive);
  SModelNode node = Node("Bone");
  const SNodePose pose = PoseAt(animator, node, 0.0f);
  EXPECT_FALSE(pose.m_bReplaceable);
  EXPECT_NEAR(pose.m_Position.y, 0.0f, 1e-6f);
  ExpectQuaternion(pose.m_Rotation, {0, 0, 0, 1});
  EXPECT_FLOAT_EQ(pose.m_Scale.x, 1.0f);
  EXPECT_FLOAT_EQ(pose.m_Scale.y, 5.0f) << "a rest scale of 0 counts as 1";
  EXPECT_FLOAT_EQ(pose.m_Scale.z, 1.0f);
  // Keyless has rest values but no keys, so it offsets nothing.
  SModelNode keyless = Node("Keyless");
  const SNodePose still = PoseAt(animator, keyless, 0.0f);
  EXPECT_EQ(still.m_Position.x, 0.0f) << "no keys: no offset";
  EXPECT_EQ(still.m_Scale.x, 1.0f);
  ExpectQuaternion(still.m_Rotation, {0, 0, 0, 1}, 0);
}

TEST_F(CAnimatorTest, NodesFindTheirTracksByNameWhateverTheCase) {
  SBanFile file = PositionKeys({{0, 1}});
  file.tracks[0].name = "ARM";
  CAnimator_Keyframed animator(Add(file));
  SModelNode arm = Node("arm"), leg = Node("leg");
  // ARM matches arm regardless of case, and the attachment points at that very track.
  std::unique_ptr<CAttachedInfo> attachment(animator.CreateAttachment(&arm));
  ASSERT_NE(attachment, nullptr);
  EXPECT_EQ(static_cast<CAttachment_Keyframed*>(attachment.get())->m_pTrack, &animator.GetAnimation().m_aTracks[0]);
  // For this animator, an unmatched name or a null node gives no attachment.
  EXPECT_EQ(animator.CreateAttachment(&leg), nullptr);
  EXPECT_EQ(animator.CreateAttachment(nullptr), nullptr);
}

// The first track of a name answers for it, whatever tracks of other names lie between.
TEST_F(CAnimatorTest, TheFirstTrackOfANameAnswers) {
  SBanFile file = PositionKeys({{0, 1}});
  // After Bone the tracks are 1 Tail, 2 arm, 3 Leg, 4 ARM, 5 Head and 6 leg, so Arm finds 2 rather
  // than 4 and leg finds 3 rather than 6.
  for (const char* name : {"Tail", "arm", "Leg", "ARM", "Head", "leg"}) file.tracks.push_back({name});
  CAnimator_Keyframed animator(Add(file));
  const CKeyframedAnimation& animation = animator.GetAnimation();
  const struct {
    const char* name;
    int track;  // -1: none
  } kLookups[] = {{"BONE", 0}, {"tail", 1}, {"Arm", 2}, {"leg", 3}, {"head", 5}, {"Hand", -1}, {"", -1}, {"Zz", -1}};
  // An empty name and names with no track both give null.
  for (const auto& lookup : kLookups) {
    const SKeyframedTrack* expected = lookup.track < 0 ? nullptr : &animation.m_aTracks[size_t(lookup.track)];
    EXPECT_EQ(animation.FindTrack(lookup.name), expected) << lookup.name;
  }
}

// A root turned a quarter about z carries its child (pivot 2 along x) to 2 along y; the child
// has no track and turns with it; the grandchild's own track turns it back.
TEST_F(CAnimatorTest, SkeletonChildrenSitAtTheirParentsPlusTheirTurnedRestOffsets) {
  SBanFile file = PositionKeys({{0, 0.5f}});
  file.tracks[0].name = "Root";
  file.tracks[0].rotationKeys = {{0, TurnAboutZ(kPi / 2)}};
  file.tracks.push_back({"Hand"});
  file.tracks[1].rotationKeys = {{0, TurnAboutZ(0)}};
  CAnimator_KeyframedSkeleton animator(Add(file));
  // Pivots at 1, 3 and 4 along x give rest offsets of 2 from root to arm and 1 from arm to hand.
  SModelNode root = Node("Root", {1, 0, 0, 0});
  SModelNode arm = Node("Arm", {3, 0, 0, 0}, &root);
  SModelNode hand = Node("Hand", {4, 0, 0, 0}, &arm);
  SModelNode* nodes[] = {&root, &arm, &hand};
  std::vector<std::unique_ptr<CAttachedInfo>> bones;
  for (SModelNode* node : nodes) bones.emplace_back(animator.CreateAttachment(node));
  // Called with no node, the skeleton animator gives the skeleton-wide attachment, which is passed
  // to SetTime before each bone's Apply.
  std::unique_ptr<CAttachedInfo> skeleton(animator.CreateAttachment(nullptr));
  ASSERT_NE(skeleton, nullptr);
  animator.SetTime(skeleton.get(), 0.0f, -1.0f, true);
  SNodePose poses[3];
  for (int bone = 0; bone < 3; ++bone) animator.Apply(poses[bone], bones[bone].get());
  EXPECT_NEAR(poses[0].m_Position.x, 1.5f, 1e-5f) << "the root at its pivot plus its key";
  EXPECT_NEAR(poses[1].m_Position.x, 1.5f, 1e-5f);
  // The arm sits at the root's (1.5, 0) plus its offset of 2 along x turned a quarter about z,
  // which gives (1.5, 2).
  EXPECT_NEAR(poses[1].m_Position.y, 2.0f, 1e-5f);
  ExpectQuaternion(poses[1].m_Rotation, TurnAboutZ(kPi / 2));
  // The hand's offset of 1 along x is turned by the arm's quarter turn, raising y from 2 to 3,
  // while its own identity key undoes the turn.
  EXPECT_NEAR(poses[2].m_Position.y, 3.0f, 1e-5f);
  ExpectQuaternion(poses[2].m_Rotation, TurnAboutZ(0));
  EXPECT_EQ(poses[2].m_Scale.x, 1.0f);
}

// Keys of 10 frames at 10 frames a second: each second passes one key.
TEST(CAnimator_Cutscene, TracksStepForwardAndStartOverOnANegativeStep) {
  SCutsceneTrack track;
  track.m_szName = "Door";
  std::copy_n(std::array<float, 3>{0.5f, 1, 1}.data(), 3, track.m_afScale);
  std::copy_n(std::array<float, 3>{10, 0, 0}.data(), 3, track.m_afOffset);
  track.m_aPositions = {{10, {0, 0, 0}}, {10, {4, 0, 0}}, {10, {8, 0, 0}}};
  // 30 frames at 10 a second give a length of 3 seconds; the lookup ignores case, so DOOR finds
  // Door.
  CAnimator_Cutscene animator(30, 10, {track});
  EXPECT_FLOAT_EQ(animator.GetLength(), 3.0f);
  SModelNode door = Node("DOOR"), wall = Node("Wall");
  EXPECT_EQ(animator.CreateAttachment(&wall), nullptr);
  std::unique_ptr<CAttachedInfo> attachment(animator.CreateAttachment(&door));
  ASSERT_NE(attachment, nullptr);
  const struct {
    float time;
    float delta;
    float x;
  } kSteps[] = {{0.0f, -1, 10},   {0.5f, 0.5f, 11}, {1.5f, 1.0f, 13}, {1.5f, 0, 13},
                {5.0f, 3.5f, 14}, {0.2f, -1, 10},   {0.7f, 0.5f, 11}, {0.3f, 2.6f, 10}};  // the last: a loop came round
  g_fAnimBlendWeight = 1.0f;
  // x is the offset 10 plus half the position. At 0.5 s the position is 2, halfway from 0 to 4,
  // giving 11; at 1.5 s it is 6, giving 13. A step of 3.5 runs past the last key and holds 8,
  // giving 14. Step -1 starts over at the first key. So does the last step, whose time went back
  // from 0.7 to 0.3 although the step is positive.
  for (const auto& step : kSteps) {
    animator.SetTime(nullptr, step.time, step.delta, true);
    SNodePose pose;
    animator.Apply(pose, attachment.get());
    EXPECT_FLOAT_EQ(pose.m_Position.x, step.x) << step.time;
  }
}

TEST_F(CAnimatorDeathTest, FilesThatAreNoAnimationsAreFatal) {
  // Header fields patched by position: byte 0 holds the file mark, 6 the frame count, 8 the rate
  // and 10 the track count.
  const std::vector<uint8_t> bytes = WriteBAN(PositionKeys({{0, 1}}));
  // Each message is a regular expression, so dots and parentheses are escaped and the line number
  // is left open.
  EXPECT_EXIT(CAnimator_Keyframed("Missing.ban"), testing::ExitedWithCode(1),
              "CAnimator_Keyframed\\.cpp\\([0-9]+\\): Animation file \"Missing\\.ban\" not found!");
  EXPECT_EXIT(CAnimator_Keyframed(AddBytes(Patched(bytes, 0, {'B', 'M', 'O'}))), testing::ExitedWithCode(1),
              "CAnimator_Keyframed\\.cpp\\([0-9]+\\): File \"Test\\.ban\" not an animation file!");
  EXPECT_EXIT(CAnimator_Keyframed(AddBytes(Patched(bytes, 6, {0, 0}))), testing::ExitedWithCode(1),
              "\"Test\\.ban\": 0 frames at 10 a second is no animation");
  EXPECT_EXIT(CAnimator_Keyframed(AddBytes(Patched(bytes, 8, {0, 0}))), testing::ExitedWithCode(1),
              "\"Test\\.ban\": 10 frames at 0 a second is no animation");
  EXPECT_EXIT(CAnimator_Keyframed(AddBytes(Patched(bytes, 10, {0xFF, 0xFF}))), testing::ExitedWithCode(1),
              "Test\\.ban: 65535 track records can't fit");
}

// What an animation becomes counts: tracks, keys and events together may number 1048576; one
// more is refused, naming the file, before room is made for it.
TEST_F(CAnimatorDeathTest, RecordsPastTheBudgetAreRefused) {
  // 16 tracks of 65535 keys make 1048560 keys plus 16 tracks, exactly 1048576 records, which still
  // loads. One event on top makes 1048577, which is refused.
  SBanFile file;
  file.version = 0x101;
  file.tracks.resize(16);
  for (SBanTrack& track : file.tracks) track.positionKeys.assign(65535, {0, {1, 2, 3}});
  CAnimator_Keyframed atTheBound(Add(file));
  EXPECT_EQ(atTheBound.GetAnimation().m_aTracks.size(), 16u);
  file.version = 0x102;
  file.events = {{0, 1}};
  EXPECT_EXIT(CAnimator_Keyframed(Add(file)), testing::ExitedWithCode(1),
              "ContentBudget\\.cpp\\([0-9]+\\): Test\\.ban: 1048577 records, more than the 1048576 records "
              "animations may have");
}

TEST(AnimEventRing, AFullRingDropsWhatComesNext) {
  // Create followed by Reset gives an empty ring, and kSize pushes fill it.
  AnimEventRing::Create();
  AnimEventRing::Reset();
  for (uint32_t id = 0; id < AnimEventRing::kSize; ++id) AnimEventRing::Push(id);
  testing::internal::CaptureStderr();
  // One push too many reports an assertion on stderr and is dropped, so the count stays at kSize
  // and the first kSize ids pop in order.
  AnimEventRing::Push(999);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("assertion: More than 256 animation events pending"),
            std::string::npos);
  EXPECT_EQ(AnimEventRing::Count(), AnimEventRing::kSize);
  for (uint32_t id = 0; id < AnimEventRing::kSize; ++id) EXPECT_EQ(AnimEventRing::Pop(), id);
  AnimEventRing::Push(7);
  EXPECT_EQ(AnimEventRing::Pop(), 7u) << "the indices wrap";
  // Destroy leaves no events pending.
  AnimEventRing::Destroy();
  EXPECT_EQ(AnimEventRing::Count(), 0u);
  AnimEventRing::Push(8);
  EXPECT_EQ(AnimEventRing::Pop(), 8u) << "a push after the engine's end makes the ring again";
}
