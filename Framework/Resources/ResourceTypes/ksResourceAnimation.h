#pragma once

#include <cstdint>

#include "Framework/Resources/ResourceTypes/ksResFileLoader.h"
#include "Framework/Resources/ksResourceBase.h"

class CAnimator;

namespace Kestrom {

class CResourceManager;

// The animator of a ".ban" file ("Anim"), by its "Type": "Keyframed" (also when absent or
// anything else), "Offset" (keys as offsets from the rest pose) or "Skeleton" (offsets
// posed along the bones).
class CResourceAnimation : public CResourceBase {
 public:
  enum EKind : uint32_t { kKeyframed = 0, kOffset = 1, kSkeleton = 2 };

  CResourceAnimation(const CStr& path, const TiXmlElement* element);
  ~CResourceAnimation() override;

  bool IsLoaded() const override { return m_pAnimator != nullptr; }
  void Unload() override;
  void Load() override;
  const char* GetTypeName() const override { return "Anim"; }

  uint32_t GetKind() const { return m_nKind; }
  // Null while not loaded.
  CAnimator* GetAnimator() const { return m_pAnimator; }

 private:
  uint32_t m_nKind;
  CAnimator* m_pAnimator = nullptr;
};

// Makes "Anim" resources of ".ban" files in "Animations\".
class CResAnimationLoader : public CResFileLoader<CResourceAnimation> {
 public:
  CResAnimationLoader() : CResFileLoader("Anim", "Animations\\", ".ban") {}
};

// Null when there is no "Anim" of that name.
CResourceAnimation* GetAnimResource(const CResourceManager* manager, const CStr& name);

}  // namespace Kestrom
