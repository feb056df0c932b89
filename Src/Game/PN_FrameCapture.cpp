#include "Src/Game/PN_FrameCapture.h"

#include <cmath>
#include <numbers>

#include "Framework/App/ksPtrToMember.h"
#include "Framework/Scene/ksQuickNode.h"
#include "Framework/Scene/ksSceneManager.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/Render/ScreenFrame.h"
#include "Fulcra/Render/TextureRecord.h"

namespace Pannato {

namespace {

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2.0f;

void SetShown(Kestrom::ISceneNode* node, bool shown) {
  if (shown) {
    node->m_nFlags |= Kestrom::SCENE_NODE_SHOWN;
  } else {
    node->m_nFlags &= ~uint32_t(Kestrom::SCENE_NODE_SHOWN);
  }
}

// Shares of the picture's width by which each copy is moved at a time of the game.
float FirstSway(float time) { return 0.01f * std::sin(0.3f * kQuarterTurn * time); }
float SecondSway(float time) {
  return 0.015f * std::sin(0.4f * kQuarterTurn * (time + std::numbers::pi_v<float>)) + 0.01f;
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
  m_fStartTime = m_fTime;
  SetShown(m_pCaptureNode, true);
  SetShown(m_pDrawNode, true);
}

void CFrameCapture::Stop() {
  SetShown(m_pCaptureNode, false);
  SetShown(m_pDrawNode, false);
}

bool CFrameCapture::IsShowing() const { return (m_pDrawNode->m_nFlags & Kestrom::SCENE_NODE_SHOWN) != 0; }

void CFrameCapture::CaptureFrame() {
  if (m_pTarget) m_Place = CopyDrawingAreaToTexture(m_pTarget);
  SetShown(m_pCaptureNode, false);
}

// Two copies, each drifting slowly from side to side, the second a little apart from the
// first; both are measured from where they stood at the start, so that the picture comes in
// exactly where it was drawn.
void CFrameCapture::DrawCapture() {
  if (!m_pTarget) return;
  CullOff();
  DepthWriteOff();
  const float a = FirstSway(m_fTime) - FirstSway(m_fStartTime);
  DrawScreenTexture(m_pTarget, m_Place, a, 0.0f, a + 1.0f, 1.0f);
  const float b = SecondSway(m_fTime) - SecondSway(m_fStartTime);
  DrawScreenTexture(m_pTarget, m_Place, b, 0.0f, b + 1.0f, 1.0f);
  DepthWriteOn();
  CullOn();
}

}  // namespace Pannato
