/*
 * Restore writes places back in the order they were kept, so an object kept twice ends at the
 * later of its two places.
 */
#include "Src/Gui/PN_KeptPlaces.h"

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"

namespace Pannato {

void CKeptPlaces::Keep(Kestrom::SLayoutObject& object) { m_aPlaces.push_back({&object, object.m_fX, object.m_fY}); }

void CKeptPlaces::Restore() {
  for (const SPlace& place : m_aPlaces) {
    place.object->m_fX = place.x;
    place.object->m_fY = place.y;
  }
  m_aPlaces.clear();
}

}  // namespace Pannato
