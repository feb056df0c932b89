#pragma once

#include <cstdint>
#include <vector>

#include "Framework/App/ksAppEventHandler.h"
#include "Fulcra/Core/CMemWatch.h"

namespace Kestrom {

class CApplicationEvent;
class CEventManager;
class CXmlDictionary;

// A state's own settings; a state entered on a request carrying a configuration takes
// that configuration's values over.
class CAppStateConfig : public CMemWatch {
 public:
  // The record is of the same derived class as this configuration.
  virtual void Assign(const CAppStateConfig& record) = 0;
};

// One mode of the program (start-up, menu, game, exit, ...). The application calls a state
// in a fixed order: on a switch SetArguments and SetConfig when the request carries them,
// then PreEnter, Enter and Reset; each frame Update and PostUpdate; Leave when the next
// state takes over. A state asks the application for changes with PostEvent.
class IApplicationState : public CMemWatch {
 public:
  ~IApplicationState() override;

  // Hands the record to the state's configuration, when the state has one.
  void SetConfig(const CAppStateConfig& record);
  virtual void SetArguments(const char*) {}
  virtual void PreEnter() {}
  virtual void Enter() {}
  virtual void Leave() {}
  virtual void Reset() {}
  virtual void Update(float) {}
  virtual void PostUpdate(float) {}

  // Done by the application that registers the state.
  void Register(CAppEventHandler<CApplicationEvent>* application, CEventManager* eventManager,
                CXmlDictionary* dictionary, int32_t id);

  bool WantsModule(int32_t moduleId) const;
  int32_t GetId() const { return m_nId; }

 protected:
  // Asks the application now (the application handles events synchronously).
  void PostEvent(const CApplicationEvent& event) const;

  // The modules the application runs while the state is current.
  std::vector<int32_t> m_aWantedModules;
  CAppEventHandler<CApplicationEvent>* m_pApplication = nullptr;
  CAppStateConfig* m_pConfig = nullptr;  // owned, may be null
  CEventManager* m_pEventManager = nullptr;
  CXmlDictionary* m_pDictionary = nullptr;
  int32_t m_nId = -1;  // -1 until registered
};

}  // namespace Kestrom
