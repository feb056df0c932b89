/*
 * Plays one comic. Load gathers the comic's model, animation, camera flight, replaceable cook
 * texture and frame layout, and Play rewinds and shows it. Update runs once per frame and advances
 * the panels, the animation and the camera phase. Render draws the model through the comic's own
 * camera from the scene node that CreateNode made. PollSkip flags a key press that the next Update
 * turns into the next panel, while a press on the layout's "Skip" item reaches HandleEvent and
 * ends the comic. When the panels run out, End hides everything and rewinds to panel 1.
 */
#include "Src/Gui/PN_Comics.h"

#include <cmath>

#include "Framework/App/ksEventManager.h"
#include "Framework/App/ksInput.h"
#include "Framework/App/ksInputModule.h"
#include "Framework/App/ksPtrToMember.h"
#include "Framework/App/ksRenderModule.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksResourceTexture.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Scene/ksAlphaTestMaterial.h"
#include "Framework/Scene/ksAnimatedNode.h"
#include "Framework/Scene/ksQuickNode.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Fulcra/Render/TextureRecord.h"
#include "Fulcra/World/CAnimController.h"
#include "Fulcra/World/CCameraSpline.h"
#include "Fulcra/World/CViewCamera.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_SaveData.h"
#include "Src/Gui/PN_GenericMenu.h"
#include "Src/Gui/PN_GuiItem.h"
#include "Src/Gui/PN_GuiNodes.h"
#include "Src/Gui/PN_GuiResources.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Gui/PN_ItemPress.h"
#include "Src/Gui/PN_Layout3DNode.h"
#include "Src/Gui/PN_ObjectName.h"
#include "Src/Game/PN_PlayedProfile.h"

namespace Pannato {

namespace {

const float kNear = 10.0f, kFar = 1000.0f;
const uint8_t kAlphaReference = 0x80;
const uint32_t kGreaterOrEqual = 7;
const float kStoppedTime = 0.0001f;
const int32_t kCharacterCount = 4;
const int32_t kEscapeAction = 0, kSpaceAction = 20;

// The played profile's cook, -1 without one.
int32_t PlayedCharacter() {
  const SProfile* profile = PlayedProfile();
  return profile ? profile->m_nAvatar : -1;
}

}  // namespace

CComics::CComics() {
  if (Kestrom::CEventManager* events = CContext::Lent(&CContext::m_pEventManager)) events->AddHandler(this);
}

CComics::~CComics() {
  Unload();
  // Only a node made by CreateNode is removed, from the scene it was added to.
  if (m_pNode) m_pScene->RemoveNode(m_pNode);
  if (Kestrom::CEventManager* events = CContext::Lent(&CContext::m_pEventManager)) events->RemoveHandler(this);
}

int CComics::HandleEvent(const Kestrom::SEvent& event) {
  // m_nSkipId stays -1 without a loaded frame, so no press can end a comic that is not loaded.
  if (m_nSkipId >= 0 && PressedItemId(event) == m_nSkipId) End();
  return kKeepDelivering;
}

bool CComics::AcceptsType(int32_t type) { return type == GUI_EVENT_PRESSED; }

void CComics::CreateNode() {
  const PtrToMember0::iPtr* callback = PtrToMember0::Create(this, &CComics::Render);
  m_pNode = new Kestrom::CQuickNode("comics node", callback);
  delete callback;
  m_pScene = Kestrom::GetSceneManager();
  m_pScene->AddNode(m_pNode, "Comics");
}

void CComics::Play() {
  Start();
  Show(true);
}

void CComics::Load(int32_t comic) {
  // A comic loaded before releases its redirect and its cook texture first.
  Unload();
  m_nComic = comic;
  MakeCamera();
  CModel* model = HeldModel(ObjectName("ComicsModel_%d", comic).text);
  m_pReplaceable = LoadedTexture(ObjectName("ComicsCharReplaceable_%d", comic).text);
  // All four cook textures are made resident here. They are numbered from 1, while
  // ApplyCharacterTexture counts cooks from 0.
  for (int32_t character = 1; character <= kCharacterCount; ++character) {
    ResidentJptTexture(ObjectName("Comics_%d_Char_%d", comic, character).text);
  }
  CAnimator* animation = LoadedAnimation(ObjectName("ComicsAnim_%d", comic).text);
  m_pSpline = LoadedCameraSpline(ObjectName("ComicsCam_%d", comic).text);
  LoadFrame(comic);

  m_pModelNode = std::make_unique<Kestrom::CAnimatedNode>("comics model", model, 1);
  m_pModelNode->SetAnimation(0, animation);  // paused: the first update starts it
  if (m_pNode) {
    auto* material = new Kestrom::CAlphaTestMaterial("alpha");
    material->m_nReference = kAlphaReference;
    material->m_nAlphaFunction = kGreaterOrEqual;
    m_pNode->SetMaterial(material);
  }
  // The camera starts at the current phase, which Load does not reset.
  m_pSpline->ApplyToCamera(*m_pCamera, m_fPhase);
  ApplyCharacterTexture(PlayedCharacter());
  m_nPanel = 1;
  m_bWrapped = false;
  // This shows panel 1 and leaves m_nPanel at 2, the panel the timer shows next.
  ShowFrame();
}

void CComics::MakeCamera() {
  m_pCamera = std::make_unique<CViewCamera>(kNear, kFar);
  m_pCamera->SetNearFar(kNear, kFar);
  if (!HasCurrentCamera()) return;
  const CViewCamera& current = *GetCurrentCamera();
  const int32_t kind = current.GetKind();
  float aspect = current.GetAspect();
  // Wide-screen and standard projections take their fixed aspect; any other kind keeps the current
  // camera's aspect.
  if (kind == PROJECTION_WIDE_SCREEN) aspect = CViewCamera::kWideScreenAspect;
  if (kind == PROJECTION_STANDARD) aspect = CViewCamera::kStandardAspect;
  m_pCamera->SetProjection(kind, current.GetFov(), aspect);
}

void CComics::LoadFrame(int32_t comic) {
  Kestrom::CResourceLayout2D* layout = LoadedLayoutResource(ObjectName("ComicsLayout_%d", comic).text);
  m_pFrame = std::make_unique<CGenericMenu>();
  m_pFrame->LoadScreen("Comics", "ComicsFrame", layout);
  CGuiScreen& screen = *m_pFrame->GetScreen();
  // The comic becomes a target of "Skip", and HandleEvent matches that item's presses by this id.
  m_nSkipId = screen.GetItemId("Skip");
  screen.FindItem("Skip")->AddTarget(GetId());
}

void CComics::Unload() {
  // The redirect goes before anything it points at can.
  if (m_pReplaceable) SetTextureRedirect(m_pReplaceable, nullptr);
  m_pModelNode.reset();
  m_pCamera.reset();
  m_pFrame.reset();
  m_nSkipId = -1;
  m_pSpline = nullptr;
  m_bActive = false;
  // The cook texture is looked up by the comic's name and unloaded; m_nComic is cleared only
  // afterwards, because the name needs it.
  if (m_pReplaceable) {
    if (Kestrom::CResourceManager* resources = Kestrom::CResourceManager::Get()) {
      const SObjectName name = ObjectName("ComicsCharReplaceable_%d", m_nComic);
      if (Kestrom::CResourceTexture* texture = Kestrom::GetTextureResource(resources, name.text)) texture->Unload();
    }
    m_pReplaceable = nullptr;
  }
  m_nComic = -1;
}

void CComics::Show(bool on) {
  m_bActive = on;
  if (m_pFrame) m_pFrame->Show(on);
  if (m_pNode) SetNodeShown(*m_pNode, on);
}

void CComics::Start() {
  m_fFrameTime = 0.0f;
  if (m_pModelNode) {
    m_pModelNode->Reset();
    if (CAnimController* controller = m_pModelNode->GetController(0)) {
      controller->m_bPaused = true;
      controller->m_fTime = 0.0f;
    }
  }
  m_fPhase = 0.0f;
  m_bWrapped = false;
  m_bSkipRequested = false;
  if (m_pNode) SetNodeShown(*m_pNode, false);
  m_nPanel = 1;
  ShowFrame();
}

bool CComics::ShowFrame() {
  if (!m_pFrame) return false;
  const CGuiScreen& screen = *m_pFrame->GetScreen();
  // A panel number past 9 or past the layout's last panel sets m_nPanel back to 1, and false tells
  // the caller the comic is over.
  if (m_nPanel > kMaxPanel || !screen.GetLayoutData()->Find(ObjectName("root/%d", m_nPanel).text)) {
    m_nPanel = 1;
    m_bWrapped = true;
    return false;
  }
  // Panel 0 is hidden every time, since m_nPanel is never below 1 here.
  for (int32_t panel = 0; panel <= kMaxPanel; ++panel) {
    screen.GetLayoutNode()->SetObjectVisible(ObjectName("root/%d", panel).text, panel == m_nPanel);
  }
  ++m_nPanel;
  return true;
}

void CComics::End() {
  m_bActive = false;
  if (m_pFrame) m_pFrame->Show(false);
  if (m_pNode) SetNodeShown(*m_pNode, false);
  // Start rewinds to panel 1 with the frame already hidden, so the next Play shows the comic from
  // its start.
  Start();
}

void CComics::Update(float step) {
  if (!m_bActive || !m_pFrame) return;
  if (m_bSkipRequested) {
    m_bSkipRequested = false;
    // A skip past the last panel ends the comic just as the timer does; otherwise the new panel
    // gets a full kPanelSeconds.
    if (!ShowFrame()) return End();
    m_fFrameTime = 0.0f;
  }
  m_pFrame->Update(step);
  const CAnimController* controller = m_pModelNode->GetController(0);
  // Start leaves the controller paused at time 0, so the first Update after it starts the
  // animation.
  if (controller && (controller->m_bPaused || std::fabs(controller->m_fTime) < kStoppedTime)) {
    m_pModelNode->PlayAnimation(0, true);
  }
  m_fFrameTime += step;
  if (m_fFrameTime >= kPanelSeconds) {
    if (!ShowFrame()) return End();
    m_fFrameTime = 0.0f;
  }
  m_fPhase += m_pSpline->GetSpeed() * step;
  // This keeps the phase in [0, 1): 0.98 plus a step of 0.05 gives 1.03, which wraps to 0.03.
  m_fPhase -= std::floor(m_fPhase);
  m_pSpline->ApplyToCamera(*m_pCamera, m_fPhase);
}

void CComics::PollSkip() {
  Kestrom::CInput* input = Kestrom::CurrentInput();
  if (!input) return;
  for (int32_t action : {kEscapeAction, Kestrom::CInput::kMainAction, kSpaceAction}) {
    if (!input->IsActionPressed(action)) continue;
    m_bSkipRequested = true;
    input->Flush();
    return;
  }
}

void CComics::Render() {
  if (!m_bActive || !m_pCamera || !m_pModelNode) return;
  CViewCamera* previous = GetCurrentCamera();
  SetCurrentCamera(m_pCamera.get());
  m_pCamera->Apply();
  m_pModelNode->Render();
  // The previous camera is restored and re-applied, so the rest of the scene renders as before.
  SetCurrentCamera(previous);
  if (previous) previous->Apply();
}

void CComics::ApplyCharacterTexture(int32_t character) {
  if (!m_pReplaceable || character < 0 || character >= kCharacterCount) return;
  TextureRecord* texture = ResidentJptTexture(ObjectName("Comics_%d_Char_%d", m_nComic, character + 1).text);
  // Cooks 0..3 map to textures Comics_n_Char_1..4; a texture equal to the replaceable one sets no
  // redirect.
  if (texture != m_pReplaceable) SetTextureRedirect(m_pReplaceable, texture);
}

}  // namespace Pannato
