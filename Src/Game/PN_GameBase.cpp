/*
 * Gives every game state its shared per-frame behaviour. Enter binds the seven base input entries
 * to their keys, builds a camera controller for the current camera, joins the event manager's
 * handlers and looks up the system font. Leave clears those bindings, drops the controller and
 * leaves the handlers. Between the two, Update polls the pause and profiler entries each frame.
 * The state accepts no event types and lets every event pass on.
 */
#include "Src/Game/PN_GameBase.h"

#include <iterator>

#include "Framework/App/ksEventManager.h"
#include "Framework/App/ksInput.h"
#include "Framework/App/ksInputModule.h"
#include "Framework/App/ksKeyPredicates.h"
#include "Framework/Resources/ResourceTypes/ksResourceFont.h"
#include "Fulcra/Debug/CProfiler.h"
#include "Fulcra/Input/KeyPredicates.h"
#include "Fulcra/World/CDefaultCameraController.h"
#include "Fulcra/World/CViewCamera.h"

namespace Pannato {

namespace {

// Entries without a game function stay bound to a key that is never down.
const Kestrom::KeyPredicate kBaseKeys[] = {
    Kestrom::NeverDown, Kestrom::NeverDown, IsEscapePressed,    IsF1Pressed,
    Kestrom::NeverDown, Kestrom::NeverDown, Kestrom::NeverDown,
};
// The table is indexed by entry number, so it needs exactly one predicate per base entry; a length
// mismatch fails to compile.
static_assert(std::size(kBaseKeys) == CGameBase::kBaseEntryCount);

}  // namespace

CGameBase::CGameBase() = default;

CGameBase::~CGameBase() = default;

void CGameBase::Enter() {
  if (Kestrom::CInput* input = Kestrom::CurrentInput()) {
    // Keys bind by position, so Escape lands on kPauseKeyEntry (2) and F1 on kProfilerKeyEntry
    // (3).
    for (int32_t entry = 0; entry < kBaseEntryCount; ++entry) input->SetActionPredicate(entry, kBaseKeys[entry]);
    input->Flush();
  }
  // Each Enter builds a fresh controller for whichever camera is current, and Leave resets it, so
  // between states it is null.
  m_pCameraController = std::make_unique<CDefaultCameraController>(GetCurrentCamera());
  m_pCameraController->SetSpeed(1.0f);
  if (m_pEventManager) m_pEventManager->AddHandler(this);
  m_pSystemFont = Kestrom::FindFont("System");
}

void CGameBase::Leave() {
  if (Kestrom::CInput* input = Kestrom::CurrentInput()) {
    for (int32_t entry = 0; entry < kBaseEntryCount; ++entry) input->ClearAction(entry);
  }
  m_pCameraController.reset();
  if (m_pEventManager) m_pEventManager->RemoveHandler(this);
}

void CGameBase::Update(float) {
  const Kestrom::CInput* input = Kestrom::CurrentInput();
  if (!input) return;
  // With no event manager, SendGameEvent returns early and Escape does nothing.
  if (input->IsActionPressed(kPauseKeyEntry)) SendGameEvent(1);
  if (input->IsActionPressed(kProfilerKeyEntry)) {
    CProfiler* profiler = CProfiler::GetInstance();
    // Each press flips the profiler, so alternate presses turn it on and off.
    profiler->SetActive(!profiler->IsActive());
  }
}

int CGameBase::HandleEvent(const Kestrom::SEvent&) { return kKeepDelivering; }

bool CGameBase::AcceptsType(int32_t) { return false; }

void CGameBase::SendGameEvent(int32_t type) const {
  if (!m_pEventManager) return;
  Kestrom::SEvent event;
  event.m_nType = type;
  m_pEventManager->SendEvent(event);
}

}  // namespace Pannato
