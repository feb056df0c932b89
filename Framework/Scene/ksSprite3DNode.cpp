/*
 * Builds a quad in world space from the sprite data on each Render and submits it through the 3D
 * triangle batch. GetAxes picks up and right directions, either from the node's own up and forward
 * or from a camera, and turns them by the sprite angle. Render spans the quad around the position
 * plus the offset along those axes. The node's texture address modes go into the shared sprite
 * globals only while the batch ends, and are restored afterwards.
 */
#include "Framework/Scene/ksSprite3DNode.h"

#include <cmath>
#include <iterator>

#include "Framework/Scene/ksSceneRoutines.h"
#include "Framework/Scene/ksSpriteData.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Math/Matrix4.h"
#include "Fulcra/Render/CTriangle3D.h"
#include "Fulcra/Render/RenderMatrices.h"
#include "Fulcra/World/CViewCamera.h"

namespace Kestrom {

namespace {

// Copies x, y and z and sets the fourth component to 0.
Vector3 ToVector3(const Vector4& v) { return {v.x, v.y, v.z, 0}; }

}  // namespace

CSprite3DNode::CSprite3DNode(const char* name, TextureRecord* texture) : CSprite3DNode(name, new CSpriteData()) {
  m_pSpriteData->SetTexture(texture);
}

CSprite3DNode::CSprite3DNode(const char* name, CSpriteData* spriteData)
    : ISceneNode(name),
      m_Scale{1, 1, 1, 1},
      m_Forward{0, 0, 1, 0},
      m_Up{0, 1, 0, 0},
      m_Offset{},
      m_nRenderMethod(RENDER_BILLBOARD),
      m_pCamera(nullptr),
      m_nAddressU(ADDRESS_CLAMP),
      m_nAddressV(ADDRESS_CLAMP),
      m_pSpriteData(spriteData),
      m_Position{},
      m_aVertices{} {}

CSprite3DNode::~CSprite3DNode() { delete m_pSpriteData; }

// Keeps x, y and z; the fourth component is set to 0.
void CSprite3DNode::SetPosition(const Vector4& position) { m_Position = {position.x, position.y, position.z, 0}; }

void CSprite3DNode::SetOrientation(const Quaternion& orientation) {
  const Matrix4 rotation = Matrix4::FromQuaternion(orientation);
  // Rows 1 and 2 of the rotation become the up and forward axes that RENDER_OWN_AXES uses.
  m_Up = rotation.GetRow(1);
  m_Forward = rotation.GetRow(2);
}

bool CSprite3DNode::GetAxes(Vector3& up, Vector3& right) const {
  Vector3 unturnedUp, unturnedRight;
  if (m_nRenderMethod == RENDER_OWN_AXES) {
    unturnedUp = m_Up;
    // Right is Cross(up, forward), so it is perpendicular to both.
    unturnedRight = Vector3::Cross(m_Up, m_Forward);
  } else if (m_nRenderMethod == RENDER_BILLBOARD) {
    // A camera set on the node takes precedence over the current one. With neither, GetAxes fails
    // and Render draws nothing.
    const CViewCamera* camera = m_pCamera ? m_pCamera : (HasCurrentCamera() ? GetCurrentCamera() : nullptr);
    if (!camera) return false;
    unturnedUp = ToVector3(camera->GetUp());
    unturnedRight = ToVector3(camera->GetRight());
  } else {
    // Any other render method is fatal.
    FATAL("render method not defined");
  }
  const float angle = m_pSpriteData->GetAngle(), cosine = std::cos(angle), sine = std::sin(angle);
  // Both axes turn within their own plane: at 90 degrees, up becomes minus right and right becomes
  // up.
  up = unturnedUp * cosine - unturnedRight * sine;
  right = unturnedRight * cosine + unturnedUp * sine;
  return true;
}

void CSprite3DNode::Render() {
  // The corners are given in world space, so the identity is set first, even when GetAxes then
  // fails.
  SetWorldMatrix(Matrix4::Identity());
  Vector3 up, right;
  if (!GetAxes(up, right)) return;
  const CSpriteData& sprite = *m_pSpriteData;
  // Half the size along each axis: a height of 2 at scale 1.5 gives 1.5 along up.
  const Vector3 halfUp = up * (sprite.GetHeight() * m_Scale.y * 0.5f),
                halfRight = right * (sprite.GetWidth() * m_Scale.x * 0.5f);
  const Vector3 centre = ToVector3(m_Position) + ToVector3(m_Offset);
  // The corners go bottom-left, bottom-right, top-right, top-left, and corner i takes UV i.
  const Vector3 positions[] = {centre - halfUp - halfRight, centre - halfUp + halfRight, centre + halfUp + halfRight,
                               centre + halfUp - halfRight};
  static_assert(std::size(positions) == CSpriteData::kCornerCount);
  SDeviceVertex corners[CSpriteData::kCornerCount];
  for (int corner = 0; corner < CSpriteData::kCornerCount; ++corner) {
    const Vector3& p = positions[corner];
    const SSpriteUV& uv = sprite.GetUV(corner);
    corners[corner] = MakeVertex3D(p.x, p.y, p.z, sprite.GetColour(), uv.u, uv.v);
  }
  TriBatch3D_Begin(sprite.GetTexture());
  AddSpriteQuad(corners, g_Triangles3D, m_aVertices);
  // The batch applies the sprite address modes when it draws; others keep theirs.
  const uint32_t addressU = g_nSpriteAddressU, addressV = g_nSpriteAddressV;
  g_nSpriteAddressU = m_nAddressU;
  g_nSpriteAddressV = m_nAddressV;
  TriBatch3D_End();
  g_nSpriteAddressU = addressU;
  g_nSpriteAddressV = addressV;
}

}  // namespace Kestrom
