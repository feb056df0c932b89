/*
 * A yes/no box. Load readies it, Open shows it and stores a cloned callback, and HandleEvent
 * passes the answer from the pressed "Yes" or "No" item to that callback and hides the box.
 */
#include "Src/Gui/PN_DialogBox.h"

#include "Framework/App/ksEventArgs.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Gui/PN_GuiItem.h"

namespace Pannato {

void CDialogBox::Load(Kestrom::CResourceLayout2D* layout) {
  LoadScreen("DialogBoxYesNo", "DialogBox", layout);
  m_nKind = 0;
}

void CDialogBox::Open(const PtrToMember1<int>::iPtr& callback) {
  // Load sets kind 0; until then Open does nothing.
  if (m_nKind != 0) return;
  Show(true);
  m_pCallback.reset(callback.Clone());
}

void CDialogBox::SetSubject(const char* subject) {
  const Kestrom::CLayout2D* layout = m_pScreen ? m_pScreen->GetLayoutData() : nullptr;
  if (Kestrom::SLayoutObject* line = layout ? layout->Find("root/subject") : nullptr) line->m_szText = subject;
}

int CDialogBox::HandleEvent(const Kestrom::SEvent& event) {
  if (event.m_nType != GUI_EVENT_PRESSED || m_nKind != 0) return kKeepDelivering;
  const auto* pressed = dynamic_cast<const Kestrom::CIntEventArgs*>(event.m_pArgs);
  if (!pressed) return kKeepDelivering;
  if (pressed->m_nValue == ItemId("Yes")) m_nAnswer = ANSWER_YES;
  if (pressed->m_nValue == ItemId("No")) m_nAnswer = ANSWER_NO;
  // An item other than Yes or No still invokes the callback, with the last answer, which is
  // ANSWER_NONE at first.
  if (m_pCallback) m_pCallback->Invoke(m_nAnswer);
  Show(false);
  return kKeepDelivering;
}

}  // namespace Pannato
