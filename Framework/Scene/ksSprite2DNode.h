#pragma once

#include <cstdint>

#include "Framework/Scene/ksSceneNode.h"
#include "Fulcra/Render/DeviceVertex.h"

struct TextureRecord;

namespace Kestrom {

class CSpriteData;

// A textured quad in the virtual 2D screen (1792..2304 both ways, y down): its sprite
// data's size times the node's scale, turned by the sprite data's angle (counter-clockwise
// on screen) about its position. With aspect correction its width is divided by the current
// camera's aspect, so that it keeps its shape on a wider screen. Texture row 0 is drawn at
// the bottom with the default texture coordinates.
class CSprite2DNode : public ISceneNode {
 public:
  // Sprite data of its own showing the texture (or none); the texture stays the caller's.
  explicit CSprite2DNode(const char* name, TextureRecord* texture = nullptr);
  // Takes the sprite data over.
  CSprite2DNode(const char* name, CSpriteData* spriteData);
  // Deletes the sprite data, never its texture.
  ~CSprite2DNode() override;

  void Reset() override {}
  // Two triangles through the 2D triangle batch.
  void Render() override;

  CSpriteData& GetSpriteData() const { return *m_pSpriteData; }
  const SDeviceVertex* GetVertices() const { return m_aVertices; }

  float m_fX;
  float m_fY;
  float m_fScaleX;
  float m_fScaleY;
  uint8_t m_bAspectCorrection;

 private:
  CSpriteData* m_pSpriteData;
  SDeviceVertex m_aVertices[6];  // as last drawn
};

}  // namespace Kestrom
