#pragma once

#include <cstdint>

#include "Fulcra/Core/CStr.h"
#include "Src/Gui/PN_GuiItem.h"

namespace Pannato {

class CButtonNode;
class CSpriteLayoutObj;

// A button standing on a "Sprite2D" or "Dummy" object of its layout: it swaps pictures while
// the pointer is over it (its mouse-over object, its additional idle and mouse-over objects,
// its extern idle and over nodes), tells its targets when the pointer enters and leaves and
// when the main action goes down over it, and plays its enter and press sounds. A button
// node showing the inactive look takes no press.
// Its nodes are its own until they go to the scene, which it removes them from when it goes.
class CButton : public IGuiItem {
 public:
  enum ELook : int32_t { LOOK_IDLE = 0, LOOK_INACTIVE = 1, LOOK_OVER = 2, LOOK_PRESSED = 3 };

  CButton() : IGuiItem(KIND_BUTTON) {}
  ~CButton() override;

  // Places the extern nodes and the button node on the object, the node with the text;
  // the look becomes idle. An object of another kind than "Sprite2D" or "Dummy" is fatal.
  void SetLayoutObject(CContext* context) override;
  // The extern idle node and the button node shown, the over and pressed nodes hidden.
  void AddToScene(Kestrom::CSceneManager& scene, const char* group) override;
  void Update(float step) override;
  // With an extern idle node or a button node, the layout's object stays hidden and the
  // node follows.
  void SetVisible(bool visible) override;

  bool IsHovered() const { return m_bHovered; }

  int32_t m_nLook = -1;
  Kestrom::SLayoutObject* m_pMouseOverObject = nullptr;
  Kestrom::SLayoutObject* m_pAdditionalIdleObject = nullptr;
  Kestrom::SLayoutObject* m_pAdditionalOverObject = nullptr;
  CStr m_szText;  // a copy: phrases go when the dictionary reloads
  CSpriteLayoutObj* m_pExternIdle = nullptr;
  CSpriteLayoutObj* m_pExternOver = nullptr;
  CSpriteLayoutObj* m_pExternPressed = nullptr;
  Kestrom::SLayoutObject* m_pTextObject = nullptr;
  CButtonNode* m_pButtonNode = nullptr;  // draws the button when the document asks for one
  int32_t m_nPressSound = -1;            // game sound ids; -1 for the default
  int32_t m_nEnterSound = -1;

 private:
  // The press event to every target, then the press sound.
  void Press();
  // The hover event to every target, each entering one followed by the enter sound.
  void SendHoverWithSound();
  // The pictures of the hover state.
  void ShowHover();
  void ShowPressed();
  bool IsInactive() const;
  void PlaySound(int32_t id, bool stopFirst) const;

  bool m_bHovered = false;
  bool m_bHoverChanged = false;
  Kestrom::CSceneManager* m_pScene = nullptr;  // while the nodes are in it
};

}  // namespace Pannato
