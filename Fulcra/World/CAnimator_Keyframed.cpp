/*
 * Loads a keyframed animation file into m_Animation and plays it on model nodes. The constructor
 * reads the header. It then reads each track's name, its optional rest values and its position,
 * rotation and scale key lists, and for newer versions the events. CreateAttachment pairs a node
 * with the track of its name. SetTime stores the current frame and loop flag in the shared
 * animation, and Apply samples the node's track at that frame. Each attachment keeps the key
 * indices its last samples reached, for the next search to start from.
 */
#include "Fulcra/World/CAnimator_Keyframed.h"

#include "Fulcra/Core/CVFSReader.h"
#include "Fulcra/Core/ContentBudget.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/World/CModel.h"
#include "Fulcra/World/NodePose.h"

namespace {

const uint32_t kMagic = 'B' | 'A' << 8 | 'N' << 16 | ' ' << 24;
const uint16_t kVersionRestValues = 0x101;
const uint16_t kVersionEvents = 0x102;
const uint32_t kNameRoom = 256;
// A 16-bit frame and three floats make 14 bytes; a rotation key holds four floats, 18 bytes.
const uint32_t kVectorKeySize = 2 + 3 * 4;
const uint32_t kRotationKeySize = 2 + 4 * 4;
const uint32_t kEventSize = 8;

// A name (at least its NUL) and three key counts, and the rest values where the version has them.
uint32_t SmallestTrack(uint16_t version) { return 1 + 3 * 2 + (version >= kVersionRestValues ? 10 * 4 : 0); }

template <class TValue>
void ReadKeys(CVFSReader& in, CContentTally& records, SAnimKeyList<TValue>& list, uint32_t keySize, int32_t frameCount,
              TValue (CVFSReader::*readValue)()) {
  // The stored count goes through the records tally and the reader's count check, with the key's
  // byte size, before the list is sized.
  list.m_aKeys.resize(in.CheckCount(records.Add(in.ReadU16()), keySize, "key"));
  for (SAnimKey<TValue>& key : list.m_aKeys) {
    // Prepare runs only once every key of the list is read.
    key.m_fReciprocal = 0.0f;
    key.m_nFrame = in.ReadU16();
    key.m_Value = (in.*readValue)();
  }
  list.Prepare(frameCount);
}

void ReadTrack(CVFSReader& in, CContentTally& records, uint16_t version, int32_t frameCount, SKeyframedTrack& track) {
  char name[kNameRoom];
  in.ReadString(name, sizeof(name));
  char folded[4096];
  FoldName(name, folded);
  track.m_szName = folded;
  // Files before 0x101 leave the rest values as the track had them. The reads interleave as the
  // file does: each rest value comes just before its own key list, so reordering them misreads
  // every later byte.
  const bool restValues = version >= kVersionRestValues;
  if (restValues) track.m_DefaultPosition = in.ReadVector3();
  ReadKeys(in, records, track.m_Positions, kVectorKeySize, frameCount, &CVFSReader::ReadVector3);
  if (restValues) track.m_DefaultRotation = in.ReadQuaternion();
  ReadKeys(in, records, track.m_Rotations, kRotationKeySize, frameCount, &CVFSReader::ReadQuaternion);
  if (restValues) track.m_DefaultScale = in.ReadVector3();
  ReadKeys(in, records, track.m_Scales, kVectorKeySize, frameCount, &CVFSReader::ReadVector3);
}

}  // namespace

CAnimator_Keyframed::CAnimator_Keyframed(const char* path) {
  CVFSReader in(path, EContentKind::Model);
  if (!in.IsOpen()) FATAL("Animation file \"%s\" not found!", path);
  if (in.ReadU32() != kMagic) FATAL("File \"%s\" not an animation file!", path);
  const uint16_t version = in.ReadU16();
  CKeyframedAnimation& animation = m_Animation;
  animation.m_nFrameCount = in.ReadU16();
  const uint16_t framesPerSecond = in.ReadU16();
  // Both are checked because Prepare receives the frame count and GetLength divides by the rate.
  if (animation.m_nFrameCount == 0 || framesPerSecond == 0) {
    FATAL("\"%s\": %d frames at %u a second is no animation", path, animation.m_nFrameCount, framesPerSecond);
  }
  animation.m_fFramesPerSecond = framesPerSecond;
  CContentTally records(path, EContentMeasure::AnimationRecords);
  animation.m_aTracks.resize(in.CheckCount(records.Add(in.ReadU16()), SmallestTrack(version), "track"));
  for (SKeyframedTrack& track : animation.m_aTracks) ReadTrack(in, records, version, animation.m_nFrameCount, track);
  // Runs once every track holds its name, before CreateAttachment looks any up.
  animation.IndexTracks();
  // Files before 0x102 end here, with no events.
  if (version < kVersionEvents) return;
  animation.m_aEvents.resize(in.CheckCount(records.Add(in.ReadU16()), kEventSize, "event"));
  for (SAnimEvent& event : animation.m_aEvents) {
    event.m_nFrame = in.ReadU32();
    event.m_nId = in.ReadU32();
  }
}

CAttachedInfo* CAnimator_Keyframed::CreateAttachment(SModelNode* node) {
  if (!node) return nullptr;
  const SKeyframedTrack* track = m_Animation.FindTrack(node->m_szName.GetText());
  return track ? new CAttachment_Keyframed(track) : nullptr;
}

Vector4 CAnimator_Keyframed::SamplePosition(const SKeyframedTrack& track, int32_t& cache) const {
  return track.m_Positions.Sample(m_Animation.m_fCurrentFrame, m_Animation.m_bLoop, &cache, track.m_DefaultPosition);
}

Quaternion CAnimator_Keyframed::SampleRotation(const SKeyframedTrack& track, int32_t& cache) const {
  return track.m_Rotations.Sample(m_Animation.m_fCurrentFrame, m_Animation.m_bLoop, &cache, track.m_DefaultRotation);
}

void CAnimator_Keyframed::Apply(SNodePose& pose, CAttachedInfo* attachment) {
  // The attachment must be one CreateAttachment made for this animator; the cast is not checked.
  CAttachment_Keyframed& keyframed = *static_cast<CAttachment_Keyframed*>(attachment);
  const SKeyframedTrack& track = *keyframed.m_pTrack;
  const Vector4 position = SamplePosition(track, keyframed.m_nPositionKey);
  const Vector4 scale = track.m_Scales.Sample(m_Animation.m_fCurrentFrame, m_Animation.m_bLoop, &keyframed.m_nScaleKey,
                                              track.m_DefaultScale);
  const Quaternion rotation = SampleRotation(track, keyframed.m_nRotationKey);
  // Derived constructors choose the mode: the offset animator sets additive, the skeletal one
  // blended.
  if (m_nBlendMode == kBlended) {
    BlendPose(pose, &position, &scale, &rotation);
  } else {
    AddPose(pose, &position, &scale, &rotation);
  }
}

void CAnimator_Keyframed::SetTime(CAttachedInfo*, float time, float delta, bool loop) {
  // Seconds become frames: 1.5 s at 30 frames a second is frame 45.0, shared by every node this
  // animator drives.
  m_Animation.m_fCurrentFrame = time * m_Animation.m_fFramesPerSecond;
  m_Animation.m_bLoop = loop;
  // Events are fired by time in seconds, not by frame.
  m_Animation.FireEvents(time, delta);
}

float CAnimator_Keyframed::GetLength() const {
  // For example, 90 frames at 30 a second last 3 seconds.
  return static_cast<float>(m_Animation.m_nFrameCount) / m_Animation.m_fFramesPerSecond;
}
