#include "Fulcra/World/CKeyframedAnimation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

#include "Fulcra/Math/Scalar.h"
#include "Fulcra/World/AnimEventRing.h"

namespace {

Vector4 Interpolate(const Vector4& a, const Vector4& b, float t) { return Vector4::Lerp(a, b, t); }
Quaternion Interpolate(const Quaternion& a, const Quaternion& b, float t) { return Quaternion::Slerp(a, b, t); }

// Two keys on one frame: the earlier one holds up to it.
float Reciprocal(int32_t frames) { return frames == 0 ? 0.0f : 1.0f / static_cast<float>(frames); }

// Rounded half to even; frames far outside any animation (and not-a-number) stay far outside.
int64_t RoundFrame(float frame) {
  const float kFar = 1e12f;
  if (!(frame > -kFar)) return static_cast<int64_t>(-kFar);
  if (frame > kFar) return static_cast<int64_t>(kFar);
  return static_cast<int64_t>(std::nearbyint(frame));
}

void FireRange(const std::vector<SAnimEvent>& events, int64_t first, int64_t last) {
  for (const SAnimEvent& event : events) {
    if (event.m_nFrame >= first && event.m_nFrame <= last) AnimEventRing::Push(event.m_nId);
  }
}

}  // namespace

template <class TValue>
void SAnimKeyList<TValue>::Prepare(int32_t frameCount) {
  m_nFrameCount = frameCount;
  while (!m_aKeys.empty() && m_aKeys.back().m_nFrame >= frameCount) m_aKeys.pop_back();
  for (size_t i = 0; i + 1 < m_aKeys.size(); ++i) {
    m_aKeys[i].m_fReciprocal = Reciprocal(m_aKeys[i + 1].m_nFrame - m_aKeys[i].m_nFrame);
  }
  if (m_aKeys.empty()) return;
  m_aKeys.back().m_fReciprocal = Reciprocal(m_aKeys.front().m_nFrame - m_aKeys.back().m_nFrame + frameCount);
}

// Before the first key a looping frame goes on along the first interval.
template <class TValue>
TValue SAnimKeyList<TValue>::Sample(float frame, bool loop, int32_t* cache, const TValue& fallback) const {
  const int32_t count = static_cast<int32_t>(m_aKeys.size());
  if (count == 0) return fallback;
  if (loop) {
    frame = WrapMod(frame, static_cast<float>(m_nFrameCount));
  } else if (frame <= static_cast<float>(m_aKeys.front().m_nFrame)) {
    return m_aKeys.front().m_Value;
  } else if (frame >= static_cast<float>(m_aKeys.back().m_nFrame)) {
    return m_aKeys.back().m_Value;
  }
  int32_t index = cache ? *cache : count / 2;
  while (index < count - 1 && frame > static_cast<float>(m_aKeys[index + 1].m_nFrame)) ++index;
  while (index > 0 && static_cast<float>(m_aKeys[index].m_nFrame) > frame) --index;
  if (cache) *cache = index;
  const SAnimKey<TValue>& key = m_aKeys[index];
  const float t = (frame - static_cast<float>(key.m_nFrame)) * key.m_fReciprocal;
  return Interpolate(key.m_Value, m_aKeys[(index + 1) % count].m_Value, t);
}

template struct SAnimKeyList<Vector4>;
template struct SAnimKeyList<Quaternion>;

void CKeyframedAnimation::IndexTracks() {
  m_anTrackOrder.resize(m_aTracks.size());
  std::iota(m_anTrackOrder.begin(), m_anTrackOrder.end(), 0u);
  std::stable_sort(m_anTrackOrder.begin(), m_anTrackOrder.end(), [this](uint32_t a, uint32_t b) {
    return strcmp(m_aTracks[a].m_szName.GetText(), m_aTracks[b].m_szName.GetText()) < 0;
  });
}

const SKeyframedTrack* CKeyframedAnimation::FindTrack(const char* name) const {
  char folded[4096];
  FoldName(name, folded);
  const auto found = std::lower_bound(
      m_anTrackOrder.begin(), m_anTrackOrder.end(), folded,
      [this](uint32_t track, const char* key) { return strcmp(m_aTracks[track].m_szName.GetText(), key) < 0; });
  if (found == m_anTrackOrder.end() || strcmp(m_aTracks[*found].m_szName.GetText(), folded) != 0) return nullptr;
  return &m_aTracks[*found];
}

// An event fires on the update whose frame, rounded, first reaches it. A first update (or one
// playing backwards) fires only what lies at its frame; a forward loop that passed its end
// fires the rest of the animation, then its start up to the frame.
void CKeyframedAnimation::FireEvents(float time, float delta) const {
  const int64_t last = RoundFrame(m_fCurrentFrame);
  if (delta < 0) {
    FireRange(m_aEvents, RoundFrame(m_fCurrentFrame + 0.5f), last);
    return;
  }
  const float previous = (time - delta) * m_fFramesPerSecond;
  if (m_bLoop && previous < 0) {
    FireRange(m_aEvents, RoundFrame(previous + static_cast<float>(m_nFrameCount)) + 1, m_nFrameCount);
    FireRange(m_aEvents, 0, last);
    return;
  }
  FireRange(m_aEvents, RoundFrame(previous) + 1, last);
}
