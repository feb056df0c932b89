/*
 * Writes vertices into the 36-byte skinned layout, settles each geometry's bone palette once all
 * its vertices are in, and uploads that palette before every draw. SetGeometryData packs each
 * vertex as it arrives. FinishGeometry then scans the written vertices to size the palette and
 * sends every bone-less slot to a spare slot, which DrawGeometry fills with the identity matrix.
 * All skinned materials share the two vertex declarations, counted by Acquire in the constructor
 * and Release in the destructor. SLightParameters finds a pass's light constants once and rewrites
 * them into model space on each Upload.
 */
#include "Fulcra/Render/CShaderSkin.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <iterator>

#include "Fulcra/Core/Error.h"
#include "Fulcra/Math/Matrix4.h"
#include "Fulcra/Render/CCompiledFx.h"
#include "Fulcra/Render/CShaderUtilsDx.h"
#include "Fulcra/Render/ModelVertex.h"
#include "Fulcra/Render/RenderMatrices.h"
#include "Fulcra/Render/ShaderLighting.h"

using namespace Platform::Gfx;

namespace {

// Field order and sizes match the offsets of kFullElements: position at 0, u and v at 12, colour
// at 20, normal at 24, weights at 28 and bone slots at 32.
struct SSkinnedVertex {
  float m_afPosition[3];
  float m_fU;
  float m_fV;
  uint32_t m_nColor;
  uint8_t m_anNormal[4];
  uint8_t m_anWeights[4];
  uint8_t m_anBones[4];
};
static_assert(sizeof(SSkinnedVertex) == CShaderSkin::kVertexSize);

// Weights are read as normalised bytes (255 reads as 1) under texture coordinate 1, and bone slots
// as raw bytes under texture coordinate 2.
const VertexElement kFullElements[] = {
    {0, 0, DECLTYPE_FLOAT3, DECLMETHOD_DEFAULT, DECLUSAGE_POSITION, 0},
    {0, 12, DECLTYPE_FLOAT2, DECLMETHOD_DEFAULT, DECLUSAGE_TEXCOORD, 0},
    {0, 20, DECLTYPE_COLOR, DECLMETHOD_DEFAULT, DECLUSAGE_COLOR, 0},
    {0, 24, DECLTYPE_UBYTE4N, DECLMETHOD_DEFAULT, DECLUSAGE_NORMAL, 0},
    {0, 28, DECLTYPE_UBYTE4N, DECLMETHOD_DEFAULT, DECLUSAGE_TEXCOORD, 1},
    {0, 32, DECLTYPE_UBYTE4, DECLMETHOD_DEFAULT, DECLUSAGE_TEXCOORD, 2},
    DECL_END,
};

// The shadow declaration skips colour and normal but keeps the same offsets, so the same 36-byte
// vertices serve both passes.
const VertexElement kShadowElements[] = {
    {0, 0, DECLTYPE_FLOAT3, DECLMETHOD_DEFAULT, DECLUSAGE_POSITION, 0},
    {0, 12, DECLTYPE_FLOAT2, DECLMETHOD_DEFAULT, DECLUSAGE_TEXCOORD, 0},
    {0, 28, DECLTYPE_UBYTE4N, DECLMETHOD_DEFAULT, DECLUSAGE_TEXCOORD, 1},
    {0, 32, DECLTYPE_UBYTE4, DECLMETHOD_DEFAULT, DECLUSAGE_TEXCOORD, 2},
    DECL_END,
};

// Maps -1..1 onto 0..255: -1 gives 0, 0 gives 127 (127.5 with the fraction dropped) and 1 gives
// 255.
uint8_t PackNormal(float n) { return FloatToByte(n * 127.5f + 127.5f); }

// Every slot value other than kNoBone sets its bit; SetGeometryData has already made those values
// lower than kMaxBones, which bitset::set requires.
std::bitset<CShaderSkin::kMaxBones> UsedBones(const SSkinnedVertex* vertices, uint32_t count) {
  std::bitset<CShaderSkin::kMaxBones> used;
  for (uint32_t i = 0; i < count; ++i) {
    for (uint8_t bone : vertices[i].m_anBones) {
      if (bone != CShaderSkin::kNoBone) used.set(bone);
    }
  }
  return used;
}

// True as soon as any slot of any vertex is kNoBone; an empty geometry gives false.
bool HasBonelessSlots(const SSkinnedVertex* vertices, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    for (uint8_t bone : vertices[i].m_anBones) {
      if (bone == CShaderSkin::kNoBone) return true;
    }
  }
  return false;
}

// Rewrites in place every kNoBone slot to the given slot and leaves real bone slots unchanged.
void SetBonelessSlots(SSkinnedVertex* vertices, uint32_t count, uint8_t slot) {
  for (uint32_t i = 0; i < count; ++i) {
    for (uint8_t& bone : vertices[i].m_anBones) {
      if (bone == CShaderSkin::kNoBone) bone = slot;
    }
  }
}

}  // namespace

CVertexDeclarationSet CShaderSkin::s_Declarations(kFullElements, kShadowElements);

// Without a reader the body stays as constructed, but its textures are still loaded by name.
CShaderSkin::CShaderSkin(const char* name, CParser* reader, float version, bool environment)
    : CShader(name, kVertexFormat, kVertexSize) {
  if (reader) m_Body.Read(*reader, version, environment);
  m_Body.LoadTextures(name);
  s_Declarations.Acquire();
}

CShaderSkin::~CShaderSkin() {
  m_Body.ReleaseTextures();
  s_Declarations.Release();
}

void CShaderSkin::SetGeometryData(SShaderGeometry* geometry, const SModelVertex& vertex) {
  SSkinnedVertex written = {
      {vertex.m_Position.x, vertex.m_Position.y, vertex.m_Position.z},
      vertex.m_fU,
      vertex.m_fV,
      vertex.m_nColor,
      {PackNormal(vertex.m_Normal.x), PackNormal(vertex.m_Normal.y), PackNormal(vertex.m_Normal.z), 0},
      {},
      {}};
  // A vertex counts as bone-less only when all four slots are kNoBone; a vertex with some real
  // slots keeps its own weights, including those of its kNoBone slots.
  const bool boneless = std::all_of(std::begin(vertex.m_anBones), std::end(vertex.m_anBones),
                                    [](uint8_t bone) { return bone == kNoBone; });
  for (int i = 0; i < 4; ++i) {
    // kNoBone (255) is above kMaxBones, so it is excluded explicitly.
    if (vertex.m_anBones[i] >= kMaxBones && vertex.m_anBones[i] != kNoBone) {
      FATAL("Bone slot %u is beyond the %u of a draw", vertex.m_anBones[i], kMaxBones);
    }
    // A bone-less vertex gets weight bytes 255, 0, 0, 0, so it rests wholly on the slot
    // FinishGeometry later gives it; a weight of 0.5 becomes byte 127.
    const float weight = boneless ? (i == 0 ? 1.0f : 0.0f) : vertex.m_afWeights[i];
    written.m_anWeights[i] = FloatToByte(weight * 255.0f);
    // kNoBone is stored unchanged here; FinishGeometry replaces it once every vertex is known.
    written.m_anBones[i] = vertex.m_anBones[i];
  }
  memcpy(NextVertex(geometry), &written, sizeof(written));
}

void CShaderSkin::FinishGeometry(SShaderGeometry* geometry) {
  SSkinnedVertex* vertices = reinterpret_cast<SSkinnedVertex*>(geometry->m_pVertices);
  const uint32_t written = geometry->m_nWritten;
  const std::bitset<kMaxBones> used = UsedBones(vertices, written);
  // count starts at 1, so the palette always has at least one matrix; with slots 0, 3 and 7 used
  // it ends at 8.
  uint32_t count = 1;
  for (uint32_t bone = 0; bone < kMaxBones; ++bone) {
    if (used[bone]) count = bone + 1;
  }
  if (HasBonelessSlots(vertices, written)) {
    uint32_t identity = 0;
    while (identity < kMaxBones && used[identity]) ++identity;
    if (identity == kMaxBones) FATAL("No bone slot is left for the vertices without a bone");
    SetBonelessSlots(vertices, written, static_cast<uint8_t>(identity));
    // DrawGeometry compares each palette slot with this value and loads the identity matrix there
    // instead of a bone matrix.
    geometry->m_nIdentityBone = identity;
    count = std::max(count, identity + 1);
  }
  geometry->m_nBoneCount = count;
  CShader::FinishGeometry(geometry);
}

void CShaderSkin::DrawGeometry(SShaderGeometry* geometry) {
  // Only the first m_nBoneCount entries are filled and uploaded; entry i takes matrix slot i of
  // the bone-matrix table, except at the identity slot.
  Matrix4 palette[kMaxBones];
  for (uint32_t bone = 0; bone < geometry->m_nBoneCount; ++bone) {
    palette[bone] = bone == geometry->m_nIdentityBone ? Matrix4::Identity() : GetMatrixSlot(static_cast<int>(bone));
  }
  // The target constant comes from the effect a derived Render applied, so that Render must have
  // run for this material first.
  CCompiledFx::SetVertexMatrices(m_pActiveBones, palette, geometry->m_nBoneCount);
  Draw(geometry);
}

// The five constants are looked up by name once per pass, so Upload only has to set values.
void CShaderSkin::SLightParameters::Find(const SFxPass& pass) {
  m_apDirections[0] = CCompiledFx::FindVertexConstant(pass, "lightDir1");
  m_apDirections[1] = CCompiledFx::FindVertexConstant(pass, "lightDir2");
  m_apColors[0] = CCompiledFx::FindVertexConstant(pass, "lightColor1");
  m_apColors[1] = CCompiledFx::FindVertexConstant(pass, "lightColor2");
  m_pAmbientAndAlpha = CCompiledFx::FindVertexConstant(pass, "AmbientAndAlpha");
}

void CShaderSkin::SLightParameters::Upload() const {
  // Directions go through the world inverse with w 0, so its translation has no effect, and are
  // renormalised afterwards because the inverse may scale.
  const Matrix4& toModel = GetWorldInverse();
  for (int light = 0; light < 2; ++light) {
    const Vector4 direction = GetLightDirection(light);
    const Vector4 inModel = TransformVector4({direction.x, direction.y, direction.z, 0.0f}, toModel);
    Vector3 normalised = {inModel.x, inModel.y, inModel.z, 0};
    normalised.Normalize();
    CCompiledFx::SetVertexVector(m_apDirections[light], {normalised.x, normalised.y, normalised.z, 0.0f});
    const Vector4 color = GetLightColor(light);
    CCompiledFx::SetVertexVector(m_apColors[light], {color.x, color.y, color.z, color.w});
  }
  // The ambient colour's w goes up unchanged as the fourth component of AmbientAndAlpha.
  const Vector4 ambient = GetAmbientColor();
  CCompiledFx::SetVertexVector(m_pAmbientAndAlpha, {ambient.x, ambient.y, ambient.z, ambient.w});
}
