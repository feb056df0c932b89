#pragma once

#include <cstdint>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Render/DeviceVertex.h"

struct TextureRecord;

// Something that draws itself.
class CPrimitive : public CMemWatch {
 public:
  virtual void Draw() = 0;
};

// A retained 2D triangle list: drawn, while its draw flag is set, in the virtual 2D screen
// with the 2D texture address modes.
class CGPTri2D : public CPrimitive {
 public:
  CGPTri2D(const SDeviceVertex* vertices, uint32_t vertexCount, TextureRecord* texture);
  ~CGPTri2D() override;
  CGPTri2D(const CGPTri2D&) = delete;
  CGPTri2D& operator=(const CGPTri2D&) = delete;

  void Draw() override;

  uint32_t m_nVertexCount;
  SDeviceVertex* m_pVertices;
  TextureRecord* m_pTexture;
  bool m_bDraw;
};
