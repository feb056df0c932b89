#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Core/CStr.h"
#include "Fulcra/Core/CStringHashMap.h"
#include "Fulcra/Core/ContentBudget.h"
#include "Src/Gui/PN_GuiItem.h"
#include "Src/Gui/PN_GuiWindow.h"

namespace Kestrom {
class CEventManager;
class CLayout2D;
class CQuickNode;
class CResourceLayout2D;
class CSceneManager;
class CXmlDictionary;
class ISceneNode;
}  // namespace Kestrom

namespace Pannato {

class CLayout3DNode;

// A menu page or in-game panel: a layout, drawn behind an optional tiled background, with
// the items of a GUI document over it, some gathered in windows. The screen owns its
// windows and items; its nodes sit in one scene group from Init on and leave the scene with
// the screen, so a screen goes before the scene layer holding its group. Its owner learns
// through the event manager when it is shown or hidden and what its items report. Main
// thread only.
class CGuiScreen : public CMemWatch {
 public:
  static const uint32_t kNameBuckets = 113;

  // The document's name is for messages; events go to the owner through the manager.
  CGuiScreen(const char* document, int32_t ownerId, Kestrom::CEventManager* events);
  ~CGuiScreen() override;
  CGuiScreen(const CGuiScreen&) = delete;
  CGuiScreen& operator=(const CGuiScreen&) = delete;

  // As the document is read.
  void SetLayout(Kestrom::CResourceLayout2D* layout, Kestrom::SLayoutObject* background);
  void AddWindow(const char* name, CGuiWindow* window);
  void AddTopLevelItem(IGuiItem* item) { m_aTopLevelItems.emplace_back(item); }
  // An item of the screen, top-level or in a window, in load order; of two items of one
  // name, look-ups find the first.
  void RegisterItem(const char* name, IGuiItem* item);

  // The background, layout and item nodes into the group, in that draw order; then hidden.
  void Init(Kestrom::CSceneManager& scene, const char* group);
  // Shows or hides everything and tells the owner, also when nothing changes.
  void Show(bool shown);
  // Nothing while hidden: the windows' items, the top-level items, the layout's animations
  // and the background's drift.
  void Update(float step);
  // The tiled background over the whole screen, before the layout.
  void PreLayoutRender();

  // Null when there is none; names ignore case.
  CGuiWindow* FindGroup(const char* name) const { return m_WindowsByName.FindValue(name); }
  IGuiItem* FindItem(const char* name) const { return m_ItemsByName.FindValue(name); }
  // Fatal for a name no item has.
  int32_t GetItemId(const char* name) const;
  // Fatal past the item count.
  IGuiItem* GetItem(uint32_t index) const;
  uint32_t GetItemCount() const { return uint32_t(m_aAllItems.size()); }
  Kestrom::CLayout2D* GetLayoutData() const;

  const std::vector<std::unique_ptr<CGuiWindow>>& GetWindows() const { return m_aWindows; }
  Kestrom::CResourceLayout2D* GetLayout() const { return m_pLayout; }
  CLayout3DNode* GetLayoutNode() const { return m_pLayoutNode; }
  Kestrom::CQuickNode* GetPreLayoutNode() const { return m_pPreLayoutNode; }
  bool IsVisible() const { return m_bVisible; }
  float GetBackgroundPhase() const { return m_fPhase; }
  int32_t GetOwnerId() const { return m_nOwnerId; }

  Kestrom::CXmlDictionary* m_pDictionary = nullptr;
  Kestrom::ISceneNode* m_pExtraNode = nullptr;  // the owner's; only shown and hidden here
  CContentCharge m_ItemsCharge;                 // the items' memory, charged by the loader

 private:
  CStr m_szDocument;
  std::vector<std::unique_ptr<CGuiWindow>> m_aWindows;
  std::vector<std::unique_ptr<IGuiItem>> m_aTopLevelItems;
  std::vector<IGuiItem*> m_aAllItems;
  CStringHashMap<IGuiItem> m_ItemsByName{kNameBuckets};
  CStringHashMap<CGuiWindow> m_WindowsByName{kNameBuckets};
  Kestrom::CResourceLayout2D* m_pLayout = nullptr;
  CLayout3DNode* m_pLayoutNode = nullptr;
  Kestrom::SLayoutObject* m_pBackground = nullptr;
  Kestrom::CQuickNode* m_pPreLayoutNode = nullptr;
  Kestrom::CSceneManager* m_pScene = nullptr;
  Kestrom::CEventManager* m_pEvents;
  bool m_bVisible = false;
  int32_t m_nOwnerId;
  float m_fPhase = 0.0f;
};

}  // namespace Pannato
