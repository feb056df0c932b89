#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "Framework/App/ksEventHandler.h"
#include "Fulcra/Core/CMemWatch.h"

namespace Kestrom {

// The registered event handlers in order, and the synchronous delivery of events to them.
// The handlers are not owned. Main thread only.
//
// A handler may add, remove (and delete) handlers and send events of its own while an
// event is delivered: the delivery visits the handlers registered when it began, in that
// order, skips those no longer registered at their turn, and leaves handlers added
// meanwhile for the next event.
class CEventManager : public CMemWatch {
 public:
  // Gives the handler a new id, also when it is registered already; appends it when it is
  // not.
  void AddHandler(IEventHandler* handler);
  // Puts the last handler in its place and sets its id to -1; nothing happens for a
  // handler that is not registered here.
  void RemoveHandler(IEventHandler* handler);

  // To the handler with the target id when there is one, else to the handlers sharing a
  // bit with the target mask when there is one, else to all; only handlers accepting the
  // event's type get it, until one answers 0.
  void SendEvent(const SEvent& event);

  size_t GetHandlerCount() const { return m_aEntries.size(); }

 private:
  // A registration: the serial tells a handler apart from one registered later at the
  // same address.
  struct SEntry {
    IEventHandler* m_pHandler;
    uint64_t m_nSerial;
  };

  // Never -1, never 0, never the id of a registered handler.
  int32_t NewHandlerId();
  bool IsIdTaken(int32_t id) const;
  // The index of the handler's entry, or the count when it is not registered.
  size_t Find(const IEventHandler* handler) const;
  bool IsRegistered(const SEntry& entry) const;
  static bool Receives(IEventHandler& handler, const SEvent& event);

  std::vector<SEntry> m_aEntries;
  uint32_t m_nIdCounter = 0;
  uint64_t m_nNextSerial = 0;
  // Raised by every removal and addition, so that a delivery checks its handlers only
  // after the registry changed under it.
  uint64_t m_nChanges = 0;
  // The handlers each delivery in progress visits, one list per nesting level; a deque
  // keeps the outer lists in place while an inner delivery adds one.
  std::deque<std::vector<SEntry>> m_Deliveries;
  uint32_t m_nDepth = 0;
};

}  // namespace Kestrom
