#include "Src/Gui/PN_DialogBox.h"

#include "Framework/App/ksEventArgs.h"
#include "Src/Gui/PN_GuiItem.h"

namespace Pannato {

void CDialogBox::Load(Kestrom::CResourceLayout2D* layout) {
  LoadScreen("DialogBoxYesNo", "DialogBox", layout);
  m_nKind = 0;
}

void CDialogBox::Open(const PtrToMember1<int>::iPtr& callback) {
  if (m_nKind != 0) return;
  Show(true);
  m_pCallback.reset(callback.Clone());
}

int CDialogBox::HandleEvent(const Kestrom::SEvent& event) {
  if (event.m_nType != GUI_EVENT_PRESSED || m_nKind != 0) return kKeepDelivering;
  const auto* pressed = dynamic_cast<const Kestrom::CIntEventArgs*>(event.m_pArgs);
  if (!pressed) return kKeepDelivering;
  if (pressed->m_nValue == ItemId("Yes")) m_nAnswer = ANSWER_YES;
  if (pressed->m_nValue == ItemId("No")) m_nAnswer = ANSWER_NO;
  if (m_pCallback) m_pCallback->Invoke(m_nAnswer);
  Show(false);
  return kKeepDelivering;
}

}  // namespace Pannato
