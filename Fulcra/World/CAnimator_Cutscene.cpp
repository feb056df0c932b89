/*
 * Plays cutscene tracks by moving per-node key cursors forward. SetTime turns each new time into
 * one step that every node shares. Apply moves the node's attachment along its position and
 * rotation keys by that many frames, interpolates between the current and next key, and passes the
 * result to BlendOrAddPose. Attachments tie nodes to tracks by name and hold the cursors, so each
 * node advances on its own.
 */
#include "Fulcra/World/CAnimator_Cutscene.h"

#include <cmath>
#include <cstring>

#include "Fulcra/Math/Scalar.h"
#include "Fulcra/World/CModel.h"
#include "Fulcra/World/NodePose.h"

namespace {

const float kQuantum = 32767.0f;
const float kFullTurn = 6.2831855f;

// Moves a key cursor on by some frames: it passes each key whose duration the time exceeds
// and rests on the last key. Returns how far into its key it stands (0..1).
template <class TKey>
float Advance(const std::vector<TKey>& keys, uint16_t& cursor, float& time, float frames) {
  time += frames;
  // Example: durations 10 and 5, time 0, and 12 frames. The first key is passed with 2 frames
  // left, giving 2 / 5 = 0.4 into the second key. On the last key the time keeps growing, and the
  // fraction can pass 1.
  while (cursor + 1 < static_cast<int32_t>(keys.size()) && time > keys[cursor].m_nDuration) {
    time -= keys[cursor].m_nDuration;
    ++cursor;
  }
  const uint16_t duration = keys[cursor].m_nDuration;
  return duration == 0 ? 0.0f : time / duration;
}

Quaternion KeyRotation(const SCutsceneRotationKey& key) {
  // z is derived so that the axis has length 1. It is clamped to 0 when x and y alone already
  // reach that length.
  const float x = key.m_anValue[0] / kQuantum, y = key.m_anValue[1] / kQuantum;
  const Vector3 axis = {x, y, Sqrt(Max(0.0f, 1 - x * x - y * y)), 0};
  return Quaternion::FromAxisAngle(axis, key.m_anValue[2] * kFullTurn / kQuantum);
}

}  // namespace

CAnimator_Cutscene::CAnimator_Cutscene(uint16_t frameCount, uint16_t framesPerSecond,
                                       std::vector<SCutsceneTrack> tracks)
    : m_nFrameCount(frameCount), m_nFramesPerSecond(framesPerSecond), m_aTracks(std::move(tracks)) {}

CAttachedInfo* CAnimator_Cutscene::CreateAttachment(SModelNode* node) {
  if (!node) return nullptr;
  char name[256];
  FoldKey(node->m_szName.GetText(), name, sizeof(name));
  // Only indices that fit the attachment's 16-bit track field are searched.
  for (size_t track = 0; track < m_aTracks.size() && track <= UINT16_MAX; ++track) {
    char trackName[256];
    FoldKey(m_aTracks[track].m_szName.c_str(), trackName, sizeof(trackName));
    if (strcmp(name, trackName) == 0) return new CMyAttachment(static_cast<uint16_t>(track));
  }
  return nullptr;
}

void CAnimator_Cutscene::SetTime(CAttachedInfo*, float time, float delta, bool) {
  // time < delta is how a wrapped forward loop shows itself, since its delta is the time advanced
  // across the end. The last time then restarts from the new time.
  if (delta < 0 || time < delta) {
    m_fLastTime = time;
    m_fStep = -1.0f;
  } else if (time > m_fLastTime) {
    m_fStep = time - m_fLastTime;
    m_fLastTime = time;
  } else {
    // A time that didn't advance gives no step, so the tracks stay where they are.
    m_fStep = 0.0f;
  }
}

float CAnimator_Cutscene::GetLength() const {
  return m_nFramesPerSecond == 0 ? 0.0f : static_cast<float>(m_nFrameCount) / m_nFramesPerSecond;
}

void CAnimator_Cutscene::Apply(SNodePose& pose, CAttachedInfo* attachment) {
  CMyAttachment& at = *static_cast<CMyAttachment*>(attachment);
  float step = m_fStep;
  // While the step is negative, each node's attachment is reset on its own Apply, back to the
  // first keys with no time into them.
  if (step < 0) {
    at = CMyAttachment(at.m_nTrack);
    step = 0.0f;
  }
  const SCutsceneTrack& track = m_aTracks[at.m_nTrack];
  // Seconds become frames: a step of 0.1 s at 30 frames per second moves the cursors 3 frames.
  const float frames = step * m_nFramesPerSecond;
  Vector4 position;
  const Vector4* hasPosition = nullptr;
  if (!track.m_aPositions.empty()) {
    const float t = Advance(track.m_aPositions, at.m_nPositionKey, at.m_fPositionTime, frames);
    const SCutscenePositionKey& key = track.m_aPositions[at.m_nPositionKey];
    // On the last key there is nothing to move towards, so the key is used as it is, whatever t
    // is.
    const bool last = at.m_nPositionKey + 1u == track.m_aPositions.size();
    const SCutscenePositionKey& next = last ? key : track.m_aPositions[at.m_nPositionKey + 1];
    float* axes[3] = {&position.x, &position.y, &position.z};
    for (int axis = 0; axis < 3; ++axis) {
      // Each axis interpolates the quantised values, then applies the track's scale and offset.
      const float from = key.m_anValue[axis], to = next.m_anValue[axis];
      *axes[axis] = (from + (to - from) * t) * track.m_afScale[axis] + track.m_afOffset[axis];
    }
    hasPosition = &position;
  }
  Quaternion rotation;
  const Quaternion* hasRotation = nullptr;
  if (!track.m_aRotations.empty()) {
    const float t = Advance(track.m_aRotations, at.m_nRotationKey, at.m_fRotationTime, frames);
    const bool last = at.m_nRotationKey + 1u == track.m_aRotations.size();
    const Quaternion key = KeyRotation(track.m_aRotations[at.m_nRotationKey]);
    rotation = last ? key : Quaternion::Slerp(key, KeyRotation(track.m_aRotations[at.m_nRotationKey + 1]), t);
    hasRotation = &rotation;
  }
  // These tracks never animate scale.
  BlendOrAddPose(pose, hasPosition, nullptr, hasRotation, m_nBlendMode == kBlended);
}
