/*
 * Keeps the handler registry and delivers events synchronously. Ids are made from a wrapping
 * 16-bit counter with the high bits set, so an id is never 0 and skips -1. Every addition or
 * removal bumps a change count and gets a serial. Each delivery works on its own copy of the
 * registry taken at its start, one copy per nesting level. It checks the serials only when the
 * change count moved, so a handler removed or deleted meanwhile is skipped.
 */
#include "Framework/App/ksEventManager.h"

#include <algorithm>

namespace Kestrom {

namespace {

const uint32_t kIdHighBits = 0xFFFF0000u;
const int32_t kNoId = -1;

}  // namespace

int32_t CEventManager::NewHandlerId() {
  int32_t id = kNoId;
  while (id == kNoId || IsIdTaken(id)) id = static_cast<int32_t>((m_nIdCounter++ & 0xFFFFu) | kIdHighBits);
  return id;
}

bool CEventManager::IsIdTaken(int32_t id) const {
  return std::any_of(m_aEntries.begin(), m_aEntries.end(),
                     [id](const SEntry& entry) { return entry.m_pHandler->m_nId == id; });
}

size_t CEventManager::Find(const IEventHandler* handler) const {
  const auto found = std::find_if(m_aEntries.begin(), m_aEntries.end(),
                                  [handler](const SEntry& entry) { return entry.m_pHandler == handler; });
  return static_cast<size_t>(found - m_aEntries.begin());
}

bool CEventManager::IsRegistered(const SEntry& entry) const {
  const size_t index = Find(entry.m_pHandler);
  // The serial check tells a removed handler apart from a new one registered later at the same
  // address.
  return index < m_aEntries.size() && m_aEntries[index].m_nSerial == entry.m_nSerial;
}

void CEventManager::AddHandler(IEventHandler* handler) {
  handler->m_nId = NewHandlerId();
  // A handler already registered keeps its place and serial; only its id changes.
  if (Find(handler) < m_aEntries.size()) return;
  m_aEntries.push_back(SEntry{handler, m_nNextSerial++});
  ++m_nChanges;
}

void CEventManager::RemoveHandler(IEventHandler* handler) {
  const size_t index = Find(handler);
  if (index == m_aEntries.size()) return;
  // Swapping in the last entry reorders the registry, but deliveries in progress walk their own
  // copies and are not disturbed.
  m_aEntries[index] = m_aEntries.back();
  m_aEntries.pop_back();
  handler->m_nId = kNoId;
  ++m_nChanges;
}

// The type is asked before the mask is tested.
bool CEventManager::Receives(IEventHandler& handler, const SEvent& event) {
  // With a target id the mask is not looked at.
  if (event.m_nTargetId != 0) return handler.m_nId == event.m_nTargetId && handler.AcceptsType(event.m_nType);
  if (!handler.AcceptsType(event.m_nType)) return false;
  return event.m_nTargetMask == 0 || (handler.m_nMask & event.m_nTargetMask) != 0;
}

void CEventManager::SendEvent(const SEvent& event) {
  // A list is appended only when nesting is deeper than ever before; shallower levels reuse their
  // vectors.
  if (m_nDepth == m_Deliveries.size()) m_Deliveries.emplace_back();
  std::vector<SEntry>& visits = m_Deliveries[m_nDepth++];
  visits.assign(m_aEntries.begin(), m_aEntries.end());
  // If the count is unchanged at a visit, nothing was added or removed since the copy, and the
  // serial lookup can be skipped.
  const uint64_t changes = m_nChanges;
  for (const SEntry& visit : visits) {
    // Only a handler still registered may be touched: a removed one may be deleted.
    if (m_nChanges != changes && !IsRegistered(visit)) continue;
    // Only an answer of 0 ends the delivery; any other value lets it go on.
    if (Receives(*visit.m_pHandler, event) && visit.m_pHandler->HandleEvent(event) == 0) break;
  }
  --m_nDepth;
}

}  // namespace Kestrom
