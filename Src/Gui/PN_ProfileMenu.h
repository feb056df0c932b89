#pragma once

#include <cstdint>
#include <memory>

#include "Src/Game/PN_SaveData.h"
#include "Src/Gui/PN_GenericMenu.h"
#include "Src/Gui/PN_ProfileNameInput.h"

class CFont;

namespace Kestrom {
class CQuickNode;
class CSceneManager;
struct SLayoutObject;
}  // namespace Kestrom

namespace Pannato {

class CButton;
class CDialogBox;

// The three player profiles of the save: choose a used one, make one in an empty slot
// (a cook and a typed name), or delete one after a yes/no question. The menu state reads
// the chosen slot. Works on the save data handed to Load, which outlives the screen.
class CProfileMenu : public CGenericMenu {
 public:
  static constexpr int32_t kNoSlot = -1;

  CProfileMenu();
  // Deletes the dialog box and takes the two text nodes out of the scene.
  ~CProfileMenu() override;

  // The "ProfileMenu" document, the two text nodes and the dialog box; a screen loaded
  // before goes first, with its nodes.
  void Load(SSaveData* save);
  // Both windows hidden; the list's text node follows.
  void Show(bool shown) override;
  // The list view with nothing selected, the name emptied and "ok" inactive.
  void Reset();
  // The slots' names, delete buttons and cook pictures from the save.
  void RefreshList();
  // -1 for none; of the highlighted faces only the selected one is visible.
  void SelectAvatar(int32_t avatar);
  // The dialog box alone while it is open; a clicked slot is chosen or opens the create
  // view; in the create view, the name check and the typing.
  void Update(float step) override;
  int HandleEvent(const Kestrom::SEvent& event) override;
  // Stores the typed name and the cook in the slot when the name is valid, saves, and
  // chooses the slot; the intro comic starts with the new cook.
  void CreateProfile(int32_t slot);
  // 1 (yes) empties the slot to delete and saves at once; anything else changes nothing.
  void OnDeleteAnswer(int answer);

  bool IsProfileChosen() const { return m_bProfileChosen; }
  int32_t GetChosenSlot() const { return m_nChosenSlot; }
  bool IsCreateMode() const { return m_bCreateMode; }
  int32_t GetSelectedAvatar() const { return m_nSelectedAvatar; }
  CDialogBox* GetDialogBox() const { return m_pDialogBox.get(); }
  const CProfileNameInput& GetNameInput() const { return m_NameInput; }

 private:
  void ReleaseNodes();
  // The create view opened or closed: windows, text nodes, name input and cook.
  void SetCreateView(bool open);
  void CheckName();
  void TypeName(float step);
  void DrawName();
  // The list's text node: the slot buttons print their names themselves.
  void DrawNothing() {}
  void SetOkLook(int32_t look);
  void PlayTypeSound(bool stopFirst) const;
  void StartIntro(int32_t avatar) const;
  Kestrom::SLayoutObject* Object(const char* name) const;
  // The index within the family "<prefix>1".."<prefix><count>" of an item id, or -1.
  int32_t FamilyIndex(int32_t id, const char* prefix, int32_t count) const;

  bool m_bSlotClicked = false;
  int32_t m_nClickedSlot = kNoSlot;
  int32_t m_nSelectedAvatar = -1;
  bool m_bProfileChosen = false;
  int32_t m_nChosenSlot = kNoSlot;
  SSaveData* m_pSave = nullptr;
  Kestrom::CQuickNode* m_pListTextNode = nullptr;
  Kestrom::CQuickNode* m_pNameTextNode = nullptr;
  Kestrom::CSceneManager* m_pScene = nullptr;  // while the text nodes are in it
  CFont* m_pNameFont = nullptr;
  bool m_bCreateMode = false;
  std::unique_ptr<CDialogBox> m_pDialogBox;
  int32_t m_nSlotToDelete = kNoSlot;
  bool m_bNameInput = false;
  float m_fBlinkTime = 0.0f;
  CProfileNameInput m_NameInput;
  Kestrom::SLayoutObject* m_pTextInput = nullptr;
  CButton* m_pOk = nullptr;
};

}  // namespace Pannato
