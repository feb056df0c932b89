#pragma once

// Camera animations read from a ".cam" file (the "Camera" resources): tracks of eye and
// target keys that move a camera along a flight, played at a normalised t (0 the first key,
// 1 the last) that callers advance by the track's playback speed x elapsed seconds. No
// operation chooses another track, so the current track is the first; a spline without
// tracks answers zero everywhere.

#include <cstdint>
#include <vector>

#include "Fulcra/Math/Quaternion.h"
#include "Fulcra/Math/Vector4.h"

class CViewCamera;

struct SCameraKey {
  float m_fLeading = 0;  // carried by the file, not used to play the key
  Vector4 m_Position;    // w 0
  Quaternion m_Rotation;
};

struct SCameraTrack {
  static const uint32_t kNameSize = 50;

  // Without eye keys the static eye and up; without target keys the static target.
  Vector4 GetEye(float t) const;
  Vector4 GetTarget(float t) const;
  Vector4 GetUp(float t) const;

  char m_szName[kNameSize] = {};
  int32_t m_nTargetMode = 0;  // 0: the file carries a static target
  // Values the authoring tool stores with a track; nothing here reads them.
  float m_fFirstValue = 0;
  float m_fSecondValue = 0;
  float m_fThirdValue = 0;
  float m_fFov = 0;  // radians, vertical
  Vector4 m_StaticEye;
  Vector4 m_StaticTarget;
  Vector4 m_StaticUp;
  std::vector<SCameraKey> m_EyeKeys;
  std::vector<SCameraKey> m_TargetKeys;
  float m_fSpeed = 0;  // t per second: the key rate over the longer key list, 0 without keys
};

class CCameraSpline {
 public:
  static const uint32_t kVersion = 102;
  static const uint32_t kHorizontalFovVersion = 101;  // stores the horizontal field of view

  // Replaces what the spline held. A missing file, another version and counts the file
  // can't hold are fatal.
  void Load(const char* path);
  void Clear();

  Vector4 GetEye(float t) const { return CurrentTrack().GetEye(t); }
  Vector4 GetTarget(float t) const { return CurrentTrack().GetTarget(t); }
  Vector4 GetUp(float t) const { return CurrentTrack().GetUp(t); }
  const Vector4& GetStaticEye() const { return CurrentTrack().m_StaticEye; }
  const Vector4& GetStaticTarget() const { return CurrentTrack().m_StaticTarget; }
  const Vector4& GetStaticUp() const { return CurrentTrack().m_StaticUp; }
  float GetSpeed() const { return CurrentTrack().m_fSpeed; }
  // Keys per second of the last track read.
  float GetKeyRate() const { return m_fKeyRate; }

  // The camera looks from the current track's eye to its target at t, with its up and its
  // field of view. Without a track the camera stays as it is.
  void ApplyToCamera(CViewCamera& camera, float t) const;

  uint32_t GetTrackCount() const { return static_cast<uint32_t>(m_Tracks.size()); }
  const SCameraTrack& GetTrack(uint32_t index) const { return m_Tracks[index]; }

 private:
  const SCameraTrack& CurrentTrack() const;

  float m_fKeyRate = 0;
  std::vector<SCameraTrack> m_Tracks;
};
