#pragma once

// Animators compute, for a time, the pose of a model's nodes and blend it into the poses a
// model instance keeps for them. One animator is shared by every instance that plays it:
// what it keeps per node lives in the attachment it hands out for that node, which the
// instance owns. Main thread only.

#include <cstdint>

#include "Fulcra/Core/CMemWatch.h"

struct Quaternion;
struct SModelNode;
struct SNodePose;
struct Vector4;

// What an animator keeps for one node (or, handed out for no node, for the whole model).
class CAttachedInfo : public CMemWatch {};

class CAnimator : public CMemWatch {
 public:
  enum EBlendMode : uint8_t { kAdditive = 0, kBlended = 1 };

  // A model instance is about to ask for the attachments of that many nodes, one after the
  // other: an animator that collects the nodes makes room for them at once.
  virtual void ExpectNodes(uint32_t count) { (void)count; }
  // What the animator keeps for the node, or none when it doesn't move it. Asked with no node
  // after every node of a model: what it keeps for the whole model (the controller's context).
  virtual CAttachedInfo* CreateAttachment(SModelNode* node) = 0;
  // Blends the node's pose at the time last set into the pose, by the blend weight.
  virtual void Apply(SNodePose& pose, CAttachedInfo* attachment) = 0;
  // time in seconds; delta: how far it moved since the last call, negative on a first call
  // and when playing backwards. A forward loop that passed its end gives the time it
  // advanced, so time - delta is below 0.
  virtual void SetTime(CAttachedInfo* context, float time, float delta, bool loop) = 0;
  // Seconds.
  virtual float GetLength() const = 0;

  uint8_t m_nBlendMode = kBlended;
};

// The weight of the controller whose animator is being applied, set by the instance before it
// applies that controller.
extern float g_fAnimBlendWeight;

// Blending (weighted mean with what was applied before): the weight is added to the pose's
// total; the first contribution is taken as given, later ones move the pose towards theirs
// by weight / total (rotations along the shorter arc).
void BlendPose(SNodePose& pose, const Vector4* position, const Vector4* scale, const Quaternion* rotation);
// Adding: the pose is no longer replaceable; the position moves by weight x given, each scale
// component is multiplied by weight (given - 1) + 1, the rotation turns by the given rotation
// scaled by the weight. A missing part is left as it is.
void AddPose(SNodePose& pose, const Vector4* position, const Vector4* scale, const Quaternion* rotation);
// Blends while the pose is replaceable and the animator blends, otherwise adds.
void BlendOrAddPose(SNodePose& pose, const Vector4* position, const Vector4* scale, const Quaternion* rotation,
                    bool blend);
