/*
 * Base of the menu screens: it registers with the context's event manager while it lives and owns
 * the one GUI screen it loads. LoadScreen builds a new screen through CGuiLoader and drops any
 * earlier one. Update and Show pass to the screen when there is one. The Bind helpers look items
 * up by name in the loaded screen, so a screen must be loaded before they are called.
 */
#include "Src/Gui/PN_GenericMenu.h"

#include "Framework/App/ksAssetModule.h"
#include "Framework/App/ksEventManager.h"
#include "Framework/App/ksRenderModule.h"
#include "Src/Game/PN_Context.h"
#include "Fulcra/Core/Error.h"
#include "Src/Gui/PN_GuiItem.h"
#include "Src/Gui/PN_GuiLabel.h"
#include "Src/Gui/PN_GuiLoader.h"
#include "Src/Gui/PN_GuiResources.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Gui/PN_KeptPlaces.h"
#include "Src/Gui/PN_ScrolledList.h"
#include "Src/Gui/PN_TextObjectNode.h"

namespace Pannato {

CGenericMenu::CGenericMenu() {
  // Registration is skipped when the context lends no event manager; the destructor checks in the
  // same way before unregistering.
  if (Kestrom::CEventManager* events = CContext::Lent(&CContext::m_pEventManager)) events->AddHandler(this);
}

CGenericMenu::~CGenericMenu() {
  if (Kestrom::CEventManager* events = CContext::Lent(&CContext::m_pEventManager)) events->RemoveHandler(this);
  delete m_pScreen;
}

bool CGenericMenu::AcceptsType(int32_t type) { return type == GUI_EVENT_PRESSED || type == GUI_EVENT_SHOWN; }

void CGenericMenu::Update(float step) {
  if (m_bVisible && m_pScreen) m_pScreen->Update(step);
}

void CGenericMenu::Show(bool shown) {
  m_bVisible = shown;
  if (m_pScreen) m_pScreen->Show(shown);
}

void CGenericMenu::LoadScreen(const char* document, const char* group, Kestrom::CResourceLayout2D* layout) {
  // A second load in one visit (a language change) replaces the screen and its nodes.
  delete m_pScreen;
  // Cleared before loading, so the slot holds no dangling pointer while the loader fills it
  // through its reference.
  m_pScreen = nullptr;
  CGuiLoader loader(Kestrom::g_pAssetModule->GetResourceManager(), Kestrom::GetSceneManager(), CContext::Get());
  loader.Load(*this, m_pScreen, document, group, layout);
}

int32_t CGenericMenu::ItemId(const char* name) const { return m_pScreen->GetItemId(name); }

void CGenericMenu::BindLabel(const char* name, const char* text) const {
  auto* label = dynamic_cast<CGuiLabel*>(m_pScreen->FindItem(name));
  if (!label) FATAL("GUI screen: the label \"%s\" is missing", name);
  label->GetTextNode()->m_pTextOverride = text;
}

void CGenericMenu::BindScrolledList(CScrolledList& list, CKeptPlaces& places) const {
  // Called for its fatal check, so the slider found below is not null.
  ItemId("Slider");  // a missing slider is fatal
  IGuiItem* slider = m_pScreen->FindItem("Slider");
  places.Keep(*slider->m_pObject);
  list.Bind(slider, FindLayoutObject(*m_pScreen->GetLayoutData(), "root/Buttons/ScrollRange"),
            *m_pScreen->GetLayoutNode());
}

}  // namespace Pannato
