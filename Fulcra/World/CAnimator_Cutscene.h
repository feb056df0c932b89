#pragma once

// An animator of compact tracks played forward step by step: each key holds for a duration
// (in frames) and leads to the next; positions are quantised to 16 bits over a per-track scale
// and offset, rotations are an axis and an angle in 16 bits each. A node plays the track of
// its name. Its tracks are made in memory.

#include <cstdint>
#include <string>
#include <vector>

#include "Fulcra/World/CAnimator.h"

struct SCutscenePositionKey {
  uint16_t m_nDuration;  // frames to the next key
  uint16_t m_anValue[3];
};

// Axis x = a / 32767, y = b / 32767 (z makes the axis whole), angle c x 2 pi / 32767.
struct SCutsceneRotationKey {
  uint16_t m_nDuration;
  int16_t m_anValue[3];
};

struct SCutsceneTrack {
  std::string m_szName;
  float m_afScale[3];  // a position is its key times the scale, plus the offset, per axis
  float m_afOffset[3];
  std::vector<SCutscenePositionKey> m_aPositions;
  std::vector<SCutsceneRotationKey> m_aRotations;
};

// Where a node's track has got to.
class CMyAttachment : public CAttachedInfo {
 public:
  explicit CMyAttachment(uint16_t track) : m_nTrack(track) {}

  uint16_t m_nTrack;
  uint16_t m_nPositionKey = 0;
  uint16_t m_nRotationKey = 0;
  float m_fPositionTime = 0.0f;  // frames into the current key
  float m_fRotationTime = 0.0f;
};

class CAnimator_Cutscene : public CAnimator {
 public:
  CAnimator_Cutscene(uint16_t frameCount, uint16_t framesPerSecond, std::vector<SCutsceneTrack> tracks);

  // The track of the node's name, letter case aside; none for no node or no such track.
  CAttachedInfo* CreateAttachment(SModelNode* node) override;
  // Moves the node's track on by the last step and blends or adds its place and rotation.
  void Apply(SNodePose& pose, CAttachedInfo* attachment) override;
  // The step is the time since the last call; a first call, a backward one or a loop passing
  // its end starts every track over.
  void SetTime(CAttachedInfo* context, float time, float delta, bool loop) override;
  // Seconds; 0 without a frame rate.
  float GetLength() const override;

 private:
  uint16_t m_nFrameCount;
  uint16_t m_nFramesPerSecond;
  std::vector<SCutsceneTrack> m_aTracks;
  float m_fLastTime = 0.0f;
  float m_fStep = 0.0f;  // negative: start over
};
