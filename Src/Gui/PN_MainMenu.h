#pragma once

#include <cstdint>

#include "Src/Gui/PN_GenericMenu.h"
#include "Src/Gui/PN_ObjectName.h"

namespace Pannato {

class CButton;
class CGuiLabel;

// The menu's front page: the game's title in the current language, the player's name and
// cook, and the buttons to the other screens. A pressed button only raises its request; the
// menu state reads and clears them.
class CMainMenu : public CGenericMenu {
 public:
  enum ERequest : int32_t { PLAY, OPTIONS, PROFILE, ACHIEVEMENTS, HELP, CREDITS, EXIT, kRequestCount };

  // The "MainMenu" document into its group; the current language's title shown, the other
  // titles hidden; the player's name kept to the card as a slot keeps a name to its button.
  void Load();
  // A pressed button raises its request; the screen shown puts the player's name up.
  int HandleEvent(const Kestrom::SEvent& event) override;
  // The screen, then the profile card grown to 1.05 while the pointer is over it.
  void Update(float step) override;
  // The name of the context player's profile on "PlayerName".
  void ShowPlayerName();
  // The portrait "root/background/Pers_0<n+1>" of the profile's cook n alone.
  void ShowCharacter();
  void ClearRequests();

  bool IsRequested(ERequest request) const { return m_abRequests[request]; }
  // The title object of a language index (its row's title): "root/background/EStitle" for
  // "es" and "la", "root/background/ENtitle" for an index out of range.
  static SObjectName TitleObjectName(int32_t language);

 private:
  CGuiLabel* NameLabel() const;

  bool m_abRequests[kRequestCount] = {};
  CButton* m_pProfileButton = nullptr;
};

}  // namespace Pannato
