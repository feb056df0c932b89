#include "Framework/App/ksInputModule.h"

#include "Framework/App/ksInput.h"
#include "Fulcra/Program/CFrameTimer.h"

namespace Kestrom {

// Points at the one running input module between its construction and destruction, for
// CurrentInput.
CInputModule* g_pInputModule = nullptr;

CInputModule::CInputModule() : IModule("InputModule", MODULE_INPUT) { g_pInputModule = this; }

CInputModule::~CInputModule() { g_pInputModule = nullptr; }

// The frame timer's step drives hold times and cursor motion.
void CInputModule::Update() { m_pInput->Update(g_pFrameTimer->GetStep()); }

void CInputModule::OnStart() { m_pInput = std::make_unique<CInput>(); }

void CInputModule::OnStop() { m_pInput.reset(); }

}  // namespace Kestrom
