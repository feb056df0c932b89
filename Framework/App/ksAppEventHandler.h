#pragma once

namespace Kestrom {

// The receiver of application events: the application itself, reached by the states.
template <class TEvent>
class CAppEventHandler {
 public:
  virtual ~CAppEventHandler() = default;

  // Synchronous: the event is handled when the call returns.
  virtual void OnEvent(const TEvent& event) = 0;
};

}  // namespace Kestrom
