/*
 * Runs the main menu screen. Load brings in its document, shows only the title of the current
 * language and fits the player's name to the profile card. Presses become entries in a request
 * array that the menu state reads with IsRequested and resets with ClearRequests; nothing here
 * acts on them. The shown event and ShowCharacter put up the played profile's name and portrait,
 * and Update scales the profile card while it is hovered.
 */
#include "Src/Gui/PN_MainMenu.h"

#include <cstdio>
#include <iterator>
#include <string_view>

#include "Framework/App/ksEventArgs.h"
#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Fulcra/Core/TableRows.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Src/Game/PN_Context.h"
#include "Src/Game/PN_Player.h"
#include "Src/Game/PN_SaveData.h"
#include "Src/Gui/PN_Button.h"
#include "Src/Gui/PN_GuiLabel.h"
#include "Src/Gui/PN_GuiScreen.h"
#include "Src/Gui/PN_Languages.h"
#include "Src/Game/PN_PlayedProfile.h"
#include "Src/Gui/PN_TextObjectNode.h"

namespace Pannato {

namespace {

// The buttons in the order their presses are matched, one per request.
struct SMenuButton {
  const char* m_szItem;
  CMainMenu::ERequest m_eRequest;
};
constexpr SMenuButton kMenuButtons[] = {
    {"ButtonPlay", CMainMenu::PLAY},
    {"ButtonOptions", CMainMenu::OPTIONS},
    {"ButtonAchievements", CMainMenu::ACHIEVEMENTS},
    {"ButtonProfile", CMainMenu::PROFILE},
    {"ButtonHelp", CMainMenu::HELP},
    {"ButtonCredits", CMainMenu::CREDITS},
    {"ButtonExit", CMainMenu::EXIT},
};
// Checked at compile time: there is one button per request, and no request is named twice.
static_assert(std::size(kMenuButtons) == CMainMenu::kRequestCount);
static_assert(NamesEachOnce(kMenuButtons, &SMenuButton::m_eRequest, CMainMenu::kRequestCount));

const float kHoverScale = 1.05f;

// Example: code "ES" gives "root/background/EStitle".
SObjectName TitleObject(const char* pictureCode) { return ObjectName("root/background/%stitle", pictureCode); }

}  // namespace

SObjectName CMainMenu::TitleObjectName(int32_t language) { return TitleObject(GameLanguageAt(language).m_szTitle); }

void CMainMenu::Load() {
  CGenericMenu::Load("MainMenu", "MainMenu");
  // The layout outlives the screen: after a language change the old title would stay.
  const char* chosen = GameLanguageAt(g_nLanguageIndex).m_szTitle;
  // Goes through the title object of every picture code; a code with no object in the layout is
  // skipped.
  for (const char* code : Kestrom::kPictureCodes) {
    Kestrom::SLayoutObject* object = m_pScreen->GetLayoutData()->Find(TitleObject(code).text);
    if (object) object->m_bVisible = std::string_view(code) == chosen;
  }
  // Null when the item is absent or is not a CButton. A null button turns off the fitting below
  // and the hover scaling in Update.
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
    for (const SMenuButton& button : kMenuButtons) {
      // A press without an int argument matches no button.
      if (!pressed || pressed->m_nValue != ItemId(button.m_szItem)) continue;
      m_abRequests[button.m_eRequest] = true;
      // Only the first matching button raises its request.
      break;
    }
  } else if (event.m_nType == GUI_EVENT_SHOWN) {
    const auto* shown = dynamic_cast<const Kestrom::CBoolEventArgs*>(event.m_pArgs);
    // Only a show (value true) refreshes the name; a hide does not.
    if (shown && shown->m_bValue) ShowPlayerName();
  }
  return kKeepDelivering;
}

void CMainMenu::Update(float step) {
  CGenericMenu::Update(step);
  if (!m_pProfileButton || !m_pProfileButton->m_pObject) return;
  // Set on every frame, so moving off the card returns it to scale 1.
  const float scale = m_pProfileButton->IsHovered() ? kHoverScale : 1.0f;
  m_pProfileButton->m_pObject->m_fScaleX = scale;
  m_pProfileButton->m_pObject->m_fScaleY = scale;
}

void CMainMenu::ShowPlayerName() {
  CGuiLabel* label = NameLabel();
  const SProfile* profile = PlayedProfile();
  // The label points at the profile's own name buffer.
  if (label && profile) label->GetTextNode()->m_pTextOverride = profile->m_szName;
}

void CMainMenu::ShowCharacter() {
  const SProfile* profile = PlayedProfile();
  // Without a profile the avatar is -1, which hides every portrait.
  const int32_t avatar = profile ? profile->m_nAvatar : -1;
  // Stops at once when there is no screen.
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
