#include "Fulcra/World/CCameraSpline.h"

#include <algorithm>
#include <cmath>

#include "Fulcra/Core/CVFSReader.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Math/Matrix4.h"
#include "Fulcra/World/CViewCamera.h"

namespace {

const uint32_t kNameSize = 255;
// The fewest bytes a track takes in the file: key rate, an empty name, target mode, the
// first two values, one field-of-view word, the third value, the static eye, the orientation
// and the two key counts.
const uint32_t kSmallestTrack = 4 + 1 + 4 + 8 + 4 + 4 + 12 + 16 + 8;
const uint32_t kKeySize = 32;

void ReadKeys(CVFSReader& in, std::vector<SCameraKey>& keys) {
  keys.resize(in.ReadCount(kKeySize, "camera key"));
  for (SCameraKey& key : keys) {
    key.m_fLeading = in.ReadF32();
    key.m_Position = in.ReadVector3();
    key.m_Rotation = in.ReadQuaternion();
  }
}

// The up vector of a camera turned by the rotation: the rotation matrix's column 1.
Vector4 UpOf(const Quaternion& rotation) {
  const Matrix4 matrix = Matrix4::FromQuaternion(rotation);
  return {matrix.m[1], matrix.m[5], matrix.m[9], 0};
}

// Older files give the horizontal field of view of a 4:3 picture.
float VerticalFov(float horizontal) { return 2 * std::atan(0.75f * std::tan(horizontal * 0.5f)); }

// Reads one track; answers its key rate.
float ReadTrack(CVFSReader& in, uint32_t version, SCameraTrack& track) {
  const float keyRate = static_cast<float>(in.ReadU32());
  in.ReadString(track.m_szName, SCameraTrack::kNameSize);
  track.m_nTargetMode = static_cast<int32_t>(in.ReadU32());
  track.m_fFirstValue = in.ReadF32();
  track.m_fSecondValue = in.ReadF32();
  if (version == CCameraSpline::kHorizontalFovVersion) {
    track.m_fFov = VerticalFov(in.ReadF32());
  } else {
    in.ReadU32();
    track.m_fFov = in.ReadF32();
  }
  track.m_fThirdValue = in.ReadF32();
  track.m_StaticEye = in.ReadVector3();
  if (track.m_nTargetMode == 0) track.m_StaticTarget = in.ReadVector3();
  track.m_StaticUp = UpOf(in.ReadQuaternion());
  ReadKeys(in, track.m_EyeKeys);
  ReadKeys(in, track.m_TargetKeys);
  const size_t longest = std::max(track.m_EyeKeys.size(), track.m_TargetKeys.size());
  track.m_fSpeed = longest > 0 ? keyRate / static_cast<float>(longest) : 0;
  return keyRate;
}

// The keys' value at t: the first key's up to 0, the last key's from 1 on (and the only
// key's everywhere), between them the blend of the two keys around t.
template <typename Value, typename Blend>
Value ValueAt(const std::vector<SCameraKey>& keys, float t, Value SCameraKey::*field, Blend blend) {
  // Written so that a t that is not a number gives the first key.
  if (!(t > 0)) return keys.front().*field;
  if (!(t < 1) || keys.size() == 1) return keys.back().*field;
  const float u = static_cast<float>(keys.size() - 1) * t;
  const size_t i = std::min(static_cast<size_t>(u), keys.size() - 2);
  return blend(keys[i].*field, keys[i + 1].*field, u - static_cast<float>(i));
}

Vector4 PositionAt(const std::vector<SCameraKey>& keys, float t, const Vector4& withoutKeys) {
  return keys.empty() ? withoutKeys : ValueAt(keys, t, &SCameraKey::m_Position, Vector4::Lerp);
}

}  // namespace

Vector4 SCameraTrack::GetEye(float t) const { return PositionAt(m_EyeKeys, t, m_StaticEye); }

Vector4 SCameraTrack::GetTarget(float t) const { return PositionAt(m_TargetKeys, t, m_StaticTarget); }

Vector4 SCameraTrack::GetUp(float t) const {
  if (m_EyeKeys.empty()) return m_StaticUp;
  return UpOf(ValueAt(m_EyeKeys, t, &SCameraKey::m_Rotation, Quaternion::Slerp));
}

void CCameraSpline::Load(const char* path) {
  CVFSReader in(path, EContentKind::Model);
  if (!in.IsOpen()) FATAL("Camera animation file %s not found", path);
  char name[kNameSize];
  in.ReadString(name, kNameSize);
  const uint32_t version = in.ReadU32();
  if (version != kVersion && version != kHorizontalFovVersion) {
    FATAL("%s: Incorrect camera animation version, theirs %d - ours %d", path, static_cast<int>(version),
          static_cast<int>(kVersion));
  }
  Clear();
  m_Tracks.resize(in.ReadCount(kSmallestTrack, "camera track"));
  for (SCameraTrack& track : m_Tracks) m_fKeyRate = ReadTrack(in, version, track);
}

void CCameraSpline::Clear() {
  m_Tracks.clear();
  m_Tracks.shrink_to_fit();
}

const SCameraTrack& CCameraSpline::CurrentTrack() const {
  static const SCameraTrack kNoTrack;
  return m_Tracks.empty() ? kNoTrack : m_Tracks.front();
}

void CCameraSpline::ApplyToCamera(CViewCamera& camera, float t) const {
  if (m_Tracks.empty()) return;
  camera.LookAt(GetEye(t), GetTarget(t), GetUp(t));
  camera.SetFov(CurrentTrack().m_fFov);
}
