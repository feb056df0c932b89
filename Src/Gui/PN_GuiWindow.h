#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Fulcra/Core/CMemWatch.h"
#include "Src/Gui/PN_GuiItem.h"

namespace Pannato {

class CLayout3DNode;

// A named group of a screen's items and of the layout objects whose names begin with the
// window's group prefix, shown and hidden together. It owns its items.
class CGuiWindow : public CMemWatch {
 public:
  void AddItem(IGuiItem* item) { m_aItems.emplace_back(item); }
  void AddObject(Kestrom::SLayoutObject* object, int32_t index) {
    m_aObjects.push_back(object);
    m_aObjectIndices.push_back(index);
  }

  // Shown: the items and the objects take the items-visible flag; hidden: all hidden.
  void Show(bool shown);
  void Update(float step);
  void AddToScene(Kestrom::CSceneManager& scene, const char* group);

  const std::vector<std::unique_ptr<IGuiItem>>& GetItems() const { return m_aItems; }
  const std::vector<int32_t>& GetObjectIndices() const { return m_aObjectIndices; }
  bool IsVisible() const { return m_bVisible; }

  CLayout3DNode* m_pLayoutNode = nullptr;  // the screen's
  bool m_bItemsVisible = true;

 private:
  std::vector<std::unique_ptr<IGuiItem>> m_aItems;
  std::vector<Kestrom::SLayoutObject*> m_aObjects;
  std::vector<int32_t> m_aObjectIndices;  // in the layout's object list
  bool m_bVisible = false;
};

}  // namespace Pannato
