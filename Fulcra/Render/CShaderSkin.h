#pragma once

#include "Fulcra/Render/CShader.h"
#include "Fulcra/Render/CVertexDeclarationSet.h"
#include "Fulcra/Render/SMaterialBody.h"

class CParser;
struct SFxConstant;
struct SFxPass;

// The base of the skinned classes, in the skinned layout (36 bytes a vertex): position, u and
// v as given, the vertex colour, the normal as four bytes (n x 127.5 + 127.5, the fourth 0),
// the four weights x 255 and the four bone slots. Each draw uploads the geometry's bone
// palette, the first matrices of the bone-matrix table, to "mxBone".
class CShaderSkin : public CShader {
 public:
  static const uint32_t kVertexFormat = 23;
  static const uint32_t kVertexSize = 36;
  static const uint32_t kMaxBones = 59;
  // The slot of a vertex's bone that isn't there: it is drawn by the identity, unmoved.
  static const uint8_t kNoBone = 255;

  ~CShaderSkin() override;

  // A bone slot beyond the palette, other than kNoBone, is fatal. A vertex without any bone
  // rests wholly on the identity.
  void SetGeometryData(SShaderGeometry* geometry, const SModelVertex& vertex) override;
  // The palette runs to the highest bone slot the vertices use; the vertices without a bone
  // take the first slot no vertex uses, which draws with the identity.
  void FinishGeometry(SShaderGeometry* geometry) override;
  uint32_t GetMaxBonesPerBatch() const override { return kMaxBones; }
  void DrawGeometry(SShaderGeometry* geometry) override;

  const SMaterialBody& GetBody() const { return m_Body; }

 protected:
  // reader none: the material has no body (it came from the asset cache).
  CShaderSkin(const char* name, CParser* reader, float version, bool environment);

  // The lights turned into the model's space, their colours and the ambient colour with the
  // fade factor, from the shader manager's lighting.
  struct SLightParameters {
    void Find(const SFxPass& pass);
    void Upload() const;

    const SFxConstant* m_apDirections[2] = {};
    const SFxConstant* m_apColors[2] = {};
    const SFxConstant* m_pAmbientAndAlpha = nullptr;
  };

  static CVertexDeclarationSet s_Declarations;
  SMaterialBody m_Body;
  // Where the draws upload the palette: the bones of the effect Render applied.
  const SFxConstant* m_pActiveBones = nullptr;
};
