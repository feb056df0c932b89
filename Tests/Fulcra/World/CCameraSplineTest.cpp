/*
 * Writes camera spline files with WriteCAM, mounts them loose or packed and reads them with
 * CCameraSpline::Load. The tests check the tracks read back, and the eye, target and up sampled
 * over t. They also check the field of view of older files, the speed derived from key rate and
 * key count, and what ApplyToCamera does to a CViewCamera. In the two-track Flight file, sampling
 * follows the first, keyed track while GetKeyRate reports the last. Bad or missing files must end
 * the process with exit code 1.
 */
#include "Fulcra/World/CCameraSpline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "Fulcra/World/CViewCamera.h"
#include "Support/PatchedBytes.h"
#include "Support/VectorNear.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/CameraWriter.h"

namespace {

const char* const kCameraSplinePath = "Cameras/Test.cam";
const float kQuarterTurn = std::numbers::pi_v<float> / 2;

// Vectors compared here carry w 0.
Vector4 V(float x, float y, float z) { return {x, y, z, 0}; }

// Unit quaternion for a turn about z, with the sine and cosine of half the angle in z and w.
std::array<float, 4> AboutZ(float angle) { return {0, 0, std::sin(angle / 2), std::cos(angle / 2)}; }

// A key is a leading value, a position and a rotation, which is identity unless given.
SCameraFileKey Key(float leading, std::array<float, 3> position, std::array<float, 4> rotation = {0, 0, 0, 1}) {
  return {leading, position, rotation};
}

// Three eye keys round a corner, turning a quarter about z on the way; two target keys.
SCameraFileTrack KeyedTrack() {
  SCameraFileTrack track;
  // A key rate of 30 over the longer key list, the three eye keys, gives a speed of 10.
  track.keyRate = 30;
  track.name = "Keyed";
  track.targetMode = 1;
  track.firstValue = 1.5f;
  track.secondValue = -2.5f;
  track.thirdValue = 3.5f;
  track.fov = 0.9f;
  track.fovWord = 0xDEADBEEF;
  track.eye = {7, 8, 9};
  // A quarter turn about z makes the static up (1, 0, 0).
  track.orientation = AboutZ(kQuarterTurn);
  // Only eye key 1 carries the quarter turn, so the up vector turns out and back again as t runs.
  track.eyeKeys = {Key(0.25f, {0, 0, 0}), Key(0.5f, {10, 0, 0}, AboutZ(kQuarterTurn)), Key(0.75f, {10, 10, 0})};
  track.targetKeys = {Key(1, {0, 0, 100}), Key(2, {0, 100, 100})};
  return track;
}

// No keys and no orientation: its up reads (0, 1, 0) and its speed 0.
SCameraFileTrack StaticTrack() {
  SCameraFileTrack track;
  track.keyRate = 25;
  track.name = "Static";
  track.fov = 1.2f;
  track.eye = {1, 2, 3};
  track.target = {4, 5, 6};
  return track;
}

SCameraFile Flight(uint32_t version = SCameraFile::kVersion) {
  SCameraFile file;
  file.name = "Flight";
  file.version = version;
  file.tracks = {KeyedTrack(), StaticTrack()};
  return file;
}

class CCameraSplineTest : public testing::Test {
 protected:
  // Puts the bytes at the single path, mounts the folder and loads; Load returns nothing, so
  // failures show only as the fatal exits tested below.
  void Load(CCameraSpline& spline, const std::vector<uint8_t>& bytes, bool packed = false) {
    m_Folder.AddAndMount(kCameraSplinePath, bytes, packed);
    spline.Load(kCameraSplinePath);
  }

  CVfsFolder m_Folder;
};

using CCameraSplineDeathTest = CCameraSplineTest;

// Positions are compared as vectors within a tolerance, and leading values and the z and w of
// rotations exactly.
void ExpectKeys(const std::vector<SCameraKey>& read, const std::vector<SCameraFileKey>& written) {
  ASSERT_EQ(read.size(), written.size());
  for (size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].m_fLeading, written[i].leading);
    ExpectVectorNear(read[i].m_Position, V(written[i].position[0], written[i].position[1], written[i].position[2]));
    EXPECT_EQ(read[i].m_Rotation.z, written[i].rotation[2]);
    EXPECT_EQ(read[i].m_Rotation.w, written[i].rotation[3]);
  }
}

// Target mode 1 carries no static target: every field after it must still land in place.
void ExpectTracks(const CCameraSpline& spline) {
  ASSERT_EQ(spline.GetTrackCount(), 2u);
  const SCameraTrack& keyed = spline.GetTrack(0);
  EXPECT_STREQ(keyed.m_szName, "Keyed");
  EXPECT_EQ(keyed.m_nTargetMode, 1);
  EXPECT_EQ(keyed.m_fFirstValue, 1.5f);
  EXPECT_EQ(keyed.m_fSecondValue, -2.5f);
  EXPECT_EQ(keyed.m_fThirdValue, 3.5f);
  ExpectVectorNear(keyed.m_StaticEye, V(7, 8, 9));
  ExpectVectorNear(keyed.m_StaticTarget, V(0, 0, 0));
  ExpectVectorNear(keyed.m_StaticUp, V(1, 0, 0));  // column 1 of a quarter turn about z
  ExpectKeys(keyed.m_EyeKeys, KeyedTrack().eyeKeys);
  ExpectKeys(keyed.m_TargetKeys, KeyedTrack().targetKeys);
  // 30 over the larger of 3 eye keys and 2 target keys.
  EXPECT_FLOAT_EQ(keyed.m_fSpeed, 30.0f / 3);
  const SCameraTrack& still = spline.GetTrack(1);
  EXPECT_STREQ(still.m_szName, "Static");
  ExpectVectorNear(still.m_StaticEye, V(1, 2, 3));
  ExpectVectorNear(still.m_StaticTarget, V(4, 5, 6));
  ExpectVectorNear(still.m_StaticUp, V(0, 1, 0));
  EXPECT_EQ(still.m_fSpeed, 0.0f) << "no keys: the speed stays a number";
  EXPECT_EQ(spline.GetKeyRate(), 25.0f) << "the last track's";
}

}  // namespace

TEST_F(CCameraSplineTest, TracksReadBackFromLooseAndPackedFiles) {
  for (bool packed : {false, true}) {
    SCOPED_TRACE(packed ? "packed" : "loose");
    CCameraSpline spline;
    // Both storage forms must give the same tracks and the field of view as written, since Flight
    // uses the current version.
    Load(spline, WriteCAM(Flight()), packed);
    ExpectTracks(spline);
    EXPECT_FLOAT_EQ(spline.GetTrack(0).m_fFov, 0.9f);
    EXPECT_FLOAT_EQ(spline.GetTrack(1).m_fFov, 1.2f);
  }
}

TEST_F(CCameraSplineTest, OlderFilesStoreTheHorizontalFieldOfView) {
  // In this version the field of view is stored as horizontal: a written quarter turn reads back
  // as 2·atan(0.75), about 1.287 radians.
  SCameraFile file = Flight(SCameraFile::kHorizontalFovVersion);
  file.tracks[1].fov = kQuarterTurn;
  CCameraSpline spline;
  Load(spline, WriteCAM(file));
  ExpectTracks(spline);
  EXPECT_NEAR(spline.GetTrack(1).m_fFov, 2 * std::atan(0.75f), 1e-6f);
  EXPECT_NEAR(spline.GetTrack(1).m_fFov, 1.287f, 1e-3f);
}

TEST_F(CCameraSplineTest, SpeedIsTheKeyRateOverTheLongerKeyList) {
  SCameraFile file;
  file.tracks = {StaticTrack()};
  // Ten eye keys against five target keys at key rate 25 give 25 / 10 = 2.5.
  file.tracks[0].eyeKeys.resize(10);
  file.tracks[0].targetKeys.resize(5);
  CCameraSpline spline;
  Load(spline, WriteCAM(file));
  EXPECT_FLOAT_EQ(spline.GetSpeed(), 2.5f);
}

TEST_F(CCameraSplineTest, KeysArePlayedAcrossTFromZeroToOne) {
  CCameraSpline spline;
  Load(spline, WriteCAM(Flight()));
  const float kEighth = kQuarterTurn / 2;
  // t is held within 0 to 1, and the eye and target lists each span the whole range. The three eye
  // keys sit at t 0, 0.5 and 1, so t 0.25 is halfway to (10, 0, 0). The two target keys span it,
  // so t 0.25 gives y 25. Up follows the eye keys' rotations, giving an eighth turn at the halfway
  // points.
  const struct {
    float t;
    Vector4 eye, target, up;
  } kCases[] = {
      {-1.0f, V(0, 0, 0), V(0, 0, 100), V(0, 1, 0)},
      {0.0f, V(0, 0, 0), V(0, 0, 100), V(0, 1, 0)},
      {0.25f, V(5, 0, 0), V(0, 25, 100), V(std::sin(kEighth), std::cos(kEighth), 0)},  // halfway to key 1
      {0.5f, V(10, 0, 0), V(0, 50, 100), V(1, 0, 0)},
      {0.75f, V(10, 5, 0), V(0, 75, 100), V(std::sin(kEighth), std::cos(kEighth), 0)},  // back to key 2
      {1.0f, V(10, 10, 0), V(0, 100, 100), V(0, 1, 0)},
      {2.0f, V(10, 10, 0), V(0, 100, 100), V(0, 1, 0)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.t);
    ExpectVectorNear(spline.GetEye(c.t), c.eye);
    ExpectVectorNear(spline.GetTarget(c.t), c.target);
    ExpectVectorNear(spline.GetUp(c.t), c.up);
  }
}

TEST_F(CCameraSplineTest, WithoutKeysTheStaticCameraHoldsAndOneKeyHoldsEverywhere) {
  SCameraFile file;
  SCameraFileTrack track = StaticTrack();
  track.orientation = AboutZ(kQuarterTurn);
  // One target key replaces the static target at every t, while with no eye keys the static eye
  // and up stay in force; GetStaticTarget still reports the written (4, 5, 6).
  track.targetKeys = {Key(0, {3, 3, 3})};
  file.tracks = {track};
  CCameraSpline spline;
  Load(spline, WriteCAM(file));
  for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 5.0f}) {
    SCOPED_TRACE(t);
    ExpectVectorNear(spline.GetEye(t), V(1, 2, 3));
    ExpectVectorNear(spline.GetUp(t), V(1, 0, 0));
    ExpectVectorNear(spline.GetTarget(t), V(3, 3, 3));
  }
  ExpectVectorNear(spline.GetStaticEye(), V(1, 2, 3));
  ExpectVectorNear(spline.GetStaticTarget(), V(4, 5, 6));
  ExpectVectorNear(spline.GetStaticUp(), V(1, 0, 0));
}

TEST_F(CCameraSplineTest, ApplyToCameraLooksAlongTheTrack) {
  CCameraSpline spline;
  Load(spline, WriteCAM(Flight()));
  CViewCamera camera(1, 1000);
  // The dirty flags are cleared first, so the checks below show that ApplyToCamera set each one.
  camera.m_bProjectionDirty = camera.m_bViewDirty = camera.m_bFrustumDirty = false;
  // At t 0.5 the camera takes eye (10, 0, 0), target (0, 50, 100) and the keyed track's field of
  // view.
  spline.ApplyToCamera(camera, 0.5f);
  ExpectVectorNear(camera.GetEye(), V(10, 0, 0));
  ExpectVectorNear(camera.GetTarget(), V(0, 50, 100));
  EXPECT_FLOAT_EQ(camera.GetFov(), 0.9f);
  EXPECT_TRUE(camera.m_bProjectionDirty);
  EXPECT_TRUE(camera.m_bViewDirty);
  EXPECT_TRUE(camera.m_bFrustumDirty);
}

TEST_F(CCameraSplineTest, AnEmptySplineAnswersZeroAndLeavesTheCameraAlone) {
  CCameraSpline spline;
  Load(spline, WriteCAM(Flight()));
  // Clear removes every track; after it, all samples are zero vectors and the speed is 0.
  spline.Clear();
  EXPECT_EQ(spline.GetTrackCount(), 0u);
  ExpectVectorNear(spline.GetEye(0.5f), V(0, 0, 0));
  ExpectVectorNear(spline.GetTarget(0.5f), V(0, 0, 0));
  ExpectVectorNear(spline.GetUp(0.5f), V(0, 0, 0));
  EXPECT_EQ(spline.GetSpeed(), 0.0f);
  CViewCamera camera(1, 1000);
  camera.SetFov(0.5f);
  camera.LookAt(V(1, 1, 1), V(2, 2, 2), V(0, 0, 1));
  // Flags are cleared again, so their staying false shows the empty spline changed nothing.
  camera.m_bProjectionDirty = camera.m_bViewDirty = camera.m_bFrustumDirty = false;
  spline.ApplyToCamera(camera, 0.5f);
  ExpectVectorNear(camera.GetEye(), V(1, 1, 1));
  EXPECT_EQ(camera.GetFov(), 0.5f);
  EXPECT_FALSE(camera.m_bProjectionDirty || camera.m_bViewDirty || camera.m_bFrustumDirty);
}

TEST_F(CCameraSplineDeathTest, BadFilesAreFatal) {
  SCameraFile oldVersion = Flight(100);
  const std::vector<uint8_t> good = WriteCAM(Flight());
  // The track count lies past the name, its terminating byte and one 4-byte field.
  const size_t trackCountAt = Flight().name.size() + 1 + 4;
  // The static track's eye key count sits 8 bytes before its end, the file's.
  const size_t lastEyeCountAt = good.size() - 8;
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* message;
  } kCases[] = {
      {"old version", WriteCAM(oldVersion),
       "CCameraSpline.cpp\\([0-9]+\\): Cameras/Test\\.cam: Incorrect camera animation version, theirs 100 - ours 102"},
      {"tracks past the end", PatchedU32(good, trackCountAt, 100),
       "Cameras/Test.cam: 100 camera track records can't fit"},
      {"keys past the end", PatchedU32(good, lastEyeCountAt, 1), "Cameras/Test.cam: 1 camera key records can't fit"},
      {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 1), "End of file passed!"},
  };
  // Each bad copy must make a fresh spline exit with code 1 and print its message. An eye count of
  // 1 asks for a key record the file has no room for, and dropping the last byte cuts the final
  // field short.
  for (const auto& c : kCases) {
    CCameraSpline spline;
    EXPECT_EXIT(Load(spline, c.bytes), testing::ExitedWithCode(1), c.message) << c.what;
  }
  // The folder is mounted in this process before loading a path that was never added.
  m_Folder.Mount(false);
  CCameraSpline spline;
  EXPECT_EXIT(spline.Load("Cameras/Missing.cam"), testing::ExitedWithCode(1),
              "Camera animation file Cameras/Missing.cam not found");
}
