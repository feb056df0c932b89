/*
 * Runs the profile screen. Load builds the layout, two text-drawing scene nodes and a yes/no
 * dialog. HandleEvent only records clicks, and Update acts on them each frame, either choosing a
 * used slot or opening the create view. In the create view, Update checks the typed name against
 * the save to set the ok button and the hint texts, then feeds keyboard input to the name editor
 * with a typing sound. Creating or deleting a profile writes the save data handed to Load and
 * saves it.
 */
#include "Src/Gui/PN_ProfileMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Framework/App/ksAssetModule.h"
#include "Framework/App/ksEventArgs.h"
#include "Framework/App/ksRenderModule.h"
#include "Framework/App/ksSaveModule.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Framework/Resources/ResourceTypes/ksResourceLayout2D.h"
#include "Framework/Scene/ks2DMaterial.h"
#include "Framework/Scene/ksQuickNode.h"
#include "Framework/Scene/ksSceneRoutines.h"
#include "Fulcra/Input/Keyboard.h"
#include "Fulcra/Program/CFrameTimer.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/World/CViewCamera.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_DataIniter.h"
#include "Src/Game/PN_SoundPlayer.h"
#include "Src/Gui/PN_Button.h"
#include "Src/Gui/PN_ButtonNode.h"
#include "Src/Gui/PN_DialogBox.h"
#include "Src/Gui/PN_GuiNodes.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Gui/PN_Languages.h"
#include "Src/Gui/PN_Screens.h"

namespace Pannato {

namespace {

const int32_t kTypeSound = 5;   // "sound_text_type"
const int32_t kIntroTrack = 1;  // "cook1.ogg"
// Line height the caret "I" is scaled to, whatever size the name is drawn at.
const float kCursorHeight = 35.0f;
// Virtual-key codes of backspace and the three modifier keys.
const uint8_t kBackspace = 8, kShift = 16, kControl = 17, kAlt = 18;

// Saves only when the context lends a save module; without one, nothing is written.
void SaveProfiles() {
  if (Kestrom::CSaveModule* save = CContext::Lent(&CContext::m_pSaveModule)) save->Save();
}

// One frame of the keyboard tables, with every key pressed since the frame before and the
// text each typed; a key held back counts for nothing. Backspace is held as the frame's read
// found it, with the presses: a key that goes down later in the frame is down at once, but
// its press comes with the next read, and the hold would start a frame before its press.
SNameKeys ReadNameKeys() {
  SNameKeys keys;
  keys.m_bBackspace = WasKeyDown(kBackspace) && GetKeyHoldCount(kBackspace) == 0;
  keys.m_bShift = IsKeyDown(kShift);
  keys.m_bControl = IsKeyDown(kControl);
  keys.m_bAlt = IsKeyDown(kAlt);
  for (const Platform::TypedKey& typed : GetFrameTyping()) {
    // A typed entry whose key is already held is a repeat and is dropped; entries with virtual key
    // 0 carry text alone and always pass.
    if (typed.virtualKey != 0 && GetKeyHoldCount(typed.virtualKey) != 0) continue;
    // Empty text becomes null, so the press is a key without a character.
    keys.m_aPresses.push_back({typed.virtualKey, typed.text[0] ? typed.text : nullptr});
  }
  return keys;
}

// A held key repeats in the player's time, as the desktop's own repeat does: the game's step
// is capped, and frames slower than the cap would slow the repeat down with it.
float HeldKeyStep(float step) { return g_pFrameTimer ? std::max(step, g_pFrameTimer->GetStep()) : step; }

// The baseline of a line printed at the place in the font's present style: its box ends the
// descent below it.
float Baseline(CFont& font, float x, float y) {
  font.SetPosition(x, y);
  // Measuring "I" sets the text box for this place and style; its bottom, less the scaled descent,
  // is the baseline.
  font.GetTextSize("I", 0, nullptr, nullptr);
  return font.GetTextBox().fBottom - font.GetDescent() * font.GetScale();
}

}  // namespace

CProfileMenu::CProfileMenu() = default;

CProfileMenu::~CProfileMenu() { ReleaseNodes(); }

// m_pScene is cleared as well, so a second call does not reach the scene again.
void CProfileMenu::ReleaseNodes() {
  m_pDialogBox.reset();
  if (m_pScene) {
    m_pScene->RemoveNode(m_pListTextNode);
    m_pScene->RemoveNode(m_pNameTextNode);
  }
  m_pListTextNode = m_pNameTextNode = nullptr;
  m_pScene = nullptr;
}

void CProfileMenu::Load(SSaveData* save) {
  // A second load in one visit (a language change) starts from nothing.
  ReleaseNodes();
  LoadScreen("ProfileMenu", "ProfileMenu", nullptr);
  m_pSave = save;
  m_pScene = Kestrom::GetSceneManager();
  // Each node gets a member callback it runs when drawn; the wrapper objects are owned here and
  // freed when Load returns.
  std::unique_ptr<PtrToMember0::iPtr> nothing(PtrToMember0::Create(this, &CProfileMenu::DrawNothing));
  std::unique_ptr<PtrToMember0::iPtr> draw(PtrToMember0::Create(this, &CProfileMenu::DrawName));
  m_pListTextNode = new Kestrom::CQuickNode("ProfileMenuTextRender", nothing.get());
  m_pNameTextNode = new Kestrom::CQuickNode("CreateProfileRender", draw.get());
  // Both nodes join the "ProfileMenu" scene group, which is the scene ReleaseNodes later removes
  // them from.
  for (Kestrom::CQuickNode* node : {m_pListTextNode, m_pNameTextNode}) {
    node->SetMaterial(new Kestrom::C2DMaterial("2dmat"));
    m_pScene->AddNode(node, "ProfileMenu");
  }
  // Name typing starts empty and off; SetCreateView turns it on.
  m_NameInput.Clear();
  m_bNameInput = false;
  // The layout's text input only supplies a position and a style; it is hidden, and DrawName
  // prints the name in its place.
  m_pTextInput = Object("root/CreateProfile/text_input");
  if (m_pTextInput) {
    m_pTextInput->m_bVisible = false;
    m_pNameFont = m_pTextInput->m_pFont;
  }
  // m_pOk stays null when there is no "ok" item or it is not a CButton; SetOkLook and CheckName
  // then skip it.
  m_pOk = dynamic_cast<CButton*>(m_pScreen->FindItem("ok"));
  m_pDialogBox = std::make_unique<CDialogBox>();
  m_pDialogBox->Load(Kestrom::GetLayout2DResource(Kestrom::g_pAssetModule->GetResourceManager(), "DialogBoxYesNo"));
}

void CProfileMenu::Show(bool shown) {
  CGenericMenu::Show(shown);
  // Both windows are hidden whatever shown is; SetCreateView, also called by Reset, is what opens
  // one of them.
  for (const char* window : {"CreateProfile", "SelectProfileWindow"}) {
    if (CGuiWindow* group = m_pScreen->FindGroup(window)) group->Show(false);
  }
  if (m_pListTextNode) SetNodeShown(*m_pListTextNode, shown);
}

void CProfileMenu::Reset() {
  // Closing the create view also clears the cook selection and refreshes the list from the save.
  SetCreateView(false);
  m_bSlotClicked = false;
  m_nClickedSlot = kNoSlot;
  m_nChosenSlot = kNoSlot;
  m_bProfileChosen = false;
  m_NameInput.Clear();
  m_fBlinkTime = 0.0f;
  SetOkLook(CButton::LOOK_INACTIVE);
}

void CProfileMenu::SetCreateView(bool open) {
  m_bCreateMode = open;
  if (CGuiWindow* create = m_pScreen->FindGroup("CreateProfile")) create->Show(open);
  if (CGuiWindow* list = m_pScreen->FindGroup("SelectProfileWindow")) list->Show(!open);
  if (m_pListTextNode) SetNodeShown(*m_pListTextNode, !open);
  if (m_pNameTextNode) SetNodeShown(*m_pNameTextNode, open);
  m_bNameInput = open;
  // Opening or closing forgets the chosen cook, so ok stays inactive until one is picked again.
  SelectAvatar(-1);
  // Closing refreshes the list, so a profile just created shows in its slot.
  if (!open) RefreshList();
}

void CProfileMenu::RefreshList() {
  if (!m_pSave) return;
  // Names count slots from 1, the save array from 0: i = 2 reads m_aProfiles[1] and the items
  // "delete2" and "profile2".
  for (int32_t i = 1; i <= kProfileCount; ++i) {
    const SProfile& profile = m_pSave->m_aProfiles[i - 1];
    char name[64];
    std::snprintf(name, sizeof(name), "delete%d", i);
    if (IGuiItem* remove = m_pScreen->FindItem(name)) remove->SetVisible(profile.m_bInUse != 0);
    std::snprintf(name, sizeof(name), "profile%d", i);
    if (auto* slot = dynamic_cast<CButton*>(m_pScreen->FindItem(name))) {
      // An empty slot keeps its stored name in the save and shows the language's word for it.
      slot->m_szText = profile.m_bInUse ? profile.m_szName : CContext::Phrase("PROFILE_EMPTY");
      // The node prints through m_pText, so it is re-pointed at the button's new text.
      if (slot->m_pButtonNode) slot->m_pButtonNode->m_pText = slot->m_szText.GetText();
    }
    std::snprintf(name, sizeof(name), "root/Profiles/avatars/avatar%d", i);
    Kestrom::SLayoutObject* picture = Object(name);
    if (!picture) continue;
    const int32_t avatar = profile.m_nAvatar;
    // Only the four cooks have pictures; any other value in the file shows none.
    const bool shown = profile.m_bInUse && avatar >= 0 && avatar < kAvatarCount;
    picture->m_bVisible = shown;
    if (!shown) continue;
    // The slot shows the texture of the create view's highlighted face for that cook: avatar 0
    // takes ".../selected/1".
    std::snprintf(name, sizeof(name), "root/CreateProfile/characters/selected/%d", avatar + 1);
    if (const Kestrom::SLayoutObject* face = Object(name)) picture->m_pTexture = face->m_pTexture;
  }
}

void CProfileMenu::SelectAvatar(int32_t avatar) {
  m_nSelectedAvatar = avatar;
  // Only the face whose index matches is shown; -1, or any value outside 0..kAvatarCount-1, hides
  // them all.
  for (int32_t n = 0; n < kAvatarCount; ++n) {
    char name[64];
    std::snprintf(name, sizeof(name), "root/CreateProfile/characters/selected/%d", n + 1);
    if (Kestrom::SLayoutObject* face = Object(name)) face->m_bVisible = n == avatar;
  }
}

void CProfileMenu::Update(float step) {
  if (!m_bVisible) return;
  // While the delete question is open, only the dialog is updated, not the menu itself.
  if (m_pDialogBox && m_pDialogBox->IsVisible()) {
    m_pDialogBox->Update(step);
  } else {
    CGenericMenu::Update(step);
  }
  // A slot click recorded by HandleEvent is acted on here. A used slot is chosen; an empty one
  // opens the create view, and m_nClickedSlot stays the target for CreateProfile.
  if (m_bSlotClicked) {
    m_bSlotClicked = false;
    if (m_pSave && m_pSave->m_aProfiles[m_nClickedSlot].m_bInUse) {
      m_bProfileChosen = true;
      m_nChosenSlot = m_nClickedSlot;
    } else {
      SetCreateView(true);
    }
  }
  // The name is checked before this frame's typing, so ok and the hints follow the name as it
  // stood when the frame began.
  if (!m_bCreateMode) return;
  CheckName();
  if (m_bNameInput) TypeName(step);
}

void CProfileMenu::CheckName() {
  // 0 means a valid name; 1 shows the enter-a-name hint and 2 the already-exists one. Without save
  // data the name counts as 1.
  const int valid = m_pSave ? ValidateProfileName(m_NameInput.GetText(), *m_pSave) : 1;
  const bool selected = m_nSelectedAvatar >= 0;
  const bool inactive = m_pOk && m_pOk->m_nLook == CButton::LOOK_INACTIVE;
  // The look changes only on a switch between inactive and usable, so any other look the button
  // has is kept while the name stays valid.
  if (inactive && selected && valid == 0) SetOkLook(CButton::LOOK_IDLE);
  if (!inactive && (!selected || valid != 0)) SetOkLook(CButton::LOOK_INACTIVE);
  // At most one hint is visible: with no cook selected, the cook prompt shows whatever the name
  // is.
  const struct {
    const char* name;
    bool visible;
  } messages[] = {{"root/CreateProfile/text_character0", !selected},
                  {"root/CreateProfile/text_profile_enter", selected && valid == 1},
                  {"root/CreateProfile/text_profile_already_exists", selected && valid == 2}};
  for (const auto& message : messages) {
    if (Kestrom::SLayoutObject* object = Object(message.name)) object->m_bVisible = message.visible;
  }
}

void CProfileMenu::TypeName(float step) {
  // Blink time grows only while typing; DrawName uses its fraction of a second.
  m_fBlinkTime += step;
  const SNameKeys keys = ReadNameKeys();
  // Step gets the held-key time and the language's keyboard layout; its answer picks the sound.
  switch (m_NameInput.Step(HeldKeyStep(step), keys, GameLanguageAt(g_nLanguageIndex).m_eKeyboard)) {
    case CProfileNameInput::REMOVED:
      PlayTypeSound(true);
      break;
    case CProfileNameInput::APPENDED:
      PlayTypeSound(false);
      break;
    case CProfileNameInput::NOTHING:
      break;
  }
}

void CProfileMenu::PlayTypeSound(bool stopFirst) const {
  if (CSoundPlayer* sound = CContext::Lent(&CContext::m_pSoundPlayer))
    sound->PlaySound(kTypeSound, false, true, stopFirst);
}

int CProfileMenu::HandleEvent(const Kestrom::SEvent& event) {
  const auto* pressed = dynamic_cast<const Kestrom::CIntEventArgs*>(event.m_pArgs);
  // Only press events carrying an int item id count; every event is passed on to other handlers.
  if (event.m_nType != GUI_EVENT_PRESSED || !pressed || !m_pScreen) return kKeepDelivering;
  const int32_t id = pressed->m_nValue;
  // In the create view only the cook faces, ok and back respond; slot and delete items are ignored
  // there.
  if (m_bCreateMode) {
    const int32_t avatar = FamilyIndex(id, "avatar", kAvatarCount);
    if (avatar >= 0) {
      SelectAvatar(avatar);
    } else if (id == ItemId("ok")) {
      // ok creates the profile in the slot that was clicked to open this view.
      CreateProfile(m_nClickedSlot);
    } else if (id == ItemId("back")) {
      Reset();
    }
    return kKeepDelivering;
  }
  const int32_t slot = FamilyIndex(id, "profile", kProfileCount);
  const int32_t remove = FamilyIndex(id, "delete", kProfileCount);
  // A slot click is only recorded; Update acts on it.
  if (slot >= 0) {
    m_bSlotClicked = true;
    m_nClickedSlot = slot;
  } else if (remove >= 0 && m_pDialogBox) {
    m_nSlotToDelete = remove;
    if (m_pSave) m_pDialogBox->SetSubject(m_pSave->m_aProfiles[remove].m_szName);
    std::unique_ptr<PtrToMember1<int>::iPtr> answer(PtrToMember1<int>::Create(this, &CProfileMenu::OnDeleteAnswer));
    m_pDialogBox->Open(*answer);
  }
  return kKeepDelivering;
}

int32_t CProfileMenu::FamilyIndex(int32_t id, const char* prefix, int32_t count) const {
  char first[32], last[32];
  std::snprintf(first, sizeof(first), "%s1", prefix);
  std::snprintf(last, sizeof(last), "%s%d", prefix, count);
  const int32_t firstId = ItemId(first);
  // The family's ids must run on from "<prefix>1": with "profile1" at 12 and "profile3" at 14, id
  // 13 gives 1 and id 15 gives -1.
  return id >= firstId && id <= ItemId(last) ? id - firstId : -1;
}

void CProfileMenu::CreateProfile(int32_t slot) {
  // The name is validated again here, so an invalid name is never stored, whatever the ok button's
  // look.
  if (!m_pSave || slot < 0 || slot >= kProfileCount || ValidateProfileName(m_NameInput.GetText(), *m_pSave) != 0)
    return;
  SProfile& profile = m_pSave->m_aProfiles[slot];
  m_NameInput.StoreIn(profile.m_szName);
  profile.m_bInUse = 1;
  // The profile takes the counter's value and the counter then grows: a counter of 4 gives the
  // profile 4 and leaves 5.
  profile.m_nCreationNumber = m_pSave->m_nProfileCounter++;
  profile.m_nAvatar = m_nSelectedAvatar;
  SaveProfiles();
  SetCreateView(false);
  // SetCreateView has cleared the selection by now, so the cook passed here comes from the stored
  // record.
  StartIntro(profile.m_nAvatar);
  Reset();
  // The choice is set after Reset, which would otherwise clear it.
  m_bProfileChosen = true;
  m_nChosenSlot = slot;
}

void CProfileMenu::StartIntro(int32_t avatar) const {
  // The selection is cleared by now: the cook comes from the record.
  if (IComics* comics = CContext::Lent(&CContext::m_pComics)) {
    comics->ApplyCharacterTexture(avatar);
    comics->Play();
  }
  CSoundPlayer* sound = CContext::Lent(&CContext::m_pSoundPlayer);
  if (!sound) return;
  // Music stops in any case; the intro track starts only when sound is enabled.
  sound->StopMusic();
  if (sound->IsSoundEnabled()) sound->PlayMusic(kIntroTrack, false);
}

void CProfileMenu::OnDeleteAnswer(int answer) {
  // m_nSlotToDelete starts at kNoSlot, so an answer before any delete click changes nothing.
  if (answer != CDialogBox::ANSWER_YES || !m_pSave || m_nSlotToDelete < 0) return;
  // The slot goes back to the initial profile values; then it is saved and the list is redrawn.
  CDataIniter::InitProfile(m_pSave->m_aProfiles[m_nSlotToDelete]);
  SaveProfiles();
  RefreshList();
}

void CProfileMenu::SetOkLook(int32_t look) {
  if (!m_pOk) return;
  // Both the look CheckName reads and the look the node draws are set.
  m_pOk->m_nLook = look;
  if (m_pOk->m_pButtonNode) m_pOk->m_pButtonNode->SetLook(look);
}

// Looks up a layout object by its path in the screen's layout; null when there is none.
Kestrom::SLayoutObject* CProfileMenu::Object(const char* name) const { return m_pScreen->GetLayoutData()->Find(name); }

void CProfileMenu::DrawName() {
  // Draws only while the create view takes typing and a camera exists to project through.
  if (!m_bVisible || !m_bNameInput || !m_pNameFont || !m_pTextInput || !HasCurrentCamera()) return;
  Vector4 screen;
  // The text input's layout position is projected to the screen; if projection fails, nothing is
  // drawn.
  if (!ProjectToScreen(Vector3{m_pTextInput->m_fX, m_pTextInput->m_fY, 0, 0}, &screen)) return;
  CFont& font = *m_pNameFont;
  // The text input's layout style is applied first, so the name looks as the layout sets it.
  Kestrom::ApplyTextStyleToFont(font, *m_pTextInput);
  font.FitAspectToWindow();
  font.SetPosition(screen.x, screen.y);
  const char* name = m_NameInput.GetText();
  font.Printf("%s", name);
  // The caret blinks in the second half of every second, just right of the centred name and
  // standing on its line as a letter would: a narrow "I".
  if (m_fBlinkTime - std::floor(m_fBlinkTime) > 0.5f) {
    float width = 0.0f, height = 0.0f;
    // An empty name is not measured: a width of 0 puts the caret 2 units right of the centre.
    if (name[0] != 0) font.GetTextSize(name, 0, &width, &height);
    const float x = screen.x + 0.5f * width + 2.0f;
    const float nameBaseline = Baseline(font, x, screen.y);
    font.SetScale(kCursorHeight / font.GetLineHeight());
    font.FitAspectToWindow();
    font.SetAspect(0.5f * font.GetAspect());
    // The caret is scaled apart from the name, so it is moved down by the name's baseline less its
    // own at the same y, which stands both on one line.
    font.SetPosition(x, screen.y + nameBaseline - Baseline(font, x, screen.y));
    font.Printf("I");
  }
  // Flushes the printed name and caret.
  FlushText(font);
}

}  // namespace Pannato
