#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Fulcra/Core/CMemWatch.h"

class TiXmlElement;

namespace Kestrom {
class CLayout2D;
class CResourceLayout2D;
class CResourceManager;
class CSceneManager;
class IEventHandler;
struct SLayoutObject;
}  // namespace Kestrom

namespace Pannato {

class CButton;
class CContext;
class CGuiScreen;
class CGuiWindow;
class IGuiItem;

// Builds GUI screens from GUI documents: XML held as "Buffer" resources that lay buttons,
// labels and hover areas over the objects of a 2D layout and gather some of them in windows.
//   <Root Layout="layout" BackgroundTile="object">
//     <Window Name="..." Group="object name prefix"> <GuiItem .../> ... </Window>
//     <GuiItem Name="..." Type="Button|Label|Area" Object="..." TagInt="n" .../>
// Windows are read first, then the root's items; every item takes the next id of one
// program-wide counter, which moves to the next multiple of 1000 after each document.
// Content mistakes are fatal and name the document and the element. A loader lives for
// one load; main thread only.
class CGuiLoader : public CMemWatch {
 public:
  // Resources and the scene the screens use; the context lends the dictionary and the
  // event manager, and is handed to every item.
  CGuiLoader(Kestrom::CResourceManager* resources, Kestrom::CSceneManager* scene, CContext* context);

  // The screen of the named "Buffer" on the given layout (or its "Layout"), stored in the
  // owner's slot, its nodes in the scene group, hidden. A null name is looked up as
  // "(null)".
  CGuiScreen* Load(Kestrom::IEventHandler& owner, CGuiScreen*& slot, const char* document, const char* group,
                   Kestrom::CResourceLayout2D* layout);
  // The screen of a document's text, its items bound but no node in any scene. Messages name
  // the document's file.
  CGuiScreen* LoadScreen(Kestrom::CResourceLayout2D* layout, const char* text, size_t size, const char* document,
                         const char* file, int32_t ownerId);

  // The id the next item takes.
  static int32_t GetNextItemId() { return s_nNextItemId; }
  // The next id, for an item made outside any document (the game's pause button), so that
  // its owner tells it apart from the items of its screens.
  static int32_t TakeItemId() { return s_nNextItemId++; }

 private:
  void ChargeItems(const TiXmlElement* root, CGuiScreen& screen) const;
  CGuiWindow* LoadWindow(const TiXmlElement* element, CGuiScreen& screen);
  // Content mistakes leave nothing behind: what is made is owned until it is handed over.
  std::unique_ptr<IGuiItem> LoadItem(const TiXmlElement* element, CGuiScreen& screen);
  std::unique_ptr<IGuiItem> MakeItem(const TiXmlElement* element, const char* name);
  void ReadButton(const TiXmlElement* element, const char* name, CButton& button);
  // The object of the screen's layout named by the attribute, null without the attribute;
  // a name the layout lacks is fatal.
  Kestrom::SLayoutObject* ScreenObject(const TiXmlElement* element, const char* attribute, const char* item) const;
  // The object named by an extern child's "Object" in its "Layout", or null.
  Kestrom::SLayoutObject* ReadLayoutObject(const TiXmlElement* element) const;
  Kestrom::CResourceLayout2D* RequireLayout(const char* name) const;
  // 0 without "TagInt"; anything but a decimal 32-bit number is fatal.
  int32_t ReadTag(const TiXmlElement* element, const char* item) const;
  int32_t ReadSound(const TiXmlElement* element, const char* attribute, const char* item) const;

  Kestrom::CResourceManager* m_pResources;
  Kestrom::CSceneManager* m_pScene;
  CContext* m_pContext;
  int32_t m_nOwnerId = -1;
  const char* m_pDocument = nullptr;  // the file, while loading
  Kestrom::CResourceLayout2D* m_pLayout = nullptr;

  static inline int32_t s_nNextItemId = 0;
};

}  // namespace Pannato
