/*
 * Two hidden quick nodes in one scene group freeze a frame. While shown, the capture node copies
 * the drawing area into the target texture, keeps the returned place and hides itself again, so
 * the copy is taken in one frame only. The draw node then draws that texture back over the same
 * place in each frame until Stop. Create must run before any other call, since the others
 * dereference both nodes.
 */
#include "Src/Game/PN_FrameCapture.h"

#include "Framework/App/ksPtrToMember.h"
#include "Framework/Scene/ksQuickNode.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/Render/ScreenFrame.h"
#include "Fulcra/Render/TextureRecord.h"

namespace Pannato {

namespace {

void SetShown(Kestrom::ISceneNode* node, bool shown) {
  if (shown) {
    node->m_nFlags |= Kestrom::SCENE_NODE_SHOWN;
  } else {
    node->m_nFlags &= ~uint32_t(Kestrom::SCENE_NODE_SHOWN);
  }
}

}  // namespace

void CFrameCapture::Create(Kestrom::CSceneManager& scene, const char* group, TextureRecord* target) {
  m_pTarget = target;
  const PtrToMember0::Ptr<CFrameCapture> capture(this, &CFrameCapture::CaptureFrame);
  const PtrToMember0::Ptr<CFrameCapture> draw(this, &CFrameCapture::DrawCapture);
  m_pCaptureNode = new Kestrom::CQuickNode("capture node", &capture);
  m_pDrawNode = new Kestrom::CQuickNode("framebuffer capture", &draw);
  SetShown(m_pCaptureNode, false);
  SetShown(m_pDrawNode, false);
  scene.AddNode(m_pCaptureNode, group);
  scene.AddNode(m_pDrawNode, group);
}

void CFrameCapture::Start() {
  SetShown(m_pCaptureNode, true);
  SetShown(m_pDrawNode, true);
}

void CFrameCapture::Stop() {
  SetShown(m_pCaptureNode, false);
  SetShown(m_pDrawNode, false);
}

bool CFrameCapture::IsShowing() const { return (m_pDrawNode->m_nFlags & Kestrom::SCENE_NODE_SHOWN) != 0; }

void CFrameCapture::CaptureFrame() {
  // With a null target nothing is copied, but the node still hides itself.
  if (m_pTarget) m_Place = CopyDrawingAreaToTexture(m_pTarget);
  SetShown(m_pCaptureNode, false);
}

void CFrameCapture::DrawCapture() {
  if (!m_pTarget) return;
  // Culling and depth writes are switched off only around this draw and switched back on after it.
  CullOff();
  DepthWriteOff();
  DrawScreenTexture(m_pTarget, m_Place, 0.0f, 0.0f, 1.0f, 1.0f);
  DepthWriteOn();
  CullOn();
}

}  // namespace Pannato
