/*
 * Runs the game's save data on top of the CMemCardDX storage and draws the storage's modal
 * messages. Load and Save restart the busy clock and restore the cursor node's shown state
 * afterwards. PrepareDialog gathers the font, panel textures, input actions, cursor node, input
 * warning and busy indicator. ReleaseDialog frees them, and from then until the next PrepareDialog
 * every message returns 1 at once. Each ShowMessageModal call is one frame: it returns the
 * accepted button as 1 or 2, or draws and returns 0.
 */
#include "Framework/App/ksDataSaver.h"

#include <cmath>
#include <iterator>

#include "Framework/App/ksBusyIndicator.h"
#include "Framework/App/ksDataIniter.h"
#include "Framework/App/ksInput.h"
#include "Framework/App/ksInputModule.h"
#include "Framework/App/ksInputWarning.h"
#include "Framework/App/ksKeyPredicates.h"
#include "Framework/Resources/ResourceTypes/ksResourceFont.h"
#include "Framework/Resources/ResourceTypes/ksResourceTexture.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Scene/ks2DMaterial.h"
#include "Framework/Scene/ksSprite2DNode.h"
#include "Framework/Scene/ksSpriteData.h"
#include "Fulcra/Input/KeyPredicates.h"
#include "Fulcra/Program/CFrameTimer.h"
#include "Fulcra/Program/Engine.h"
#include "Fulcra/Program/LoadScreenLock.h"
#include "Fulcra/Render/CFont.h"
#include "Fulcra/Render/CTriangle2D.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/World/CCollisionManager.h"
#include "Fulcra/World/CViewCamera.h"

namespace Kestrom {

namespace {

// The storage hands its buffer back through a pointer; the saver reads it from the storage.
void* g_pHandedBuffer = nullptr;

// These names are looked up in this order into m_aTextures, whose slots the drawing code reads by
// index. PrepareDialog checks only that the counts match.
const char* const kTextureNames[] = {
    "SysMsg_NAND_Corner",
    "SysMsg_NAND_Edge",
    "SysMsg_Fill",
    "SysMsg_NAND_Button_Selected_Edge",
    "SysMsg_NAND_Button_Selected_Center",
    "SysMsg_NAND_Button_Unselected_Edge",
    "SysMsg_NAND_Button_Unselected_Center",
};

const float kTitleHeight = 26.0f;
const float kSaverTextHeight = 20.0f;
const float kSmallestTextHeight = 10.0f;
const float kCursorSize = 32.0f;
const uint8_t kGrey = 128;
// Where the first and the only button sits: halfway between the two.
const SPoint2D kOnlyButton = {CDataSaver::kFirstButton.x,
                              (CDataSaver::kFirstButton.y + CDataSaver::kSecondButton.y) / 2};

TextureRecord* FindTexture(const CResourceManager* resources, const char* name) {
  const CResourceTexture* resource = GetTextureResource(resources, name);
  return resource ? resource->GetTexture() : nullptr;
}

// An empty client area makes messages return 1 without drawing.
bool HasWindow() {
  int width = 0, height = 0;
  GetWindowClientSize(width, height);
  return width > 0 && height > 0;
}

// A rectangle of the virtual screen about its centre, its width kept in shape on the display.
struct SBox {
  // Only the horizontal half-size is divided by the display aspect. At aspect 2, a box 100 wide
  // about x 2048 spans 2023..2073.
  SBox(const SPoint2D& centre, const SPoint2D& size)
      : m_fLeft(centre.x - size.x / 2 / DisplayAspect()),
        m_fRight(centre.x + size.x / 2 / DisplayAspect()),
        m_fTop(centre.y - size.y / 2),
        m_fBottom(centre.y + size.y / 2) {}

  bool Holds(float x, float y) const { return x >= m_fLeft && x <= m_fRight && y >= m_fTop && y <= m_fBottom; }
  void Fill(TextureRecord* texture, uint8_t alpha = kGrey) const {
    TriBatch2D_Begin(texture);
    TriBatch2D_AddQuad(kGrey, kGrey, kGrey, alpha, {m_fLeft, m_fTop}, {m_fLeft, m_fBottom}, {m_fRight, m_fBottom},
                       {m_fRight, m_fTop});
    TriBatch2D_End();
  }

  float m_fLeft, m_fRight, m_fTop, m_fBottom;
};

}  // namespace

CDataSaver::CDataSaver(const char* folderName, uint32_t recordSize, bool overwrite)
    : CMemCardDX(folderName, recordSize, &g_pHandedBuffer), m_nRecordSize(recordSize) {
  SetOverwrite(overwrite);
}

CDataSaver::~CDataSaver() = default;

template <class Call>
bool CDataSaver::KeepingCursor(Call call) {
  // The busy clock restarts for every load or save. The cursor node's shown state, which the
  // storage's messages set, is put back afterwards.
  m_fTime = 0.0f;
  const bool shown = IsCursorShown();
  const bool result = call();
  SetCursorShown(shown);
  return result;
}

bool CDataSaver::Load() {
  const bool loaded = KeepingCursor([this] { return CMemCardDX::Load(); });
  // The initer checks the record only after a successful load, and only when one is set.
  if (loaded && m_pDataIniter) m_pDataIniter->AfterLoad();
  return loaded;
}

bool CDataSaver::Save() {
  return KeepingCursor([this] { return CMemCardDX::Save(); });
}

bool CDataSaver::IsCursorShown() const { return m_pCursorNode && (m_pCursorNode->m_nFlags & SCENE_NODE_SHOWN); }

void CDataSaver::SetCursorShown(bool shown) const {
  if (!m_pCursorNode) return;
  if (shown) {
    m_pCursorNode->Show();
  } else {
    m_pCursorNode->Hide();
  }
}

int CDataSaver::ShowMessage(const char* context, const char* text, const char* firstButton, const char* secondButton,
                            int) {
  // The last argument is ignored, and the context becomes the dialog's title.
  return ShowMessageModal(context, text, firstButton, secondButton);
}

void CDataSaver::PrepareDialog(void* owner) {
  const CResourceManager* resources = CResourceManager::Get();
  const CResourceFont* font = GetFontResource(resources, "System");
  m_pFont = font ? font->GetFont() : nullptr;
  static_assert(std::size(kTextureNames) == kTextureCount);
  for (int i = 0; i < kTextureCount; ++i) m_aTextures[i] = FindTexture(resources, kTextureNames[i]);
  // Without a current input, these actions stay unbound and the dialog can show but never be
  // accepted.
  if (CInput* input = CurrentInput()) {
    input->SetActionPredicate(ACTION_NEXT, IsDownPressed);
    input->SetActionPredicate(ACTION_PREVIOUS, IsUpPressed);
    input->SetActionPredicate(ACTION_ACCEPT, IsLeftButtonPressed);
    input->SetActionPredicate(ACTION_RETURN, IsReturnPressed);
  }
  m_pCursorNode = std::make_unique<CSprite2DNode>("CursorNode", FindTexture(resources, "SystemCursor"));
  m_pCursorNode->SetMaterial(new C2DMaterial("CursorMat"));
  m_pCursorNode->GetSpriteData().SetSize(kCursorSize, kCursorSize);
  m_pCursorNode->Show();
  m_pInputWarning = std::make_unique<CInputWarning>();
  m_pInputWarning->Init();
  m_pBusyIndicator = std::make_unique<CBusyIndicator>(FindTexture(resources, "SysMsg_BusyIndicatorPart"));
  m_pBusyIndicator->SetPosition({kReference.x + kBusyOffset.x, kReference.y + kBusyOffset.y});
  m_pBusyIndicator->SetSize(kBusySize);
  m_pOwner = owner;
  m_fTime = 0.0f;
  // Only once every part exists does ShowMessageModal draw instead of returning 1.
  m_bReady = true;
}

void CDataSaver::ReleaseDialog() {
  if (CInput* input = CurrentInput()) {
    for (const int32_t action : {ACTION_NEXT, ACTION_PREVIOUS, ACTION_ACCEPT, ACTION_RETURN})
      input->ClearAction(action);
  }
  m_pBusyIndicator.reset();
  if (m_pInputWarning) m_pInputWarning->Clear();
  m_pInputWarning.reset();
  m_pCursorNode.reset();
  m_bReady = false;
}

int CDataSaver::ShowMessageModal(const char* title, const char* text, const char* firstButton,
                                 const char* secondButton) {
  // Returns 1 when the dialog is not prepared, the window has no client area, or the text is
  // empty. A null text still shows the dialog.
  if (!m_bReady || !HasWindow() || (text && !*text)) return 1;
  // A second label alone makes two buttons, even without a first.
  const int32_t buttons = secondButton ? 2 : firstButton ? 1 : 0;
  SetCursorShown(true);
  ResetDepthAndBlendStates();
  // A failed engine update ends the message with 1 before any input is read.
  if (!EngineUpdate()) return 1;
  UpdateSelection(buttons);
  const CInput* input = CurrentInput();
  const bool accepted = input && (input->IsActionPressed(ACTION_ACCEPT) || input->IsActionPressed(ACTION_RETURN));
  // Accept or Return with button 0 selected gives 1, and with button 1 gives 2. With nothing
  // selected, the message keeps showing.
  if (accepted && m_nSelection >= 0) return m_nSelection + 1;
  const bool locked = TakeLoadScreenLock();
  Draw(title, text, firstButton, secondButton);
  GiveBackLoadScreenLock(locked);
  return 0;
}

// The keys step through the buttons; a pointer that moved or clicked has the last word, where
// it stands. A pointer left alone keeps what the keys chose.
void CDataSaver::UpdateSelection(int32_t buttons) {
  // Without a frame timer the step is 0, and the busy indicator stands still.
  const float step = g_pFrameTimer ? g_pFrameTimer->GetStep() : 0.0f;
  m_fTime += step;
  m_pInputWarning->Clear();
  // A choice left from a question with more buttons is no button of this one.
  if (m_nSelection >= buttons) m_nSelection = -1;
  CInput* input = CurrentInput();
  if (!input) return;
  input->Update(step);
  const CCursor& cursor = *input->GetCursor(0);
  // Its top left corner at the cursor.
  m_pCursorNode->m_fX = cursor.m_fX + kCursorSize / 2;
  m_pCursorNode->m_fY = cursor.m_fY + kCursorSize / 2;
  // With no buttons, only the cursor node moves; the check above has already set the selection to
  // -1.
  if (buttons == 0) return;
  // With two buttons, from -1: Next gives 0 and Previous gives (-1 + 2 - 1) % 2 = 0. From 0,
  // Previous gives 1.
  if (input->IsActionPressed(ACTION_NEXT)) m_nSelection = (m_nSelection + 1) % buttons;
  if (input->IsActionPressed(ACTION_PREVIOUS)) m_nSelection = (m_nSelection + buttons - 1) % buttons;
  // This is an exact comparison, so any change of the cursor position since the last call counts
  // as a move.
  const bool moved = cursor.m_fX != m_PointerSeen.x || cursor.m_fY != m_PointerSeen.y;
  m_PointerSeen = {cursor.m_fX, cursor.m_fY};
  if (!moved && !input->IsActionPressed(ACTION_ACCEPT)) return;
  // With one button, the hit test uses the centre where DrawButton draws it.
  const SPoint2D centres[2] = {buttons == 1 ? kOnlyButton : kFirstButton, kSecondButton};
  // A pointer that moved or clicked outside every button clears the selection, which drops any
  // choice made with the keys.
  m_nSelection = -1;
  for (int32_t button = 0; button < buttons; ++button) {
    if (SBox(centres[button], kButtonSize).Holds(cursor.m_fX, cursor.m_fY)) m_nSelection = button;
  }
}

void CDataSaver::Draw(const char* title, const char* text, const char* firstButton, const char* secondButton) const {
  // When the render frame cannot begin, nothing is drawn, and the message still returns 0.
  if (!RenderBegin()) return;
  ClearScreen();
  if (CViewCamera* camera = GetCurrentCamera()) camera->Apply();
  DepthTestOff();
  DepthWriteOff();
  BlendAlpha();
  CullOff();
  DrawPanel();
  // The font is shared: its scale and alignment go back as they were.
  const float scale = m_pFont ? m_pFont->GetScale() : 1.0f;
  const int alignX = m_pFont ? m_pFont->GetHorizontalAlignment() : 0;
  const int alignY = m_pFont ? m_pFont->GetVerticalAlignment() : 0;
  if (m_pFont) {
    m_pFont->SetColor4(kGrey, kGrey, kGrey, kGrey);
    PrintCentred(kTitlePosition, kTitleHeight, title ? title : "");
    if (text) DrawText(text);
  }
  // This follows the same button count as ShowMessageModal: two buttons, one, or none with the
  // busy indicator instead.
  if (secondButton) {
    DrawButton(kFirstButton, firstButton, m_nSelection == 0);
    DrawButton(kSecondButton, secondButton, m_nSelection == 1);
  } else if (firstButton) {
    DrawButton(kOnlyButton, firstButton, m_nSelection == 0);
  } else {
    // The phase is the share of the current period elapsed. With time 2.5 and period 2, it is 0.5
    // / 2 = 0.25.
    m_pBusyIndicator->SetPhase(std::fmod(m_fTime, kBusyPeriod) / kBusyPeriod);
    m_pBusyIndicator->Render();
  }
  m_pInputWarning->Render();
  if (IsCursorShown()) m_pCursorNode->Render();
  if (m_pFont) {
    m_pFont->Flush();
    m_pFont->SetScale(scale);
    m_pFont->SetAlignment(alignX, alignY);
  }
  // Every drawn message is a whole frame of its own, presented and closed for collisions here.
  EnginePresentFrame();
  CollisionEndOfFrame();
}

// The fill over the whole panel, a frame of edges along its sides and a corner at each end.
void CDataSaver::DrawPanel() const {
  const SBox panel(kReference, kPanelSize);
  panel.Fill(m_aTextures[FILL]);
  // The corner width in screen units: SBox divides widths by the aspect itself, but the edge and
  // corner centres are placed here by hand.
  const float corner = kMargin / DisplayAspect();
  const float left = panel.m_fLeft, right = panel.m_fRight, top = panel.m_fTop, bottom = panel.m_fBottom;
  // Top and bottom edges stop one margin short of each end; left and right edges fill the height
  // between the corners.
  const SBox edges[] = {
      SBox({(left + right) / 2, top + kMargin / 2}, {kPanelSize.x - 2 * kMargin, kMargin}),
      SBox({(left + right) / 2, bottom - kMargin / 2}, {kPanelSize.x - 2 * kMargin, kMargin}),
      SBox({left + corner / 2, (top + bottom) / 2}, {kMargin, kPanelSize.y - 2 * kMargin}),
      SBox({right - corner / 2, (top + bottom) / 2}, {kMargin, kPanelSize.y - 2 * kMargin}),
  };
  for (const SBox& edge : edges) edge.Fill(m_aTextures[EDGE]);
  // Four corner tiles, kMargin square, each centred half a margin in from a corner of the panel.
  for (const float x : {left + corner / 2, right - corner / 2}) {
    for (const float y : {top + kMargin / 2, bottom - kMargin / 2})
      SBox({x, y}, {kMargin, kMargin}).Fill(m_aTextures[CORNER]);
  }
}

// An edge tile at each end of a centre tile.
void CDataSaver::DrawButton(const SPoint2D& centre, const char* label, bool selected) const {
  TextureRecord* edge = m_aTextures[selected ? SELECTED_EDGE : UNSELECTED_EDGE];
  // For a button 200 wide and 40 high, the edges are 20 wide, centred 90 out, and the centre tile
  // is 160 wide.
  const float edgeWidth = kButtonSize.y / 2;
  const float shift = (kButtonSize.x - edgeWidth) / 2 / DisplayAspect();
  SBox(centre, {kButtonSize.x - 2 * edgeWidth, kButtonSize.y})
      .Fill(m_aTextures[selected ? SELECTED_CENTRE : UNSELECTED_CENTRE]);
  SBox({centre.x - shift, centre.y}, {edgeWidth, kButtonSize.y}).Fill(edge);
  SBox({centre.x + shift, centre.y}, {edgeWidth, kButtonSize.y}).Fill(edge);
  if (!m_pFont) return;
  // Unselected labels are drawn darker, at 96 against 128.
  const uint8_t intensity = selected ? kGrey : 96;
  m_pFont->SetColor4(intensity, intensity, intensity, kGrey);
  PrintCentred(centre, kSaverTextHeight, label);
}

// Smaller, step by step, until the text fits between the title and the buttons.
void CDataSaver::DrawText(const char* text) const {
  const float boxWidth = (kPanelSize.x - 2 * kMargin) / DisplayAspect();
  // The text's box is the panel inside its margins, less two button heights.
  const float boxHeight = kPanelSize.y - 2 * kMargin - 2 * kButtonSize.y;
  float height = kSaverTextHeight;
  for (;;) {
    m_pFont->SetScale(height / m_pFont->GetLineHeight());
    float width = 0.0f, textHeight = 0.0f;
    m_pFont->GetTextSize(text, 0, &width, &textHeight);
    // The text shrinks by one unit per try from 20 down to 10; at 10 it prints even if it still
    // does not fit.
    if ((width <= boxWidth && textHeight <= boxHeight) || height <= kSmallestTextHeight) break;
    height -= 1.0f;
  }
  m_pFont->SetAlignment(1, 1);
  m_pFont->SetPosition(kReference.x, kReference.y - kButtonSize.y);
  m_pFont->Printf("%s", text);
}

void CDataSaver::PrintCentred(const SPoint2D& at, float height, const char* text) const {
  m_pFont->SetScale(height / m_pFont->GetLineHeight());
  m_pFont->SetAlignment(1, 1);
  m_pFont->SetPosition(at.x, at.y);
  m_pFont->Printf("%s", text);
}

// Returns true only when a save was read. Otherwise the initer, if one is set, writes the
// defaults, and they are saved at once, whatever Save returns.
bool LoadSaveOrWriteDefaults(CDataSaver& saver) {
  if (saver.Load()) return true;
  if (CBaseDataIniter* initer = saver.GetDataIniter()) initer->InitDefaults();
  saver.Save();
  return false;
}

}  // namespace Kestrom
