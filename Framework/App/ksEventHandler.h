#pragma once

#include <cstdint>

namespace Kestrom {

class CEventArgs;

// An event, built by its sender on the stack and delivered synchronously.
struct SEvent {
  int32_t m_nTargetId = 0;     // the one handler it is for; 0 for none
  uint32_t m_nTargetMask = 0;  // the handler groups it is for; 0 for none
  int32_t m_nSenderId = -1;    // -1 when the sender is no handler
  int32_t m_nType = 0;
  CEventArgs* m_pArgs = nullptr;  // owned by the sender
};

// A receiver of events. The event manager gives it its id when it registers it; the
// handler chooses its own group bits.
class IEventHandler {
 public:
  virtual ~IEventHandler() = default;

  // What HandleEvent answers: the event goes on to the next handler, or its delivery ends.
  static constexpr int kKeepDelivering = 3, kStopDelivering = 0;

  virtual int HandleEvent(const SEvent& event) = 0;
  virtual bool AcceptsType(int32_t type) = 0;

  // -1 while the handler is not registered.
  int32_t GetId() const { return m_nId; }
  uint32_t GetMask() const { return m_nMask; }

 protected:
  uint32_t m_nMask = 0;

 private:
  friend class CEventManager;

  int32_t m_nId = -1;
};

}  // namespace Kestrom
