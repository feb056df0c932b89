#pragma once

#include "Framework/App/ksBaseLoading.h"
#include "Framework/App/ksLoadScreen.h"

namespace Kestrom {

// The loading-screen driver of a state: Start creates a screen of the given class and
// starts it, Stop ends and deletes the screen there is (nothing when there is none).
template <class TScreen>
class CLoading : public CBaseLoading {
 public:
  void Start() override { StartLoadScreen(new TScreen); }
  void Stop() override { StopLoadScreen(); }
};

}  // namespace Kestrom
