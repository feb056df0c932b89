#pragma once

#include <cstdint>

#include "Framework/Scene/ksSceneNode.h"
#include "Fulcra/Math/Quaternion.h"
#include "Fulcra/Math/Vector3.h"
#include "Fulcra/Math/Vector4.h"
#include "Fulcra/Render/DeviceVertex.h"
#include "Fulcra/Render/RenderStates.h"

class CViewCamera;
struct TextureRecord;

namespace Kestrom {

class CSpriteData;

// A textured quad in the world, centred on its position plus its offset: its sprite data's
// size times the node's scale (x and y), turned by the sprite data's angle about the
// quad's facing (counter-clockwise as seen from the front).
//
// Render method 0 lays the quad along the node's own axes, up and right = up x forward
// (the identity orientation gives up y, forward z, right x: it faces a camera looking
// down -z, corners counter-clockwise on screen); method 1 faces a camera (its own, else
// the current one; without either nothing is drawn). The default texture coordinates
// draw texture row 0 at the bottom.
class CSprite3DNode : public ISceneNode {
 public:
  enum ERenderMethod : int32_t { RENDER_OWN_AXES = 0, RENDER_BILLBOARD = 1 };

  // Sprite data of its own showing the texture (or none); the texture stays the caller's.
  explicit CSprite3DNode(const char* name, TextureRecord* texture = nullptr);
  // Takes the sprite data over.
  CSprite3DNode(const char* name, CSpriteData* spriteData);
  // Deletes the sprite data, never its texture.
  ~CSprite3DNode() override;

  void Reset() override {}
  // Two triangles through the 3D triangle batch, with the identity world transform and
  // the node's texture address modes. A render method other than 0 or 1 is fatal.
  void Render() override;

  CSpriteData& GetSpriteData() const { return *m_pSpriteData; }
  // The position is copied with w = 0.
  void SetPosition(const Vector4& position);
  Vector4 GetPosition() const { return m_Position; }
  // Up = q (0, 1, 0), forward = q (0, 0, 1).
  void SetOrientation(const Quaternion& orientation);
  const SDeviceVertex* GetVertices() const { return m_aVertices; }

  Vector4 m_Scale;  // x and y used
  Vector3 m_Forward;
  Vector3 m_Up;
  Vector4 m_Offset;  // added to the position
  int32_t m_nRenderMethod;
  CViewCamera* m_pCamera;  // null: the current camera
  uint32_t m_nAddressU;    // ETextureAddressMode
  uint32_t m_nAddressV;

 private:
  // Up and right of the render method, turned by the sprite's angle; false without a camera
  // to face.
  bool GetAxes(Vector3& up, Vector3& right) const;

  CSpriteData* m_pSpriteData;
  Vector4 m_Position;
  SDeviceVertex m_aVertices[6];  // as last drawn
};

}  // namespace Kestrom
