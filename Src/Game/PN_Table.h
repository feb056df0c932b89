#pragma once

#include "Fulcra/Core/CMemWatch.h"

namespace Kestrom {
class CResourceLayout2D;
class CSceneManager;
}  // namespace Kestrom

namespace Pannato {

class CLayout3DNode;
class CLevelData;

// Draws the kitchen's table: a whole layout through one node "layout3d" in the group
// "Table". The node belongs to the scene given at Load.
class CTable : public CMemWatch {
 public:
  CTable() : CTable("Table") {}
  // Takes the node out of the scene.
  ~CTable() override;
  CTable(const CTable&) = delete;
  CTable& operator=(const CTable&) = delete;

  // Makes the node (null scene: the node stays the table's) and adds it to the group.
  void Load(Kestrom::CSceneManager* scene);
  // Draws that layout (none: nothing).
  void SetLayout(Kestrom::CResourceLayout2D* layout);
  // Once: the node shown, and every spawner of the level with the look of its upgrade.
  void ShowContents(CLevelData& level);
  bool AreContentsShown() const { return m_bContentsShown; }
  CLayout3DNode* GetNode() const { return m_pNode; }

 protected:
  explicit CTable(const char* group) : m_szGroup(group) {}

 private:
  const char* m_szGroup;
  Kestrom::CSceneManager* m_pScene = nullptr;
  CLayout3DNode* m_pNode = nullptr;
  bool m_bContentsShown = false;
};

// The environment's props behind the counter (its upgrades layout), in the group
// "Environment".
class CEnvProps : public CTable {
 public:
  CEnvProps() : CTable("Environment") {}
};

}  // namespace Pannato
