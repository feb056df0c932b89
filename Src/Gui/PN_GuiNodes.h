#pragma once

#include "Framework/Scene/ksSceneManager.h"
#include "Fulcra/Render/CFont.h"
#include "Fulcra/Render/CTriangle2D.h"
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

// The texture repeated over the whole virtual screen, its texture coordinates running from
// (left, top) at the screen's top left to (right, bottom) at its bottom right; the address
// modes are wrap for it and as they were afterwards.
inline void DrawTiledScreen(TextureRecord* texture, float left, float top, float right, float bottom) {
  const float low = 1792.0f, high = 2304.0f;
  const uint8_t white = 128;
  TriBatch2D_Begin(texture);
  const uint32_t addressU = g_nSpriteAddressU, addressV = g_nSpriteAddressV;
  g_nSpriteAddressU = g_nSpriteAddressV = ADDRESS_WRAP;
  TriBatch2D_AddVertexUV(white, left, top, low, low);
  TriBatch2D_AddVertexUV(white, right, top, high, low);
  TriBatch2D_AddVertexUV(white, right, bottom, high, high);
  TriBatch2D_AddVertexUV(white, left, top, low, low);
  TriBatch2D_AddVertexUV(white, right, bottom, high, high);
  TriBatch2D_AddVertexUV(white, left, bottom, low, high);
  TriBatch2D_End();
  g_nSpriteAddressU = addressU;
  g_nSpriteAddressV = addressV;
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
