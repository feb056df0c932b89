/*
 * Builds a rotated, scaled quad from the sprite data on each Render and submits it through the 2D
 * triangle batch, keeping the six vertices it drew. The texture constructor delegates to the
 * sprite-data constructor with new sprite data, so the node always owns its sprite data.
 */
#include "Framework/Scene/ksSprite2DNode.h"

#include <cmath>
#include <iterator>

#include "Framework/Scene/ksSceneRoutines.h"
#include "Framework/Scene/ksSpriteData.h"
#include "Fulcra/Render/CTriangle2D.h"

namespace Kestrom {

CSprite2DNode::CSprite2DNode(const char* name, TextureRecord* texture) : CSprite2DNode(name, new CSpriteData()) {
  // The texture is set on sprite data the node already owns.
  m_pSpriteData->SetTexture(texture);
}

CSprite2DNode::CSprite2DNode(const char* name, CSpriteData* spriteData)
    : ISceneNode(name),
      m_fX(0),
      m_fY(0),
      m_fScaleX(1),
      m_fScaleY(1),
      m_bAspectCorrection(0),
      m_pSpriteData(spriteData),
      m_aVertices{} {}

CSprite2DNode::~CSprite2DNode() { delete m_pSpriteData; }

void CSprite2DNode::Render() {
  const CSpriteData& sprite = *m_pSpriteData;
  // For example, a sprite 64 wide at scale 0.5 gives a halfWidth of 16.
  const float halfWidth = sprite.GetWidth() * m_fScaleX / 2, halfHeight = sprite.GetHeight() * m_fScaleY / 2;
  // The bottom-left corner first; y runs down the screen.
  const float offsets[][2] = {
      {-halfWidth, halfHeight}, {halfWidth, halfHeight}, {halfWidth, -halfHeight}, {-halfWidth, -halfHeight}};
  static_assert(std::size(offsets) == CSpriteData::kCornerCount);
  const float cosine = std::cos(sprite.GetAngle()), sine = std::sin(sprite.GetAngle());
  // Only x is scaled: a 16:9 aspect gives 0.5625.
  const float xScale = m_bAspectCorrection ? 1 / GetCameraAspect() : 1;
  SDeviceVertex corners[CSpriteData::kCornerCount];
  for (int corner = 0; corner < CSpriteData::kCornerCount; ++corner) {
    const float x = offsets[corner][0], y = offsets[corner][1];
    const SSpriteUV& uv = sprite.GetUV(corner);
    // Turns each offset by the angle, applies the aspect scale to x, and then adds the position.
    // At 90 degrees, the offset (16, 0) becomes (0, -16), which is up on the y-down screen.
    corners[corner] = MakeVertex2D((x * cosine + y * sine) * xScale + m_fX, (y * cosine - x * sine) + m_fY,
                                   sprite.GetColour(), uv.u, uv.v);
  }
  // The quad is drawn with the sprite's texture between Begin and End.
  TriBatch2D_Begin(sprite.GetTexture());
  AddSpriteQuad(corners, g_Triangles2D, m_aVertices);
  TriBatch2D_End();
}

}  // namespace Kestrom
