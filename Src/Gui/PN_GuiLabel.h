#pragma once

#include "Src/Gui/PN_GuiItem.h"

namespace Pannato {

class CTextObjectNode;

// A text of the layout drawn by a node of its own in place of the layout's: the label's
// object (a text object) is hidden when the label binds to it.
class CGuiLabel : public IGuiItem {
 public:
  CGuiLabel() : IGuiItem(KIND_LABEL) {}
  // Removes (and so deletes) its text node from the scene it went to.
  ~CGuiLabel() override;

  // Makes the text node over the object, with the context's dictionary.
  void SetLayoutObject(CContext* context) override;
  void AddToScene(Kestrom::CSceneManager& scene, const char* group) override;
  void Update(float) override {}
  void SetVisible(bool visible) override;

  CTextObjectNode* GetTextNode() const { return m_pTextNode; }

 private:
  CTextObjectNode* m_pTextNode = nullptr;
  Kestrom::CSceneManager* m_pScene = nullptr;  // while the node is in it
};

}  // namespace Pannato
