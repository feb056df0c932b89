/*
 * Builds and poses a bone hierarchy from model nodes. CreateAttachment collects nodes into a list
 * shared by every skeletal animator and hands each node its index. A call with no node turns the
 * list into a CSkeletonInfo, whose bones follow the collection's order and link to parents, first
 * children and next siblings. SetTime poses that skeleton and records it as current. Apply then
 * copies a bone's posed place and rotation into its node's pose, so SetTime must run before the
 * nodes are applied.
 */
#include "Fulcra/World/CAnimator_KeyframedSkeleton.h"

#include <unordered_map>

#include "Fulcra/Math/Matrix4.h"
#include "Fulcra/World/CModel.h"
#include "Fulcra/World/NodePose.h"

namespace {

// The nodes of the collection under way, and the skeleton the last update posed.
CGrowArray<SModelNode*> g_SkeletonNodes(4);
// Set by SetTime, read by Apply, and cleared when that skeleton is destroyed.
CSkeletonInfo* g_pCurrentSkeleton = nullptr;

Vector4 Rotated(const Vector4& offset, const Quaternion& rotation) {
  const Vector3 turned = TransformPoint({offset.x, offset.y, offset.z, 0}, Matrix4::FromQuaternion(rotation));
  return {turned.x, turned.y, turned.z, 0};
}

}  // namespace

CSkeletonInfo::~CSkeletonInfo() {
  if (g_pCurrentSkeleton == this) g_pCurrentSkeleton = nullptr;
}

CAnimator_KeyframedSkeleton::CAnimator_KeyframedSkeleton(const char* path) : CAnimator_KeyframedOffset(path) {
  m_nBlendMode = kBlended;
}

const CGrowArray<SModelNode*>& CAnimator_KeyframedSkeleton::GetCollectedNodes() { return g_SkeletonNodes; }

void CAnimator_KeyframedSkeleton::StartCollection() {
  // Cleared so that the next node joins this collection instead of starting another.
  m_bCollecting = false;
  g_SkeletonNodes.Free();
}

void CAnimator_KeyframedSkeleton::ExpectNodes(uint32_t count) {
  StartCollection();
  g_SkeletonNodes.Reserve(count);
}

CAttachedInfo* CAnimator_KeyframedSkeleton::CreateAttachment(SModelNode* node) {
  if (!node) {
    // After a build, the next node starts a new collection; a new animator also starts with this
    // set.
    m_bCollecting = true;
    return g_SkeletonNodes.GetCount() == 0 ? nullptr : BuildSkeleton();
  }
  if (m_bCollecting) StartCollection();
  g_SkeletonNodes.PushBack(node);
  // Bones are built in collection order, so this number is also the bone's index.
  return new CSkeletonBoneNumber(g_SkeletonNodes.GetCount() - 1);
}

// Roots and children are pushed at the front of their lists. A parent is the first bone of
// its node.
CSkeletonInfo* CAnimator_KeyframedSkeleton::BuildSkeleton() const {
  CSkeletonInfo* skeleton = new CSkeletonInfo;
  skeleton->m_aBones.reserve(g_SkeletonNodes.GetCount());
  std::unordered_map<const SModelNode*, int32_t> boneOfNode;
  boneOfNode.reserve(g_SkeletonNodes.GetCount());
  for (SModelNode* node : g_SkeletonNodes) {
    boneOfNode.emplace(node, static_cast<int32_t>(skeleton->m_aBones.size()));
    SSkeletonBone& bone = skeleton->m_aBones.emplace_back();
    bone.m_pNode = node;
    bone.m_pTrack = m_Animation.FindTrack(node->m_szName.GetText());
  }
  for (int32_t index = 0; index < static_cast<int32_t>(skeleton->m_aBones.size()); ++index) {
    SSkeletonBone& bone = skeleton->m_aBones[index];
    const SModelNode* parentNode = bone.m_pNode->m_pParent;
    if (!parentNode) {
      bone.m_RestOffset = bone.m_pNode->m_Pivot;
      bone.m_nNextSibling = skeleton->m_nFirstRoot;
      skeleton->m_nFirstRoot = index;
      continue;
    }
    const auto found = boneOfNode.find(parentNode);
    // A bone whose parent node was not collected keeps parent -1 and joins no list, so the walk in
    // SetTime never poses it.
    if (found == boneOfNode.end()) continue;
    const int32_t parent = found->second;
    bone.m_nParent = parent;
    bone.m_RestOffset = Vector4::AddScaled(bone.m_pNode->m_Pivot, parentNode->m_Pivot, -1.0f);
    bone.m_RestOffset.w = 0;
    bone.m_nNextSibling = skeleton->m_aBones[parent].m_nFirstChild;
    // Children of one parent chain newest first: children 1 then 2 of bone 0 leave its first child
    // 2, whose next sibling is 1.
    skeleton->m_aBones[parent].m_nFirstChild = index;
  }
  return skeleton;
}

void CAnimator_KeyframedSkeleton::PoseBone(CSkeletonInfo& skeleton, SSkeletonBone& bone) const {
  if (bone.m_nParent < 0) {
    bone.m_WorldPosition = bone.m_RestOffset;
    bone.m_WorldRotation = Quaternion();
    // A root without a track rests at its offset, unturned; with a track, its position keys shift
    // it from there.
    if (!bone.m_pTrack) return;
    bone.m_WorldRotation = SampleRotation(*bone.m_pTrack, bone.m_nRotationKey);
    bone.m_WorldPosition =
        Vector4::AddScaled(bone.m_RestOffset, SamplePosition(*bone.m_pTrack, bone.m_nPositionKey), 1.0f);
    return;
  }
  const SSkeletonBone& parent = skeleton.m_aBones[bone.m_nParent];
  // A child's position comes only from its parent's place and rotation; its own position keys are
  // not sampled.
  bone.m_WorldRotation = bone.m_pTrack ? SampleRotation(*bone.m_pTrack, bone.m_nRotationKey) : parent.m_WorldRotation;
  bone.m_WorldPosition =
      Vector4::AddScaled(parent.m_WorldPosition, Rotated(bone.m_RestOffset, parent.m_WorldRotation), 1.0f);
}

// Depth first, a bone's children before its next sibling, so that every parent is posed
// before its children.
void CAnimator_KeyframedSkeleton::SetTime(CAttachedInfo* context, float time, float delta, bool loop) {
  CAnimator_Keyframed::SetTime(context, time, delta, loop);
  CSkeletonInfo* skeleton = static_cast<CSkeletonInfo*>(context);
  g_pCurrentSkeleton = skeleton;
  // With no skeleton only the frame is set, and Apply then leaves every pose as it is.
  if (!skeleton) return;
  m_aPending.clear();
  if (skeleton->m_nFirstRoot >= 0) m_aPending.push_back(skeleton->m_nFirstRoot);
  while (!m_aPending.empty()) {
    SSkeletonBone& bone = skeleton->m_aBones[m_aPending.back()];
    m_aPending.pop_back();
    PoseBone(*skeleton, bone);
    if (bone.m_nNextSibling >= 0) m_aPending.push_back(bone.m_nNextSibling);
    // The child is pushed last, so it is popped before the sibling.
    if (bone.m_nFirstChild >= 0) m_aPending.push_back(bone.m_nFirstChild);
  }
}

void CAnimator_KeyframedSkeleton::Apply(SNodePose& pose, CAttachedInfo* attachment) {
  const uint32_t number = static_cast<CSkeletonBoneNumber*>(attachment)->m_nBone;
  // A bone number outside the current skeleton, as when another controller's skeleton was posed
  // last, leaves the pose alone.
  if (!g_pCurrentSkeleton || number >= g_pCurrentSkeleton->m_aBones.size()) return;
  const SSkeletonBone& bone = g_pCurrentSkeleton->m_aBones[number];
  const Vector4 scale = {1, 1, 1, 0};
  BlendOrAddPose(pose, &bone.m_WorldPosition, &scale, &bone.m_WorldRotation, true);
}
