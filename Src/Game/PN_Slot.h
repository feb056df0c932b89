#pragma once

#include <cstdint>
#include <vector>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Math/Vector4.h"
#include "Src/Game/PN_GameFunctions.h"

namespace Kestrom {
class CResourceLayout2D;
class CSceneManager;
class CSprite3DNode;
class ISceneNode;
}  // namespace Kestrom

namespace Pannato {

class ITakeable;

// A place on the kitchen's table: a sprite node whose rectangle is its hover area, the
// point where what is put on it lies, and a hit-box priority (among hovered slots of one
// list only those of the highest priority count). Each kind decides what it takes. The
// slot's nodes belong to the scene given (null: to the slot). Main thread only.
class CSlot : public CMemWatch {
 public:
  explicit CSlot(Kestrom::CSceneManager* scene) : m_pScene(scene) {}
  // Takes the slot's node out of the scene.
  ~CSlot() override;
  CSlot(const CSlot&) = delete;
  CSlot& operator=(const CSlot&) = delete;

  // Whether the slot took the item; a refused item and the slot stay as they were.
  virtual bool Put(ITakeable* item);

  // Hovered when the point lies strictly inside the node's rectangle (centre = its
  // position, size = its sprite's size); the edges tell a change in this call.
  bool UpdateHover(float x, float y);
  // Not hovered any more; the ended edge tells it when it was.
  void Unhover();

  // The slot's node, hidden, added to the group.
  void SetNode(Kestrom::CSprite3DNode* node, const char* group);
  Kestrom::CSprite3DNode* GetNode() const { return m_pNode; }
  Kestrom::CSceneManager* GetScene() const { return m_pScene; }

  SEdgeFlags m_Hover;
  Kestrom::CResourceLayout2D* m_pLayout = nullptr;
  int32_t m_nSceneIndex = -1;
  Vector4 m_vPlace{0.0f, 0.0f, 0.0f, 0.0f};
  int32_t m_nHitBoxPriority = 0;

 private:
  Kestrom::CSceneManager* m_pScene;
  Kestrom::CSprite3DNode* m_pNode = nullptr;
};

// Whether a slot that lists the foods it takes takes this one: any when it lists none.
bool AcceptsFood(const std::vector<int32_t>& accepted, int32_t foodId);
// Adds a game node to its group with the shown flag clear; its index in the group, or -1
// without a scene.
int32_t AddHiddenNode(Kestrom::CSceneManager* scene, Kestrom::ISceneNode* node, const char* group);
// Draws the node over the others of its group; nothing without a scene.
void MoveNodeToTop(Kestrom::CSceneManager* scene, Kestrom::ISceneNode* node, const char* group);

}  // namespace Pannato
