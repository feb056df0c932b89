/*
 * A developer state that lists registered states, each with a repeat count, and lets player 0's
 * keys move the selection, change the count and queue the chosen state that many times followed by
 * the menu itself. Enter adds a quick node bound to Draw to the scene and binds the eight action
 * keys; Leave clears them again. Update turns the pressed actions into selection, count and queue
 * changes, and only records Escape. PostUpdate advances the running time, which both aims the
 * circling camera and decides whether a recorded Escape finishes the state.
 */
#include "Framework/App/ksAS_DebugMenu.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include "Framework/App/ksApplicationEvent.h"
#include "Framework/App/ksDataSaver.h"
#include "Framework/App/ksInput.h"
#include "Framework/App/ksInputModule.h"
#include "Framework/App/ksKeyPredicates.h"
#include "Framework/App/ksModule.h"
#include "Framework/App/ksPtrToMember.h"
#include "Framework/App/ksRenderModule.h"
#include "Framework/App/ksSaveModule.h"
#include "Framework/Resources/ResourceTypes/ksResourceFont.h"
#include "Framework/Scene/ksQuickNode.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Fulcra/Input/KeyPredicates.h"
#include "Fulcra/Math/Matrix4.h"
#include "Fulcra/Render/CFont.h"
#include "Fulcra/Render/LineBatch.h"
#include "Fulcra/Render/RenderMatrices.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/World/CViewCamera.h"

namespace Kestrom {

namespace {

// Action i is bound to kActionKeys[i], so this order must follow EAction. The assertion below
// checks only the count, not the order.
const KeyPredicate kActionKeys[] = {
    IsEscapePressed, IsLeftPressed,   IsRightPressed,  IsUpPressed,
    IsDownPressed,   IsReturnPressed, IsDigit1Pressed, IsDigit2Pressed,
};
static_assert(std::size(kActionKeys) == CAS_DebugMenu::kActionCount);

const float kGridHalfSize = 5.0f;
const uint8_t kGridColour[4] = {64, 32, 32, 64};
const float kTextHeight = 18.0f;
const uint8_t kSelectedIntensity = 92;
const uint8_t kRowIntensity = 64;
const uint8_t kOpaque = 128;
const float kQuitAfter = 1.0f;  // seconds into the circle before Escape is heard

// With no current input, every action reads as not pressed, so the menu ignores all keys.
bool IsPressed(int32_t action) {
  const CInput* input = CurrentInput();
  return input && input->IsActionPressed(action);
}

void AddGridLine(float x0, float y0, float x1, float y1) {
  LineBatch_AddLine({x0, y0, 0.0f}, {x1, y1, 0.0f}, kGridColour[0], kGridColour[1], kGridColour[2], kGridColour[3]);
}

}  // namespace

CAS_DebugMenu::CAS_DebugMenu() { m_aWantedModules = {MODULE_ASSET, MODULE_DEBUG, MODULE_INPUT, MODULE_RENDER}; }

void CAS_DebugMenu::PreEnter() {
  CDataSaver* saver = GetRunningDataSaver();
  if (!saver) return;
  saver->PrepareDialogUnlessReady(m_pDictionary);
  saver->Load();
}

void CAS_DebugMenu::Enter() {
  if (CSceneManager* scene = GetSceneManager()) {
    scene->AddGroupBefore("DebugMenu", "DebugInfo");
    const PtrToMember0::Ptr<CAS_DebugMenu> draw(this, &CAS_DebugMenu::Draw);
    scene->AddNode(new CQuickNode("DebugRender", &draw), "DebugMenu");
  }
  if (CInput* input = CurrentInput()) {
    input->Flush();
    // This binds all eight actions; Leave clears the same range.
    for (int32_t action = 0; action < kActionCount; ++action) input->SetActionPredicate(action, kActionKeys[action]);
  }
  m_pFont = FindFont("System");
  m_nSelected = 0;
}

// Without a current input nothing was bound in Enter, so there is nothing to clear.
void CAS_DebugMenu::Leave() {
  CInput* input = CurrentInput();
  if (!input) return;
  for (int32_t action = 0; action < kActionCount; ++action) input->ClearAction(action);
}

// Entries, counts and selection survive a Reset; only the quit flag and the circle's time restart.
void CAS_DebugMenu::Reset() {
  m_bQuit = false;
  m_fRunningTime = 0.0f;
}

// Duplicate names or ids each get their own row, starting with duration 2 and count 1.
void CAS_DebugMenu::AddState(const char* name, int32_t id) { m_aEntries.push_back(SEntry{CStr(name), id}); }

// Several actions pressed in one frame all apply, in this order.
void CAS_DebugMenu::Update(float) {
  if (IsPressed(ACTION_UP)) Select(m_nSelected - 1);
  if (IsPressed(ACTION_DOWN)) Select(m_nSelected + 1);
  if (IsPressed(ACTION_LEFT)) ChangeCount(-1);
  if (IsPressed(ACTION_RIGHT)) ChangeCount(+1);
  if (IsPressed(ACTION_RETURN)) QueueSelected();
  m_bQuit = IsPressed(ACTION_ESCAPE);
}

// Past either end the selection wraps around.
void CAS_DebugMenu::Select(int32_t index) {
  const auto count = static_cast<int32_t>(m_aEntries.size());
  if (count == 0) return;
  // C++ % keeps the sign of the dividend, hence the added count. With 5 entries, index -1 gives
  // (-1 + 5) % 5 = 4, and index 5 gives (0 + 5) % 5 = 0.
  m_nSelected = (index % count + count) % count;
}

void CAS_DebugMenu::ChangeCount(int32_t change) {
  if (m_aEntries.empty()) return;
  SEntry& entry = m_aEntries[static_cast<size_t>(m_nSelected)];
  // A count of 0 makes Return queue only the menu again.
  entry.m_nCount = std::clamp(entry.m_nCount + change, 0, kMaxCount);
}

// The chosen state count times in a row, then the menu again.
void CAS_DebugMenu::QueueSelected() const {
  if (m_aEntries.empty()) return;
  const SEntry& entry = m_aEntries[static_cast<size_t>(m_nSelected)];
  // With a count of 3, this posts three AE_ADD_STATE events for the entry, then one for the menu's
  // own id, then AE_STATE_FINISHED for the menu now running.
  for (int32_t i = 0; i < entry.m_nCount; ++i) Queue(entry.m_nId);
  Queue(m_nId);
  PostEvent(CApplicationEvent(AE_STATE_FINISHED));
}

void CAS_DebugMenu::Queue(int32_t id) const {
  CApplicationEvent event(AE_ADD_STATE);
  event.m_nTargetState = id;
  // Every queued state gets -1 here. The entry's m_fDuration is only shown in its row.
  event.m_fDuration = -1.0f;
  PostEvent(event);
}

void CAS_DebugMenu::PostUpdate(float dt) {
  m_fRunningTime += dt;
  // Only one period is taken off, which keeps the time under 10 s as long as dt stays under a
  // period.
  if (m_fRunningTime > kCirclePeriod) m_fRunningTime -= kCirclePeriod;
  AimCamera();
  // An Escape held in the first second after each wrap is ignored, for example at 0.5 s into the
  // circle.
  if (m_bQuit && m_fRunningTime > kQuitAfter) PostEvent(CApplicationEvent(AE_STATE_FINISHED));
}

// Round the origin once per period, bobbing twice as fast.
void CAS_DebugMenu::AimCamera() const {
  CViewCamera* camera = GetCurrentCamera();
  if (!camera) return;
  // The angle is 0 at 0 s and pi at 5 s. The eye's x swings between -5 and 5, its z between 8 and
  // 12 at twice the rate, and its y stays at 20, with +z as up.
  const float angle = 2.0f * std::numbers::pi_v<float> * m_fRunningTime / kCirclePeriod;
  const Vector4 eye = {5.0f * std::sin(angle), 20.0f, 10.0f + 2.0f * std::sin(2.0f * angle), 1.0f};
  camera->LookAt(eye, {0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 0.0f});
}

// The grid lies in the world, whatever transform the node drawn before left.
void CAS_DebugMenu::Draw() {
  // The world matrix is reset to identity first.
  SetWorldMatrix(Matrix4::Identity());
  // Steps of 1 from -5 to 5 are exact in float, giving 11 lines in each direction, 22 in all.
  for (float at = -kGridHalfSize; at <= kGridHalfSize; at += 1.0f) {
    AddGridLine(at, -kGridHalfSize, at, kGridHalfSize);
    AddGridLine(-kGridHalfSize, at, kGridHalfSize, at);
  }
  LineBatch_Flush();
  if (!m_pFont) return;
  // The text is drawn over the grid with depth and culling off. Afterwards only the depth test is
  // turned back on.
  DepthTestOff();
  CullOff();
  m_pFont->SetScale(kTextHeight / m_pFont->GetLineHeight());
  float y = kTop;
  // Row i is drawn at kTop + i * kRowStep, so the third row sits at 1812 + 2 * 20 = 1852.
  for (size_t index = 0; index < m_aEntries.size(); ++index, y += kRowStep) {
    DrawRow(m_aEntries[index], y, static_cast<int32_t>(index) == m_nSelected);
  }
  m_pFont->Flush();
  DepthTestOn();
}

void CAS_DebugMenu::DrawRow(const SEntry& entry, float y, bool selected) const {
  const uint8_t intensity = selected ? kSelectedIntensity : kRowIntensity;
  m_pFont->SetColor4(intensity, intensity, intensity, kOpaque);
  m_pFont->SetPosition(1812.0f, y);
  m_pFont->Printf("state: %s", entry.m_szName.GetText());
  m_pFont->SetPosition(1992.0f, y);
  m_pFont->Printf("id: %d", entry.m_nId);
  m_pFont->SetPosition(2042.0f, y);
  m_pFont->Printf("duration: %4.1f", static_cast<double>(entry.m_fDuration));
  m_pFont->SetPosition(2192.0f, y);
  m_pFont->Printf("count: %d", entry.m_nCount);
}

}  // namespace Kestrom
