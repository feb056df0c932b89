#pragma once

// A keyframed animator over a bone hierarchy: the nodes of a model, collected as an instance
// binds them, become bones linked as their nodes are; each update walks them from the roots
// and puts each bone at its parent's place plus its rest offset turned by the parent's
// rotation. Keys are offsets from the tracks' rest values, as for the offset animator;
// rotations come from a bone's own track, or else its parent's.

#include <cstdint>
#include <vector>

#include "Fulcra/Core/CGrowArray.h"
#include "Fulcra/World/CAnimator_KeyframedOffset.h"

// A node's place in the skeleton being collected.
class CSkeletonBoneNumber : public CAttachedInfo {
 public:
  explicit CSkeletonBoneNumber(uint32_t bone) : m_nBone(bone) {}

  uint32_t m_nBone;
};

struct SSkeletonBone {
  SModelNode* m_pNode;
  const SKeyframedTrack* m_pTrack;  // none: the bone follows its parent
  Vector4 m_RestOffset;             // from the parent's pivot (a root: from the origin)
  int32_t m_nPositionKey = 0;
  int32_t m_nRotationKey = 0;
  Vector4 m_WorldPosition;
  Quaternion m_WorldRotation;
  int32_t m_nParent = -1;
  int32_t m_nFirstChild = -1;
  int32_t m_nNextSibling = -1;
};

// The bones of one controller's model.
class CSkeletonInfo : public CAttachedInfo {
 public:
  ~CSkeletonInfo() override;

  std::vector<SSkeletonBone> m_aBones;
  int32_t m_nFirstRoot = -1;
};

class CAnimator_KeyframedSkeleton : public CAnimator_KeyframedOffset {
 public:
  explicit CAnimator_KeyframedSkeleton(const char* path);

  // Starts a new collection with room for that many nodes.
  void ExpectNodes(uint32_t count) override;
  // A node: its bone number, the first node starting a new collection unless one was started
  // for it. No node: the skeleton of the nodes collected (none when there are none).
  CAttachedInfo* CreateAttachment(SModelNode* node) override;
  // Blends the bone's place and rotation as the last update left them.
  void Apply(SNodePose& pose, CAttachedInfo* attachment) override;
  // The keyframed time, then the skeleton (the context) is posed and becomes the current one.
  void SetTime(CAttachedInfo* context, float time, float delta, bool loop) override;

  // The nodes of the collection under way (shared by every skeletal animator).
  static const CGrowArray<SModelNode*>& GetCollectedNodes();

 private:
  void StartCollection();
  CSkeletonInfo* BuildSkeleton() const;
  void PoseBone(CSkeletonInfo& skeleton, SSkeletonBone& bone) const;

  bool m_bCollecting = true;
  std::vector<int32_t> m_aPending;  // the walk's bones still to visit
};
