#pragma once

#include <cstdint>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Core/CStr.h"

namespace Kestrom {

class CAppStateConfig;

enum EApplicationEventKind : int32_t {
  AE_CHANGE_STATE = 0,    // run the target state next, ahead of every queued one, and finish the current one
  AE_ADD_STATE = 1,       // queue the target state
  AE_STATE_FINISHED = 2,  // the current state is done: the next queued one follows
  AE_RESET = 3,
  AE_EXIT = 4,  // run "Exit" next
};

// A request of a state to the application (CApplication::OnEvent).
class CApplicationEvent : public CMemWatch {
 public:
  explicit CApplicationEvent(int32_t kind) : m_nKind(kind) {}

  // A null text is stored as "(null)".
  void SetArgument(const char* text) { m_szArgument = text; }

  int32_t m_nKind;
  int32_t m_nTargetState = -1;
  CStr m_szArgument;
  // Handed to the target state's configuration when the state is entered; not owned, so
  // it has to live until then.
  const CAppStateConfig* m_pConfig = nullptr;
  float m_fDuration = 0.0f;  // seconds; 0 or less runs the state until it finishes itself
};

}  // namespace Kestrom
