#pragma once

#include <cstdint>
#include <vector>

#include "Framework/App/ksEventArgs.h"
#include "Fulcra/Core/CMemWatch.h"

namespace Kestrom {
class CSceneManager;
struct SLayoutObject;
}  // namespace Kestrom

namespace Pannato {

class CContext;
class IGuiItem;

// What the interface tells the owners of its screens, through the event manager.
enum EGuiEvent : int32_t {
  GUI_EVENT_PRESSED = 5,  // a button: CIntEventArgs with the item's id
  GUI_EVENT_ENTERED = 6,  // the pointer came over an item: CGuiItemEventArgs
  GUI_EVENT_LEFT = 7,     // the pointer left an item: CGuiItemEventArgs
  GUI_EVENT_SHOWN = 8,    // a screen was shown or hidden: CBoolEventArgs, true when shown
};

class CGuiItemEventArgs : public Kestrom::CEventArgs {
 public:
  static constexpr int32_t kKind = 7;
  explicit CGuiItemEventArgs(IGuiItem* item) : CEventArgs(kKind), m_pItem(item) {}
  IGuiItem* m_pItem;
};

// An interactive part of a GUI screen standing on one object of the screen's layout (world
// units, y up). While its screen is shown it compares the pointer with the object's
// rectangle once a frame and tells each of its event targets what happened. Main thread.
class IGuiItem : public CMemWatch {
 public:
  enum EKind : int32_t { KIND_NONE = 0, KIND_BUTTON = 1, KIND_LABEL = 2, KIND_AREA = 3 };

  explicit IGuiItem(int32_t kind);

  // Called once the layout object is stored: binds the item's nodes to it.
  virtual void SetLayoutObject(CContext* context) { m_pContext = context; }
  // The item's nodes go to the scene under the group; the scene takes them over and the
  // item removes them when it goes.
  virtual void AddToScene(Kestrom::CSceneManager& scene, const char* group) = 0;
  // The pointer's handling, once a frame while the screen is shown.
  virtual void Update(float step) = 0;
  virtual void SetVisible(bool visible) { m_bVisible = visible; }
  bool IsVisible() const { return m_bVisible; }

  // One more handler receives the item's events (the comics add theirs to a screen's item).
  void AddTarget(int32_t handlerId) { m_aTargets.push_back(handlerId); }
  const std::vector<int32_t>& GetTargets() const { return m_aTargets; }

  int32_t m_nId = -1;
  int32_t m_nKind;
  bool m_bVisible = false;
  Kestrom::SLayoutObject* m_pObject = nullptr;
  CContext* m_pContext = nullptr;
  int32_t m_nTag = 0;

 protected:
  // The pointer on the object's rectangle, edges included.
  bool IsPointerOver() const;
  // The event to every target in turn, through the context's event manager.
  void Send(int32_t type, Kestrom::CEventArgs* args) const;
  void SendTo(int32_t target, int32_t type, Kestrom::CEventArgs* args) const;
  void SendHover(bool entered);

 private:
  std::vector<int32_t> m_aTargets;
};

}  // namespace Pannato
