/*
 * Keeps up to kCapacity line requests per frame, each tagged with its owner. Render sends only one
 * owner's lines to the line batch and flushes it. Remove marks an owner's lines as removed without
 * shrinking the count; only NewFrame frees the slots.
 */
#include "Framework/App/ksDR_Line.h"

#include "Fulcra/Render/LineBatch.h"

namespace Kestrom::Debug {

bool CDR_Line::AddLine(int32_t ownerId, const Vector3& start, const Vector3& end, SColorBytes colour) {
  if (m_nCount >= kCapacity) return false;
  m_aRequests[static_cast<size_t>(m_nCount++)] = SRequest{ownerId, start, end, colour};
  return true;
}

void CDR_Line::Render(int32_t ownerId) {
  for (const SRequest& request : Requests()) {
    if (request.m_nOwnerId != ownerId) continue;
    const SColorBytes& colour = request.m_Colour;
    LineBatch_AddLine(request.m_Start, request.m_End, colour.red, colour.green, colour.blue, colour.alpha);
  }
  LineBatch_Flush();
}

void CDR_Line::Remove(int32_t ownerId) {
  for (SRequest& request : Requests()) {
    if (request.m_nOwnerId == ownerId) request.m_nOwnerId = kRemoved;
  }
}

}  // namespace Kestrom::Debug
