/*
 * Provides the fixed pass sequence: SetupPass records the pass, applies the node's culling, the
 * identity world transform and the camera, and then calls the subclass's BeginPass. FinishPass
 * calls EndPass and clears the current pass. By default Prepare does nothing and DrawNode calls
 * the node's Render.
 */
#include "Framework/Scene/ksSceneMaterial.h"

#include "Framework/Scene/ksSceneNode.h"
#include "Fulcra/Math/Matrix4.h"
#include "Fulcra/Render/RenderMatrices.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/World/CViewCamera.h"

namespace Kestrom {

ISceneMaterial::ISceneMaterial(const char* name) : m_szName(name), m_nPassCount(1), m_nCurrentPass(-1) {}

void ISceneMaterial::Prepare(ISceneNode*) {}

void ISceneMaterial::DrawNode(int32_t, ISceneNode* node) { node->Render(); }

void ISceneMaterial::SetupPass(int32_t pass, ISceneNode* node) {
  m_nCurrentPass = pass;
  ApplyNodeStates(node);
  BeginPass(pass, node);
}

void ISceneMaterial::ApplyNodeStates(const ISceneNode* node) {
  if (node->m_nFlags & SCENE_NODE_CULLED) {
    // The winding is set before CullOn, so culling applies to clockwise faces.
    g_RenderStates.m_bCullClockwise = true;
    CullOn();
  } else {
    CullOff();
  }
  static const Matrix4 kIdentity = Matrix4::Identity();
  SetWorldMatrix(kIdentity);
  if (HasCurrentCamera()) GetCurrentCamera()->Apply();
}

void ISceneMaterial::FinishPass(int32_t pass, ISceneNode* node) {
  EndPass(pass, node);
  m_nCurrentPass = -1;
}

}  // namespace Kestrom
