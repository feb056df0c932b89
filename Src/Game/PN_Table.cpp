/*
 * Gives the table one layout node in its scene group. Load swaps in a fresh node and hands it to
 * the scene, SetLayout passes the layout on to that node, and ShowContents shows it once and
 * dresses the level's spawners.
 */
#include "Src/Game/PN_Table.h"

#include "Framework/Scene/ks2DMaterial.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Src/Game/PN_IngredientSlot.h"
#include "Src/Game/PN_LevelData.h"
#include "Src/Gui/PN_GuiNodes.h"
#include "Src/Gui/PN_Layout3DNode.h"

namespace Pannato {

CTable::~CTable() {
  if (m_pNode) ReleaseNode(m_pScene, m_pNode);
}

void CTable::Load(Kestrom::CSceneManager* scene) {
  // A second Load first releases the earlier node from the scene it was given to, which is why the
  // scene pointer is replaced only afterwards.
  if (m_pNode) ReleaseNode(m_pScene, m_pNode);
  m_pScene = scene;
  m_pNode = new CLayout3DNode("layout3d");
  m_pNode->SetMaterial(new Kestrom::C2DMaterial("2dmat"));
  if (scene) scene->AddNode(m_pNode, m_szGroup);
}

void CTable::SetLayout(Kestrom::CResourceLayout2D* layout) {
  if (m_pNode) m_pNode->SetLayout(layout);
}

void CTable::ShowContents(CLevelData& level) {
  if (m_bContentsShown) return;
  // The flag is set before any work, so repeated calls return at once even without a node.
  m_bContentsShown = true;
  if (m_pNode) SetNodeShown(*m_pNode, true);
  for (CIngredientSlot* spawner : level.GetLevelSpawners()) level.ApplySpawnerUpgrade(*spawner);
}

}  // namespace Pannato
