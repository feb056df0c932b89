#include "Src/Gui/PN_MainMenu.h"

#include <cstdio>

#include "Framework/App/ksEventArgs.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_Player.h"
#include "Src/Game/PN_SaveData.h"
#include "Src/Gui/PN_Button.h"
#include "Src/Gui/PN_GuiLabel.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Game/PN_PlayedProfile.h"
#include "Src/Gui/PN_TextObjectNode.h"

namespace Pannato {

namespace {

// The buttons in the order their presses are matched, one per request.
const char* const kMenuButtons[CMainMenu::kRequestCount] = {
    "ButtonPlay", "ButtonOptions", "ButtonAchievements", "ButtonProfile", "ButtonHelp", "ButtonCredits", "ButtonExit"};
const CMainMenu::ERequest kButtonRequests[CMainMenu::kRequestCount] = {
    CMainMenu::PLAY, CMainMenu::OPTIONS, CMainMenu::ACHIEVEMENTS, CMainMenu::PROFILE,
    CMainMenu::HELP, CMainMenu::CREDITS, CMainMenu::EXIT};

const char* const kTitles[] = {"root/background/ENtitle", "root/background/DEtitle", "root/background/FRtitle",
                               "root/background/EStitle", "root/background/ITtitle", "root/background/NLtitle",
                               "root/background/RUtitle"};

const float kHoverScale = 1.05f;

}  // namespace

const char* CMainMenu::TitleObjectName(int32_t language) {
  switch (language) {
    case 2:
      return kTitles[1];
    case 3:
      return kTitles[2];
    case 5:
    case 6:
      return kTitles[3];
    case 7:
      return kTitles[4];
    case 8:
      return kTitles[5];
    case 9:
      return kTitles[6];
    default:
      return kTitles[0];
  }
}

void CMainMenu::Load() {
  CGenericMenu::Load("MainMenu", "MainMenu");
  // The layout outlives the screen: after a language change the old title would stay.
  const char* chosen = TitleObjectName(g_nLanguageIndex);
  for (const char* title : kTitles) {
    if (Kestrom::SLayoutObject* object = m_pScreen->GetLayoutData()->Find(title)) object->m_bVisible = title == chosen;
  }
  m_pProfileButton = dynamic_cast<CButton*>(m_pScreen->FindItem("ButtonProfile"));
  // The name keeps to its card as a slot's name keeps to its button.
  const Kestrom::SLayoutObject* card = m_pProfileButton ? m_pProfileButton->m_pObject : nullptr;
  if (CGuiLabel* label = NameLabel(); label && card)
    label->GetTextNode()->FitBetweenEnds(card->m_fWidth, card->m_fHeight);
}

CGuiLabel* CMainMenu::NameLabel() const {
  return m_pScreen ? dynamic_cast<CGuiLabel*>(m_pScreen->FindItem("PlayerName")) : nullptr;
}

int CMainMenu::HandleEvent(const Kestrom::SEvent& event) {
  if (event.m_nType == GUI_EVENT_PRESSED) {
    const auto* pressed = dynamic_cast<const Kestrom::CIntEventArgs*>(event.m_pArgs);
    for (int32_t i = 0; pressed && i < kRequestCount; ++i) {
      if (pressed->m_nValue != ItemId(kMenuButtons[i])) continue;
      m_abRequests[kButtonRequests[i]] = true;
      break;
    }
  } else if (event.m_nType == GUI_EVENT_SHOWN) {
    const auto* shown = dynamic_cast<const Kestrom::CBoolEventArgs*>(event.m_pArgs);
    if (shown && shown->m_bValue) ShowPlayerName();
  }
  return kKeepDelivering;
}

void CMainMenu::Update(float step) {
  CGenericMenu::Update(step);
  if (!m_pProfileButton || !m_pProfileButton->m_pObject) return;
  const float scale = m_pProfileButton->IsHovered() ? kHoverScale : 1.0f;
  m_pProfileButton->m_pObject->m_fScaleX = scale;
  m_pProfileButton->m_pObject->m_fScaleY = scale;
}

void CMainMenu::ShowPlayerName() {
  CGuiLabel* label = NameLabel();
  const SProfile* profile = PlayedProfile();
  if (label && profile) label->GetTextNode()->m_pTextOverride = profile->m_szName;
}

void CMainMenu::ShowCharacter() {
  const SProfile* profile = PlayedProfile();
  const int32_t avatar = profile ? profile->m_nAvatar : -1;
  for (int32_t n = 0; n < kAvatarCount && m_pScreen; ++n) {
    char name[40];
    std::snprintf(name, sizeof(name), "root/background/Pers_0%d", n + 1);
    if (Kestrom::SLayoutObject* object = m_pScreen->GetLayoutData()->Find(name)) object->m_bVisible = n == avatar;
  }
}

void CMainMenu::ClearRequests() {
  for (bool& request : m_abRequests) request = false;
}

}  // namespace Pannato
