#pragma once

#include "Framework/Scene/ksSceneManager.h"
#include "Fulcra/Render/CFont.h"
#include "Fulcra/Render/RenderStates.h"
#include "Framework/Scene/ksSceneNode.h"

namespace Pannato {

// The interface shows and hides its nodes by the shown flag alone; visibility stays.
inline void SetNodeShown(Kestrom::ISceneNode& node, bool shown) {
  if (shown) {
    node.m_nFlags |= Kestrom::SCENE_NODE_SHOWN;
  } else {
    node.m_nFlags &= ~uint32_t(Kestrom::SCENE_NODE_SHOWN);
  }
}

// Draws a font's batch. The program's fonts leave the states to their users; the glyphs
// face either way, so culling is off while they draw and as it was afterwards.
inline void FlushText(CFont& font) {
  const bool culling = g_RenderStates.m_bCullingEnabled;
  CullOff();
  font.Flush();
  if (culling) CullOn();
}

// An item's node goes with the item: out of the scene it went to (which deletes it), or
// deleted when it never went to one.
inline void ReleaseNode(Kestrom::CSceneManager* scene, Kestrom::ISceneNode* node) {
  if (scene) {
    scene->RemoveNode(node);
  } else {
    delete node;
  }
}

}  // namespace Pannato
