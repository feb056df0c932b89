#pragma once

#include <cstdint>

#include "Framework/App/ksEventHandler.h"
#include "Fulcra/Core/CMemWatch.h"

namespace Kestrom {
class CResourceLayout2D;
}  // namespace Kestrom

namespace Pannato {

class CGuiScreen;
class CKeptPlaces;
class CScrolledList;

// The base of every menu screen: an event handler registered with the game context's event
// manager for as long as the screen lives, and the GUI screen it loads from a GUI document.
// A screen only raises request flags from its events; the menu state reads them. Main
// thread only, while the context exists.
class CGenericMenu : public CMemWatch, public Kestrom::IEventHandler {
 public:
  // Registers with the context's event manager, which gives the handler its id.
  CGenericMenu();
  // Unregisters, then deletes the screen (which takes its nodes out of the scene).
  ~CGenericMenu() override;
  CGenericMenu(const CGenericMenu&) = delete;
  CGenericMenu& operator=(const CGenericMenu&) = delete;

  // The base takes nothing.
  int HandleEvent(const Kestrom::SEvent&) override { return kKeepDelivering; }
  // A pressed GUI item and a screen shown or hidden.
  bool AcceptsType(int32_t type) override;

  // The screen, while visible.
  virtual void Update(float step);
  // Stores the flag and shows or hides the screen.
  virtual void Show(bool shown);
  // The screen of the named GUI document on its own layout, its nodes in the scene group.
  void Load(const char* document, const char* group) { LoadScreen(document, group, nullptr); }

  // The screen of the "Buffer" document of that name (a null name looks up "(null)") on
  // the layout, or on the document's own without one: events go to this handler, the nodes
  // to the scene group, hidden. A screen loaded before goes first, with its nodes.
  void LoadScreen(const char* document, const char* group, Kestrom::CResourceLayout2D* layout);

  CGuiScreen* GetScreen() const { return m_pScreen; }
  bool IsVisible() const { return m_bVisible; }

 protected:
  // The id of the screen's item of that name; fatal for a name the screen lacks.
  int32_t ItemId(const char* name) const;
  // The label of that name shows the text, which stays the caller's; fatal for a name that
  // is no label of the screen.
  void BindLabel(const char* name, const char* text) const;
  // The list scrolls by the screen's "Slider" along "root/Buttons/ScrollRange", the slider's
  // place kept among the places; fatal for a screen without them.
  void BindScrolledList(CScrolledList& list, CKeptPlaces& places) const;

  CGuiScreen* m_pScreen = nullptr;  // owned
  bool m_bVisible = false;
};

}  // namespace Pannato
