/*
 * Caches the device state of the default shader path in g_RenderStates and gives the device only
 * what changed. Setters store values and raise dirty flags; PrepareDraw, which every draw here
 * calls first, picks the textured or untextured shader pair, makes it current when it differs,
 * uploads the transform, and for textured draws applies texture, address modes and filtering.
 * EngineDefaultStates has to run before any draw, since it creates both pairs and the vertex
 * declaration and fills the quad index table. RenderBegin and RenderEnd bracket a frame and, on
 * the main thread only, the collision manager's frame.
 */
#include "Fulcra/Render/RenderStates.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "Fulcra/Program/CFrameTimer.h"
#include "Fulcra/Program/Engine.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/CResource_IndexBuffer.h"
#include "Fulcra/Render/CResource_VertexBuffer.h"
#include "Fulcra/Render/CResource_VertexDeclaration.h"
#include "Fulcra/Render/DefaultShaders.h"
#include "Fulcra/Render/RenderMatrices.h"
#include "Fulcra/Render/ScreenFrame.h"
#include "Fulcra/Render/TextureRecord.h"
#include "Fulcra/World/CCollisionManager.h"

using namespace Platform::Gfx;

uint16_t g_QuadIndices[kQuadIndexCount];

namespace {

// 2D mode on, everything dirty, no texture, every colour channel written, clockwise culling.
constexpr SRenderStateCache DefaultCache() {
  // Fields in declaration order; the four after the culling direction are value-initialised:
  // culling off, no 2D change, frame counter 0, not in a frame, rendering enabled.
  return SRenderStateCache{true, true, nullptr, true, ADDRESS_CLAMP, ADDRESS_CLAMP, true, true, nullptr, 0, 0x0F, true};
}

// Created by EngineDefaultStates and deleted by ReleaseDefaultStates.
SShaderPair* g_pTexturedPair = nullptr;
SShaderPair* g_pUntexturedPair = nullptr;
CResource_VertexDeclaration* g_pVertexDeclaration = nullptr;

// Position, colour and one texture coordinate pair, all from stream 0, with offsets taken from
// SDeviceVertex so the layout follows the struct.
const VertexElement kVertexElements[] = {
    {0, offsetof(SDeviceVertex, x), DECLTYPE_FLOAT3, DECLMETHOD_DEFAULT, DECLUSAGE_POSITION, 0},
    {0, offsetof(SDeviceVertex, nColor), DECLTYPE_COLOR, DECLMETHOD_DEFAULT, DECLUSAGE_COLOR, 0},
    {0, offsetof(SDeviceVertex, u), DECLTYPE_FLOAT2, DECLMETHOD_DEFAULT, DECLUSAGE_TEXCOORD, 0},
    DECL_END,
};

// By ETextureAddressMode.
const uint32_t kAddressModes[] = {TADDRESS_CLAMP, TADDRESS_WRAP, TADDRESS_MIRROR};
// The table is indexed by m_nAddressU and m_nAddressV, so those must stay below
// ADDRESS_MODE_COUNT.
static_assert(std::size(kAddressModes) == ADDRESS_MODE_COUNT);

// The default pixel shaders' colour scale: every draw takes its stored colour as it stands but
// the full-screen quad, whose alpha of 128 has to draw opaque; the transparency factor scales
// the alpha of both.
const float kPlainAlphaScale = 1;
// The quad's alpha of 0x80 is 128/255; times 2 it is about 1.0, full opacity.
const float kFullScreenAlphaScale = 2;
float g_fTransparencyFactor = 1;

void SetColorScale(float alphaScale) {
  // Only alpha is scaled; with a transparency factor of 0.5 a plain draw gets 0.5 and the
  // full-screen quad 1.
  const float scale[4] = {1, 1, 1, alphaScale * g_fTransparencyFactor};
  g_pDevice->SetPixelShaderConstantF(kColorScaleRegister, scale, 1);
}

// A newly bound pair needs the transform in its own register and the texture bound again, hence
// both flags; it also resets the colour scale, which is how a new transparency factor reaches the
// shader.
void MakePairCurrent(const SShaderPair* pair) {
  g_RenderStates.m_pCurrentPair = pair;
  g_RenderStates.m_bConstantsDirty = true;
  g_RenderStates.m_bTextureDirty = true;
  g_pDevice->SetVertexShader(pair->m_pVertexShader->GetObject());
  g_pDevice->SetPixelShader(pair->m_pPixelShader->GetObject());
  g_pDevice->SetVertexDeclaration(g_pVertexDeclaration->GetObject());
  SetColorScale(kPlainAlphaScale);
}

// In 3D mode a changed world, view or projection matrix needs a new upload too.
void UploadTransform(const SShaderPair* pair) {
  // Stays 0 in 2D mode, where the 2D matrix carries no version.
  uint32_t version = 0;
  const Matrix4& transform = g_RenderStates.m_b2DMode ? Get2DMatrix() : GetWorldViewProjection(&version);
  // In 2D mode only the dirty flag causes an upload; in 3D mode a new world-view-projection
  // version does too.
  if (!g_RenderStates.m_bConstantsDirty &&
      (g_RenderStates.m_b2DMode || version == g_RenderStates.m_nUploadedTransformVersion))
    return;
  // Four registers of four floats hold the whole matrix.
  g_pDevice->SetVertexShaderConstantF(pair->m_nTransformRegister, transform.m, 4);
  g_RenderStates.m_nUploadedTransformVersion = version;
  g_RenderStates.m_bConstantsDirty = false;
}

// Sampler 0, for the textured pair.
void ApplySampler() {
  SRenderStateCache& cache = g_RenderStates;
  if (cache.m_bTextureDirty) {
    g_pDevice->SetTexture(0, ResolveTexture(cache.m_pTexture)->GetTexture());
    cache.m_bTextureDirty = false;
  }
  if (cache.m_bAddressDirty) {
    g_pDevice->SetSamplerState(0, SAMP_ADDRESSU, kAddressModes[cache.m_nAddressU]);
    g_pDevice->SetSamplerState(0, SAMP_ADDRESSV, kAddressModes[cache.m_nAddressV]);
    cache.m_bAddressDirty = false;
  }
  if (cache.m_bFilterDirty) {
    // Magnification, minification and mip filtering all linear.
    for (SamplerStateType filter : {SAMP_MAGFILTER, SAMP_MINFILTER, SAMP_MIPFILTER})
      g_pDevice->SetSamplerState(0, filter, TEXF_LINEAR);
    cache.m_bFilterDirty = false;
  }
}

void SetState(RenderStateType state, uint32_t value) { g_pDevice->SetRenderState(state, value); }

void SetColorWriteMask(uint32_t mask) {
  // The mask is cached so the alpha and colour write helpers can change their own bits and keep
  // the others.
  g_RenderStates.m_nColorWriteMask = mask;
  SetState(RS_COLORWRITEENABLE, mask);
}

}  // namespace

SRenderStateCache g_RenderStates = DefaultCache();

void EngineDefaultStates() {
  // Rendering-disabled count and frame counter start from zero again as well.
  g_RenderStates = DefaultCache();
  g_fTransparencyFactor = 1;
  g_pTexturedPair = CreateDefaultShaderPair(true);
  g_pUntexturedPair = CreateDefaultShaderPair(false);
  g_pVertexDeclaration = CreateVertexDeclarationResource(kVertexElements);
  FillQuadIndices(g_QuadIndices, kQuadIndexCount);
}

void ReleaseDefaultStates() {
  DeleteDeviceResource(g_pVertexDeclaration);
  DeleteDefaultShaderPair(g_pTexturedPair);
  DeleteDefaultShaderPair(g_pUntexturedPair);
  g_pVertexDeclaration = nullptr;
  g_pTexturedPair = g_pUntexturedPair = nullptr;
  // Cleared so the next draw cannot match a pointer to a deleted pair and makes a new one current.
  g_RenderStates.m_pCurrentPair = nullptr;
}

void SetTexture(TextureRecord* texture) {
  // No early-out: the same texture is still bound again on the next textured draw.
  g_RenderStates.m_pTexture = texture;
  g_RenderStates.m_bTextureDirty = true;
}

void SetTextureAddress(uint32_t u, uint32_t v) {
  if (u == g_RenderStates.m_nAddressU && v == g_RenderStates.m_nAddressV) return;
  g_RenderStates.m_nAddressU = u;
  g_RenderStates.m_nAddressV = v;
  g_RenderStates.m_bAddressDirty = true;
}

void Set2DMode(bool enabled) {
  // Switching mode changes which matrix is uploaded, so the transform has to go again.
  if (g_RenderStates.m_b2DMode != enabled) g_RenderStates.m_bConstantsDirty = true;
  g_RenderStates.m_b2DMode = enabled;
}

void MarkAllStatesDirty() {
  SRenderStateCache& cache = g_RenderStates;
  cache.m_bConstantsDirty = cache.m_bTextureDirty = cache.m_bAddressDirty = cache.m_bFilterDirty = true;
  cache.m_b2DStateChanged = true;
  cache.m_pCurrentPair = nullptr;
}

PrimitiveType PrepareDraw(uint32_t kind, uint32_t& count) {
  const bool textured = g_RenderStates.m_pTexture != nullptr;
  // An untextured draw skips ApplySampler, leaving the sampler flags dirty until the next textured
  // draw.
  const SShaderPair* pair = textured ? g_pTexturedPair : g_pUntexturedPair;
  if (pair != g_RenderStates.m_pCurrentPair) MakePairCurrent(pair);
  UploadTransform(pair);
  if (textured) ApplySampler();
  switch (kind) {
    case PRIMITIVE_LINES:
      count /= 2;
      return PT_LINELIST;
    case PRIMITIVE_LINE_STRIP:
      count -= 1;
      return PT_LINESTRIP;
    case PRIMITIVE_TRIANGLES:
      count /= 3;
      return PT_TRIANGLELIST;
    case PRIMITIVE_TRIANGLE_STRIP:
      count -= 2;
      return PT_TRIANGLESTRIP;
    case PRIMITIVE_TRIANGLE_FAN:
      count -= 2;
      return PT_TRIANGLEFAN;
    default:
      return PT_TRIANGLELIST;
  }
}

void DrawVertexBuffer(CResource_VertexBuffer* buffer, uint32_t vertexCount) {
  uint32_t triangles = vertexCount;
  PrepareDraw(PRIMITIVE_TRIANGLES, triangles);
  // Set on every call, whether or not the pair changed.
  g_pDevice->SetVertexDeclaration(g_pVertexDeclaration->GetObject());
  g_pDevice->SetStreamSource(0, buffer->GetObject(), 0, sizeof(SDeviceVertex));
  g_pDevice->DrawPrimitive(PT_TRIANGLELIST, 0, triangles);
}

void DrawUserPrimitives(const SDeviceVertex* vertices, uint32_t kind, uint32_t vertexCount) {
  uint32_t count = vertexCount;
  const PrimitiveType type = PrepareDraw(kind, count);
  // All kinds but quads go to the device in one call.
  if (kind != PRIMITIVE_QUADS) {
    g_pDevice->DrawPrimitiveUP(type, count, vertices, sizeof(SDeviceVertex));
    return;
  }
  // The index table covers 10922 quads; longer runs are drawn in pieces of that many.
  const uint32_t kQuadsPerDraw = kQuadIndexCount / 6;
  // 65536 / 6 = 10922 quads a piece; 12500 quads draw as 10922 and 1578. Each piece indexes from 0
  // with the vertex pointer moved on by first * 4, so the one table serves every piece and 10922 *
  // 4 vertices fit 16-bit indices.
  for (uint32_t first = 0; first < vertexCount / 4; first += kQuadsPerDraw) {
    const uint32_t quads = std::min(kQuadsPerDraw, vertexCount / 4 - first);
    g_pDevice->DrawIndexedPrimitiveUP(PT_TRIANGLELIST, 0, quads * 4, quads * 2, g_QuadIndices, FMT_INDEX16,
                                      vertices + first * 4, sizeof(SDeviceVertex));
  }
}

bool RenderBegin() {
  // While disabled no frame is begun and the counter does not move.
  if (g_RenderStates.m_nRenderingDisabled > 0) return false;
  g_RenderStates.m_bInFrame = EngineBeginFrame();
  if (g_RenderStates.m_bInFrame) {
    // Counted only for frames the engine actually began.
    ++g_RenderStates.m_nFrameCounter;
    g_pFrameTimer->Update();
    // Each begun frame starts with alpha testing off and alpha writes on.
    AlphaTestOff();
    AlphaWriteOn();
    // The loading thread begins and ends frames too; collision frames are the main thread's.
    CCollisionManager* collision = CCollisionManager::Get();
    if (collision && IsMainThread()) collision->BeginFrame();
  }
  return g_RenderStates.m_bInFrame;
}

void RenderEnd() {
  EnginePresentFrame();
  // Cleared whether or not RenderBegin began the frame.
  g_RenderStates.m_bInFrame = false;
  if (IsMainThread()) CollisionEndOfFrame();
}

// Colour 0, depth 1, stencil 0.
void ClearScreen() { g_pDevice->Clear(CLEAR_TARGET | CLEAR_ZBUFFER | CLEAR_STENCIL, 0, 1.0f, 0); }

void DrawFullScreenTexture(TextureRecord* texture, float leftU, float topV, float rightU, float bottomV) {
  DrawScreenTexture(texture, kWholeVirtualScreen, leftU, topV, rightU, bottomV);
}

void DrawScreenTexture(TextureRecord* texture, const SScreenRect& place, float leftU, float topV, float rightU,
                       float bottomV) {
  const uint32_t kWhiteHalfAlpha = 0x80FFFFFF;
  // Corners in the order top left, top right, bottom right, bottom left, which the quad index
  // table draws as (0, 1, 2) and (2, 3, 0).
  const SDeviceVertex quad[4] = {
      {place.m_fLeft, place.m_fTop, 0, kWhiteHalfAlpha, leftU, topV},
      {place.m_fRight, place.m_fTop, 0, kWhiteHalfAlpha, rightU, topV},
      {place.m_fRight, place.m_fBottom, 0, kWhiteHalfAlpha, rightU, bottomV},
      {place.m_fLeft, place.m_fBottom, 0, kWhiteHalfAlpha, leftU, bottomV},
  };
  SRenderStateCache& cache = g_RenderStates;
  // Everything is made fresh: no current pair so MakePairCurrent runs, sampler state and constants
  // dirty, and 2D mode set directly, which stays on after the draw.
  cache.m_b2DStateChanged = true;
  cache.m_bAddressDirty = cache.m_bFilterDirty = true;
  cache.m_pCurrentPair = nullptr;
  SetTexture(texture);
  cache.m_b2DMode = true;
  cache.m_bConstantsDirty = true;
  uint32_t count = 4;
  // Called for its state work only; with quads the count stays 4.
  PrepareDraw(PRIMITIVE_QUADS, count);
  // Set after PrepareDraw, because MakePairCurrent there resets the scale to plain.
  SetColorScale(kFullScreenAlphaScale);
  g_pDevice->DrawIndexedPrimitiveUP(PT_TRIANGLELIST, 0, 4, 2, g_QuadIndices, FMT_INDEX16, quad, sizeof(SDeviceVertex));
  // Put back so later draws with the same pair, which skip MakePairCurrent, draw with the plain
  // scale.
  SetColorScale(kPlainAlphaScale);
  cache.m_b2DStateChanged = false;
}

void SetTransparencyFactor(float factor) {
  if (factor == g_fTransparencyFactor) return;
  g_fTransparencyFactor = factor;
  // The next draw makes its pair current again, which hands the pixel shader the new scale.
  g_RenderStates.m_pCurrentPair = nullptr;
}

float GetTransparencyFactor() { return g_fTransparencyFactor; }

bool ProjectToScreen(const Vector3& point, Vector4* out) {
  const Vector4 clip = TransformVector4(Vector4{point.x, point.y, point.z, 1}, GetViewProjection());
  // Out is left untouched when returning false.
  if (clip.w <= 0.0001f) return false;
  const float inverse = 1.0f / clip.w;
  // The virtual screen is the frame's, also while the projection reaches beyond it.
  const float x = clip.x * inverse / GetFrameScaleX(), y = clip.y * inverse / GetFrameScaleY();
  *out = Vector4{2048 + 256 * x, 2048 - 256 * y, clip.z * inverse, inverse};
  return true;
}

float GetAspectRatio() { return GetScreenFrameAspect(); }

void AlphaTestOff() { SetState(RS_ALPHATESTENABLE, 0); }
void AlphaTestOn() { SetState(RS_ALPHATESTENABLE, 1); }

void SetAlphaTest(uint32_t compareFunction, uint32_t reference) {
  SetState(RS_ALPHAFUNC, compareFunction);
  SetState(RS_ALPHAREF, reference);
}

void BlendAdditive() {
  SetState(RS_SRCBLEND, BLEND_SRCALPHA);
  SetState(RS_DESTBLEND, BLEND_ONE);
}

void BlendAlpha() {
  SetState(RS_SRCBLEND, BLEND_SRCALPHA);
  SetState(RS_DESTBLEND, BLEND_INVSRCALPHA);
}

void BlendOff() { SetState(RS_ALPHABLENDENABLE, 0); }
void BlendOn() { SetState(RS_ALPHABLENDENABLE, 1); }

void CullOff() {
  SetState(RS_CULLMODE, CULL_NONE);
  g_RenderStates.m_bCullingEnabled = false;
}

void CullOn() {
  // The direction is read now; a later change to m_bCullClockwise only takes effect at the next
  // CullOn.
  SetState(RS_CULLMODE, g_RenderStates.m_bCullClockwise ? CULL_CW : CULL_CCW);
  g_RenderStates.m_bCullingEnabled = true;
}

void AlphaWriteOn() { SetColorWriteMask(g_RenderStates.m_nColorWriteMask | COLORWRITEENABLE_ALPHA); }

const uint32_t kColorWriteRGB = COLORWRITEENABLE_RED | COLORWRITEENABLE_GREEN | COLORWRITEENABLE_BLUE;
// Clears only the red, green and blue bits; alpha writes stay as they were.
void ColorWriteOff() { SetColorWriteMask(g_RenderStates.m_nColorWriteMask & ~kColorWriteRGB); }
void ColorWriteOn() { SetColorWriteMask(g_RenderStates.m_nColorWriteMask | kColorWriteRGB); }

void DepthWriteOff() { SetState(RS_ZWRITEENABLE, 0); }
void DepthWriteOn() { SetState(RS_ZWRITEENABLE, 1); }
void SetDepthFunc(uint32_t compareFunction) { SetState(RS_ZFUNC, compareFunction); }
void DepthTestOff() { SetState(RS_ZENABLE, 0); }
void DepthTestOn() { SetState(RS_ZENABLE, 1); }

// Blending off, depth writes and testing on, with less-or-equal comparison.
void ResetDepthAndBlendStates() {
  BlendOff();
  DepthWriteOn();
  DepthTestOn();
  SetDepthFunc(CMP_LESSEQUAL);
}
