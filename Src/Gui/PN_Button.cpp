/*
 * Drives a layout button each frame from pointer and main-action input: Update tracks hover, sends
 * press and enter/leave events to the item's targets with sounds, and switches pictures through
 * ShowHover and ShowPressed. The pictures come from three sources kept in step: layout objects
 * toggled by visibility, extern sprite nodes shown or hidden, and an optional CButtonNode whose
 * look follows m_nLook. SetLayoutObject must run before Update or SetVisible, which read
 * m_pObject, and AddToScene records the scene the destructor releases the nodes from.
 */
#include "Src/Gui/PN_Button.h"

#include "Framework/App/ksEventArgs.h"
#include "Framework/App/ksInput.h"
#include "Framework/App/ksInputModule.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Framework/Scene/ksSpriteData.h"
#include "Fulcra/Core/Error.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_SoundPlayer.h"
#include "Src/Gui/PN_ButtonNode.h"
#include "Src/Gui/PN_GuiNodes.h"
#include "Src/Gui/PN_SpriteLayoutObj.h"

namespace Pannato {

using Kestrom::SLayoutObject;

namespace {

// A value of -1 in m_nPressSound or m_nEnterSound selects these ids instead.
const int32_t kDefaultPressSound = 1;  // "sound_button_press"
const int32_t kDefaultEnterSound = 3;  // "sound_button_onenter"

bool MainActionWentDown() {
  const Kestrom::CInput* input = Kestrom::CurrentInput();
  return input && input->IsActionPressed(Kestrom::CInput::kMainAction);
}

}  // namespace

// Each of the four nodes goes through ReleaseNode with the scene recorded by AddToScene, which
// stays null if the button was never added.
CButton::~CButton() {
  for (Kestrom::ISceneNode* node :
       std::initializer_list<Kestrom::ISceneNode*>{m_pExternIdle, m_pExternOver, m_pExternPressed, m_pButtonNode}) {
    ReleaseNode(m_pScene, node);
  }
}

void CButton::SetLayoutObject(CContext* context) {
  IGuiItem::SetLayoutObject(context);
  if (!m_pObject || (m_pObject->m_nKind != SLayoutObject::kDummy && m_pObject->m_nKind != SLayoutObject::kSprite)) {
    FATAL("GuiButton: Wrong layout object type supplied");
  }
  for (CSpriteLayoutObj* node : {m_pExternIdle, m_pExternOver, m_pExternPressed}) {
    if (!node) continue;
    node->SetPosition({m_pObject->m_fX, m_pObject->m_fY, 0, 0});
    node->GetSpriteData().SetSize(m_pObject->m_fWidth, m_pObject->m_fHeight);
  }
  m_nLook = LOOK_IDLE;
  if (!m_pButtonNode) return;
  m_pButtonNode->m_Position = {m_pObject->m_fX, m_pObject->m_fY, 0, 0};
  m_pButtonNode->m_fWidth = m_pObject->m_fWidth;
  m_pButtonNode->m_fHeight = m_pObject->m_fHeight;
  if (m_pTextObject) {
    m_pButtonNode->m_pText = m_szText.GetText();
    m_pButtonNode->m_pTextObject = m_pTextObject;
  }
  m_pButtonNode->SetLook(LOOK_IDLE);
}

void CButton::AddToScene(Kestrom::CSceneManager& scene, const char* group) {
  m_pScene = &scene;
  // The flags line up with the node list below, so only the idle picture and the button node start
  // visible; i advances even past null nodes to keep that alignment.
  const bool shown[] = {true, false, false, true};
  int i = 0;
  for (Kestrom::ISceneNode* node :
       std::initializer_list<Kestrom::ISceneNode*>{m_pExternIdle, m_pExternOver, m_pExternPressed, m_pButtonNode}) {
    const bool show = shown[i++];
    if (!node) continue;
    SetNodeShown(*node, show);
    scene.AddNode(node, group);
  }
}

void CButton::SetVisible(bool visible) {
  IGuiItem::SetVisible(visible);
  for (Kestrom::ISceneNode* node : std::initializer_list<Kestrom::ISceneNode*>{m_pExternIdle, m_pButtonNode}) {
    if (!node) continue;
    // With a node drawing the button, the layout object stays hidden whatever visible is; only the
    // idle node and the button node follow, while the over and pressed nodes are left as they are.
    m_pObject->m_bVisible = false;
    SetNodeShown(*node, visible);
  }
}

bool CButton::IsInactive() const { return m_pButtonNode && m_pButtonNode->GetLook() == LOOK_INACTIVE; }

void CButton::Update(float step) {
  if (!m_bVisible) return;
  const bool hovered = IsPointerOver();
  if (hovered != m_bHovered) {
    m_bHovered = hovered;
    m_bHoverChanged = true;
  }
  // A press needs the pointer over the button in the same frame that the main action reports
  // pressed; with no current input there is no press.
  const bool pressed = m_bHovered && MainActionWentDown();
  // An inactive button swallows the click and the frame: its hover is handled next frame.
  if (pressed && IsInactive()) return;
  // The pressed event and its sound go out before this frame's hover events.
  if (pressed) Press();
  if (m_bHoverChanged) {
    SendHoverWithSound();
    ShowHover();
    m_bHoverChanged = false;
  }
  // The pressed look comes after ShowHover so that the over look set there does not replace it in
  // the same frame.
  if (pressed) ShowPressed();
  if (m_pButtonNode) m_pButtonNode->Update(step);
}

void CButton::Press() {
  Kestrom::CIntEventArgs args(m_nId);
  Send(GUI_EVENT_PRESSED, &args);
  PlaySound(m_nPressSound == -1 ? kDefaultPressSound : m_nPressSound, false);
}

void CButton::SendHoverWithSound() {
  CGuiItemEventArgs args(this);
  for (int32_t target : GetTargets()) {
    SendTo(target, m_bHovered ? GUI_EVENT_ENTERED : GUI_EVENT_LEFT, &args);
    if (m_bHovered) PlaySound(m_nEnterSound == -1 ? kDefaultEnterSound : m_nEnterSound, true);
  }
}

void CButton::PlaySound(int32_t id, bool stopFirst) const {
  CSoundPlayer* player = m_pContext ? m_pContext->m_pSoundPlayer : nullptr;
  if (player) player->PlaySound(id, false, true, stopFirst);
}

void CButton::ShowPressed() {
  if (!m_pButtonNode || IsInactive()) return;
  m_nLook = LOOK_PRESSED;
  m_pButtonNode->SetLook(LOOK_PRESSED);
}

void CButton::ShowHover() {
  if (m_pMouseOverObject) {
    // While hovered, the mouse-over object replaces the layout object, which comes back on leave.
    m_pObject->m_bVisible = !m_bHovered;
    m_pMouseOverObject->m_bVisible = m_bHovered;
  }
  if (m_pExternIdle) SetNodeShown(*m_pExternIdle, !m_bHovered);
  if (m_pExternOver) SetNodeShown(*m_pExternOver, m_bHovered);
  // An inactive node keeps its look; m_nLook records whatever the node shows.
  if (m_pButtonNode && !IsInactive()) {
    m_nLook = m_bHovered ? LOOK_OVER : LOOK_IDLE;
    m_pButtonNode->SetLook(m_nLook);
  }
  if (m_pAdditionalIdleObject) m_pAdditionalIdleObject->m_bVisible = !m_bHovered;
  if (m_pAdditionalOverObject) m_pAdditionalOverObject->m_bVisible = m_bHovered;
}

}  // namespace Pannato
