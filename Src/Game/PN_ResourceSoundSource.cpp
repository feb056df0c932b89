/*
 * Finds a named OGG sound among the resource manager's resources; a miss returns false and leaves
 * *sound untouched.
 */
#include "Src/Game/PN_ResourceSoundSource.h"

#include "Framework/Resources/ResourceTypes/ksResourceSoundOGG.h"

namespace Pannato {

bool CResourceSoundSource::FindSound(const char* name, ISoundOGG** sound) const {
  const Kestrom::CResourceSoundOGG* resource = Kestrom::GetSoundOGGResource(&m_Resources, name);
  if (!resource) return false;
  *sound = resource->GetSound();
  return true;
}

}  // namespace Pannato
