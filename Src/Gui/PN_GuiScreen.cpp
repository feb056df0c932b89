/*
 * Holds and drives one GUI screen. The loader fills it through SetLayout, AddWindow,
 * AddTopLevelItem and RegisterItem. Init then puts a callback node for the background, a layout
 * node and every item's nodes into one scene group, and hides them all. Show and Update fan out to
 * the windows and the top-level items, and Show also tells the owner the new state as a
 * GUI_EVENT_SHOWN event. Windows and top-level items are owned through unique pointers, while
 * m_aAllItems and the two name maps only point at them.
 */
#include "Src/Gui/PN_GuiScreen.h"

#include <algorithm>
#include <cmath>

#include "Framework/App/ksEventManager.h"
#include "Framework/App/ksPtrToMember.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksResourceLayout2D.h"
#include "Framework/Scene/ks2DMaterial.h"
#include "Framework/Scene/ksQuickNode.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Framework/Scene/ksSceneRoutines.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Render/CTriangle2D.h"
#include "Fulcra/Render/RenderStates.h"
#include "Src/Gui/PN_GuiNodes.h"
#include "Src/Gui/PN_Layout3DNode.h"

namespace Pannato {

namespace {

// The background drifts at half a tile a second, in steps of at most a hundredth of one.
const float kLongestPhaseStep = 0.01f;
const float kPhaseSpeed = 0.5f;
// Ten tiles span the screen's height; the count across is this times the camera aspect.
const float kTilesPerHeight = 10.0f;

}  // namespace

CGuiScreen::CGuiScreen(const char* document, int32_t ownerId, Kestrom::CEventManager* events)
    : m_szDocument(document), m_pEvents(events), m_nOwnerId(ownerId) {}

CGuiScreen::~CGuiScreen() {
  // The owned windows and items are destroyed first, then the look-ups that pointed at them are
  // emptied.
  m_aWindows.clear();
  m_aTopLevelItems.clear();
  m_ItemsByName.Clear();
  m_WindowsByName.Clear();
  // Nodes exist only once Init has run, and only then is m_pScene set.
  if (m_pScene) {
    m_pScene->RemoveNode(m_pLayoutNode);
    m_pScene->RemoveNode(m_pPreLayoutNode);
  }
}

void CGuiScreen::SetLayout(Kestrom::CResourceLayout2D* layout, Kestrom::SLayoutObject* background) {
  m_pLayout = layout;
  m_pBackground = background;
}

void CGuiScreen::AddWindow(const char* name, CGuiWindow* window) {
  m_aWindows.emplace_back(window);
  m_WindowsByName.Insert(name, window);
}

void CGuiScreen::RegisterItem(const char* name, IGuiItem* item) {
  m_ItemsByName.Insert(name, item);
  m_aAllItems.push_back(item);
}

void CGuiScreen::Init(Kestrom::CSceneManager& scene, const char* group) {
  m_pScene = &scene;
  const PtrToMember0::iPtr* callback = PtrToMember0::Create(this, &CGuiScreen::PreLayoutRender);
  m_pPreLayoutNode = new Kestrom::CQuickNode("preLayoutRender", callback);
  delete callback;
  scene.AddNode(m_pPreLayoutNode, group);
  m_pLayoutNode = new CLayout3DNode(group);
  m_pLayoutNode->SetLayout(m_pLayout);
  m_pLayoutNode->m_pDictionary = m_pDictionary;
  m_pLayoutNode->SetMaterial(new Kestrom::C2DMaterial("2dmat"));
  scene.AddNode(m_pLayoutNode, group);
  for (const auto& window : m_aWindows) {
    window->AddToScene(scene, group);
    // Windows get the layout node only here. Until Init, their Show skips the layout objects and
    // changes only the items.
    window->m_pLayoutNode = m_pLayoutNode;
  }
  for (const auto& item : m_aTopLevelItems) item->AddToScene(scene, group);
  // Init ends by hiding, so the owner receives a "not shown" event even for a screen it never
  // showed.
  Show(false);
}

void CGuiScreen::Show(bool shown) {
  // The owner's extra node is null unless the owner set one, and it is skipped when null.
  for (Kestrom::ISceneNode* node : {static_cast<Kestrom::ISceneNode*>(m_pLayoutNode),
                                    static_cast<Kestrom::ISceneNode*>(m_pPreLayoutNode), m_pExtraNode}) {
    if (node) SetNodeShown(*node, shown);
  }
  m_bVisible = shown;
  for (const auto& window : m_aWindows) window->Show(shown);
  for (const auto& item : m_aTopLevelItems) item->SetVisible(shown);
  // A screen built without an event manager sends no events.
  if (!m_pEvents) return;
  Kestrom::CBoolEventArgs args(shown);
  Kestrom::SEvent event;
  event.m_nTargetId = m_nOwnerId;
  event.m_nType = GUI_EVENT_SHOWN;
  event.m_pArgs = &args;
  m_pEvents->SendEvent(event);
}

void CGuiScreen::Update(float step) {
  if (!m_bVisible) return;
  for (const auto& window : m_aWindows) window->Update(step);
  for (const auto& item : m_aTopLevelItems) item->Update(step);
  if (m_pLayoutNode) m_pLayoutNode->UpdateObjects(step);
  if (!m_pBackground) return;
  // The step is clamped to [0, 0.01] before the speed is applied. A 0.016 s frame therefore adds
  // 0.01 × 0.5 = 0.005, and one full tile of drift takes 200 frames. fmod keeps the phase in [0,
  // 1).
  m_fPhase = std::fmod(m_fPhase + std::clamp(step, 0.0f, kLongestPhaseStep) * kPhaseSpeed, 1.0f);
}

void CGuiScreen::PreLayoutRender() {
  if (!m_pBackground) return;
  CullOff();
  DepthWriteOff();
  DepthTestOff();
  const float aspect = Kestrom::GetCameraAspect();
  // These are texture coordinates. With aspect 1.5 and phase 0.2, U runs from 0.2 to 15.2 and V
  // from 10.2 down to 0.2. The same phase is added to both axes, so the tiles drift diagonally.
  const float left = m_fPhase, right = m_fPhase + kTilesPerHeight * aspect;
  const float top = m_fPhase + kTilesPerHeight, bottom = m_fPhase;
  DrawTiledScreen(m_pBackground->m_pTexture, left, top, right, bottom);
}

int32_t CGuiScreen::GetItemId(const char* name) const {
  const IGuiItem* item = FindItem(name);
  // A null name is printed as "(null)".
  if (!item) FATAL("GUI screen %s: no item \"%s\"", m_szDocument.GetText(), name ? name : "(null)");
  return item->m_nId;
}

IGuiItem* CGuiScreen::GetItem(uint32_t index) const {
  // Valid indices run from 0 to the count minus one, in registration order.
  if (index >= m_aAllItems.size())
    FATAL("GUI screen %s: no item %u of %u", m_szDocument.GetText(), index, GetItemCount());
  return m_aAllItems[index];
}

Kestrom::CLayout2D* CGuiScreen::GetLayoutData() const { return m_pLayout ? m_pLayout->GetLayout() : nullptr; }

}  // namespace Pannato
