/*
 * Turns a ".ban" file into an animator. The constructor picks the animator class from the
 * element's "Type", and each Load builds a new animator of that class from the path. Unload
 * deletes it, and GetAnimResource finds a resource by name.
 */
#include "Framework/Resources/ResourceTypes/ksResourceAnimation.h"

#include <tinyxml.h>

#include <cstring>

#include "Framework/Resources/ksResourceManager.h"
#include "Fulcra/World/CAnimator_KeyframedSkeleton.h"

namespace Kestrom {

namespace {

uint32_t KindOf(const TiXmlElement* element) {
  const char* type = element ? element->Attribute("Type") : nullptr;
  if (!type) return CResourceAnimation::kKeyframed;
  const char* const kTypes[] = {"Keyframed", "Offset", "Skeleton"};
  // The loop index is the kind, so kTypes must keep the order of EKind: "Offset" sits at 1 to
  // match kOffset. The match is case-sensitive, so "offset" falls back to keyframed.
  for (uint32_t kind = 0; kind < 3; ++kind) {
    if (strcmp(type, kTypes[kind]) == 0) return kind;
  }
  return CResourceAnimation::kKeyframed;
}

}  // namespace

CResourceAnimation::CResourceAnimation(const CStr& path, const TiXmlElement* element)
    : CResourceBase(path), m_nKind(KindOf(element)) {}

CResourceAnimation::~CResourceAnimation() { Unload(); }

void CResourceAnimation::Unload() {
  delete m_pAnimator;
  m_pAnimator = nullptr;
}

void CResourceAnimation::Load() {
  // A second Load replaces the animator, deleting the old one first.
  if (IsLoaded()) Unload();
  const char* path = m_szPath.GetText();
  switch (m_nKind) {
    case kOffset:
      m_pAnimator = new CAnimator_KeyframedOffset(path);
      break;
    case kSkeleton:
      m_pAnimator = new CAnimator_KeyframedSkeleton(path);
      break;
    // This covers kKeyframed and any other kind value.
    default:
      m_pAnimator = new CAnimator_Keyframed(path);
  }
}

CResourceAnimation* GetAnimResource(const CResourceManager* manager, const CStr& name) {
  return static_cast<CResourceAnimation*>(manager->GetResource("Anim", name.GetText()));
}

}  // namespace Kestrom
