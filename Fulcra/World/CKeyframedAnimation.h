#pragma once

// Keyframed animation data as read from a ".ban" file: per track (a node name) key lists of
// positions, scales and rotations over integer frames, with the values used where a list has
// no keys, and events at frames.

#include <cstdint>
#include <vector>

#include "Fulcra/Core/CStr.h"
#include "Fulcra/Math/Quaternion.h"
#include "Fulcra/Math/Vector4.h"

template <class TValue>
struct SAnimKey {
  float m_fReciprocal;  // 1 / frames to the next key (from the last key: to the first, round the loop); 0 when none
  int32_t m_nFrame;
  TValue m_Value;
};

// The keys of one value of a track, ascending by frame, all before the animation's end.
template <class TValue>
struct SAnimKeyList {
  std::vector<SAnimKey<TValue>> m_aKeys;
  int32_t m_nFrameCount = 0;  // the animation's

  // Drops the keys at or after the end and works out the reciprocals.
  void Prepare(int32_t frameCount);
  // The value at a frame, fallback when there are no keys. Without looping the value holds
  // before the first key and after the last; looping, the frame wraps into the animation and
  // the last key leads to the first. cache: the key the last call stopped at, where the search
  // starts (none: the middle).
  TValue Sample(float frame, bool loop, int32_t* cache, const TValue& fallback) const;
};

using SVectorKeyList = SAnimKeyList<Vector4>;
using SRotationKeyList = SAnimKeyList<Quaternion>;

struct SKeyframedTrack {
  CStr m_szName;  // upper-cased
  SVectorKeyList m_Positions;
  SVectorKeyList m_Scales;
  SRotationKeyList m_Rotations;
  Vector4 m_DefaultPosition;
  Quaternion m_DefaultRotation;
  Vector4 m_DefaultScale = {1, 1, 1, 0};
};

struct SAnimEvent {
  uint32_t m_nFrame;
  uint32_t m_nId;
};

struct CKeyframedAnimation {
  std::vector<SKeyframedTrack> m_aTracks;
  int32_t m_nFrameCount = 0;
  bool m_bLoop = true;
  float m_fCurrentFrame = 0.0f;
  float m_fFramesPerSecond = 0.0f;
  std::vector<SAnimEvent> m_aEvents;
  std::vector<uint32_t> m_anTrackOrder;  // the tracks by name, then by place: FindTrack's index

  // Orders the tracks for FindTrack, once they are all read, so that every node of a model
  // finds its track in a search instead of a walk through all of them.
  void IndexTracks();
  // The first track of that name, letter case aside; none when no track has it.
  const SKeyframedTrack* FindTrack(const char* name) const;
  // Pushes the events the time passed into the event ring: see CAnimator::SetTime.
  void FireEvents(float time, float delta) const;
};
