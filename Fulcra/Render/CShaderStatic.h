#pragma once

#include "Fulcra/Render/CShader.h"
#include "Fulcra/Render/CVertexDeclarationSet.h"
#include "Fulcra/Render/SMaterialBody.h"

class CParser;

// The base of the classes of unskinned geometry, in the static layout: position, u and v
// through the material's transform, the vertex colour (alpha 255) and the face normal packed
// as a colour, 28 bytes a vertex.
class CShaderStatic : public CShader {
 public:
  static const uint32_t kVertexFormat = 25;
  static const uint32_t kVertexSize = 28;

  ~CShaderStatic() override;

  void SetGeometryData(SShaderGeometry* geometry, const SModelVertex& vertex) override;
  // Each vertex gets the normal of its triangles (several in strips and fans, averaged).
  void FinishGeometry(SShaderGeometry* geometry) override;
  uint32_t GetMaxBonesPerBatch() const override { return 4; }
  void DrawGeometry(SShaderGeometry* geometry) override { Draw(geometry); }

  const SMaterialBody& GetBody() const { return m_Body; }

 protected:
  // reader none: the material has no body (it came from the asset cache).
  CShaderStatic(const char* name, CParser* reader, float version);

  static CVertexDeclarationSet s_Declarations;
  SMaterialBody m_Body;
};
