/*
 * Stores the links an application hands a state when it registers it, owns and deletes the state's
 * optional configuration, answers module queries by a linear search of the wanted list, and passes
 * posted events straight to the application's OnEvent.
 */
#include "Framework/App/ksApplicationState.h"

#include <algorithm>

namespace Kestrom {

IApplicationState::~IApplicationState() { delete m_pConfig; }

void IApplicationState::SetConfig(const CAppStateConfig& record) {
  if (m_pConfig) m_pConfig->Assign(record);
}

void IApplicationState::Register(CAppEventHandler<CApplicationEvent>* application, CEventManager* eventManager,
                                 CXmlDictionary* dictionary, int32_t id) {
  m_pApplication = application;
  m_pEventManager = eventManager;
  m_pDictionary = dictionary;
  m_nId = id;
}

bool IApplicationState::WantsModule(int32_t moduleId) const {
  return std::find(m_aWantedModules.begin(), m_aWantedModules.end(), moduleId) != m_aWantedModules.end();
}

void IApplicationState::PostEvent(const CApplicationEvent& event) const { m_pApplication->OnEvent(event); }

}  // namespace Kestrom
