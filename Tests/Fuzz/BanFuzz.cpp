// Any bytes read as an animation file give a keyframed, an offset and a skeletal animator or a
// fatal error; whatever loads is sampled, blended and fires its events at times inside, at and
// beyond its length, looping and not, on nodes named after its tracks.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Fulcra/World/AnimEventRing.h"
#include "Fulcra/World/CAnimator_Keyframed.h"
#include "Fulcra/World/CAnimator_KeyframedOffset.h"
#include "Fulcra/World/CAnimator_KeyframedSkeleton.h"
#include "Fulcra/World/CModel.h"
#include "Tests/Fuzz/LooseInput.h"
#include "Tests/Fuzz/RefuseFatal.h"

namespace {

const size_t kMostNodes = 8;

// A chain of nodes named after the first tracks, and the offset node.
std::vector<SModelNode> Nodes(const CKeyframedAnimation& animation) {
  std::vector<SModelNode> nodes(std::min(animation.m_aTracks.size(), kMostNodes) + 1);
  for (size_t i = 0; i + 1 < nodes.size(); ++i) {
    nodes[i].m_szName = animation.m_aTracks[i].m_szName;
    nodes[i].m_Pivot = {static_cast<float>(i), 0, 0, 0};
    if (i > 0) nodes[i].m_pParent = &nodes[i - 1];
  }
  nodes.back().m_szName = "$OFFSET$";
  return nodes;
}

void Play(CAnimator_Keyframed& animator) {
  std::vector<SModelNode> nodes = Nodes(animator.GetAnimation());
  std::vector<std::unique_ptr<CAttachedInfo>> attachments;
  for (SModelNode& node : nodes) attachments.emplace_back(animator.CreateAttachment(&node));
  const std::unique_ptr<CAttachedInfo> context(animator.CreateAttachment(nullptr));
  const float length = animator.GetLength();
  const float times[] = {0.0f, length * 0.3f, length * 0.99f, length, length * 1.5f, -1.0f};
  for (bool loop : {false, true}) {
    float previous = -1.0f;
    for (float time : times) {
      animator.SetTime(context.get(), time, previous < 0 ? -1.0f : time - previous, loop);
      previous = time;
      for (size_t i = 0; i < nodes.size(); ++i) {
        if (!attachments[i]) continue;
        for (float weight : {1.0f, 0.5f}) {
          g_fAnimBlendWeight = weight;
          animator.Apply(nodes[i].m_Pose, attachments[i].get());
        }
      }
      AnimEventRing::Reset();
    }
  }
}

template <class TAnimator>
void Load() {
  TAnimator animator("Fuzz.ban");
  Play(animator);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteLooseInput("PannatoAnimationFuzz", "Fuzz.ban", data, size);
  AnimEventRing::Create();
  AnimEventRing::Reset();
  RefuseFatal(Load<CAnimator_Keyframed>);
  RefuseFatal(Load<CAnimator_KeyframedOffset>);
  RefuseFatal(Load<CAnimator_KeyframedSkeleton>);
  return 0;
}
