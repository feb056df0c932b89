#pragma once

#include <cstdint>
#include <vector>

#include "Framework/Scene/ksSceneNode.h"
#include "Fulcra/Core/CStr.h"
#include "Fulcra/Math/Vector4.h"

struct CKeyframedAnimation;

namespace Pannato {

// Moves a child node along the position keys of one track of an animation: the child is
// laid down (a quarter turn about x) and carried to the sampled position, on top of the
// current world transform. The game supplies the animations, the names of the tracks to
// follow, their times and the time scale. A track name the animation lacks leaves the child
// where it is. The child is the caller's.
class CAnimatedNode : public Kestrom::ISceneNode {
 public:
  struct STrack {
    const CKeyframedAnimation* m_pAnimation;
    CStr m_szTrackName;  // compared exactly with the animation's track names
    float m_fTime;       // the time scale turns it into the animation's frames
  };

  CAnimatedNode(const char* name, Kestrom::ISceneNode* child) : ISceneNode(name), m_pChild(child) {}

  void Reset() override {}
  void Render() override;

  Kestrom::ISceneNode* m_pChild;
  int32_t m_nCurrentTrack = 0;
  float m_fTimeScale = 1.0f;
  std::vector<STrack> m_aTracks;

 private:
  // The sampled place of the current track; false when there is none.
  bool SamplePosition(Vector4& position) const;
};

}  // namespace Pannato
