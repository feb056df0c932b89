#pragma once

#include <cstdint>

#include "Fulcra/Math/Vector3.h"
#include "Fulcra/Math/Vector4.h"
#include "Fulcra/Render/DeviceVertex.h"
#include "Fulcra/Render/ScreenFrame.h"
#include "Platform/Gfx/Device.h"

struct TextureRecord;
struct SShaderPair;
class CResource_VertexBuffer;

// Primitive kinds of PrepareDraw and DrawUserPrimitives.
enum EPrimitiveKind : uint32_t {
  PRIMITIVE_LINES = 0,
  PRIMITIVE_LINE_STRIP = 1,
  PRIMITIVE_TRIANGLES = 2,
  PRIMITIVE_TRIANGLE_STRIP = 3,
  PRIMITIVE_TRIANGLE_FAN = 4,
  PRIMITIVE_QUADS = 5,  // 4 vertices a quad, drawn through the quad index table
};

// The engine's texture address modes.
enum ETextureAddressMode : uint32_t { ADDRESS_CLAMP = 0, ADDRESS_WRAP = 1, ADDRESS_MIRROR = 2, ADDRESS_MODE_COUNT };

// 65536 indices: quad q is drawn as the triangles (4q, 4q+1, 4q+2) and (4q+2, 4q+3, 4q).
const uint32_t kQuadIndexCount = 65536;
extern uint16_t g_QuadIndices[kQuadIndexCount];

// What the device was last given, and what has to be given again before the next draw.
// The batches, the fonts and the particles change these flags directly.
struct SRenderStateCache {
  bool m_b2DMode;
  bool m_bConstantsDirty;
  TextureRecord* m_pTexture;
  bool m_bTextureDirty;
  uint32_t m_nAddressU;
  uint32_t m_nAddressV;
  bool m_bAddressDirty;
  bool m_bFilterDirty;  // sampler 0 gets linear filtering
  const SShaderPair* m_pCurrentPair;
  uint32_t m_nUploadedTransformVersion;  // of the world-view-projection last uploaded in 3D mode
  uint32_t m_nColorWriteMask;
  bool m_bCullClockwise;  // CullOn culls clockwise triangles when set, counter-clockwise ones when clear
  bool m_bCullingEnabled;
  bool m_b2DStateChanged;  // set while a full-screen quad or a 2D batch draws
  uint32_t m_nFrameCounter;
  bool m_bInFrame;
  int32_t m_nRenderingDisabled;  // frames are skipped while above 0
};
extern SRenderStateCache g_RenderStates;

// Sets the 2D matrix and the flags, creates both shader pairs and the vertex declaration, and
// fills the quad index table.
void EngineDefaultStates();
void ReleaseDefaultStates();

void SetTexture(TextureRecord* texture);
void SetTextureAddress(uint32_t u, uint32_t v);
void Set2DMode(bool enabled);
// Every flag dirty and no current pair: the next draw gives the device everything again.
void MarkAllStatesDirty();

// Applies what changed, then turns a vertex count into the primitive count of the kind
// (quads keep the vertex count) and gives the device's primitive type.
Platform::Gfx::PrimitiveType PrepareDraw(uint32_t kind, uint32_t& count);
void DrawVertexBuffer(CResource_VertexBuffer* buffer, uint32_t vertexCount);
void DrawUserPrimitives(const SDeviceVertex* vertices, uint32_t kind, uint32_t vertexCount);

bool RenderBegin();
void RenderEnd();
void ClearScreen();
// One textured quad over the rectangle, opaque.
void DrawScreenTexture(TextureRecord* texture, const SScreenRect& place, float leftU, float topV, float rightU,
                       float bottomV);
// The same over the whole virtual 2D screen.
void DrawFullScreenTexture(TextureRecord* texture, float leftU, float topV, float rightU, float bottomV);
// Scales the alpha of everything the default shader pairs draw (1 normally): a transparent
// scene material fades its node with it. Model materials draw with their own shaders and
// are not affected.
void SetTransparencyFactor(float factor);
float GetTransparencyFactor();
// The point through the view-projection onto the virtual 2D screen (2048 at the centre);
// false, and out untouched, for a point at or behind the eye (w at most 0.0001).
bool ProjectToScreen(const Vector3& point, Vector4* out);
// The screen frame's width over its height: the shape of the virtual 2D screen.
float GetAspectRatio();

// One render state each.
void AlphaTestOff();
void AlphaTestOn();
void SetAlphaTest(uint32_t compareFunction, uint32_t reference);
void BlendAdditive();
void BlendAlpha();
void BlendOff();
void BlendOn();
void CullOff();
void CullOn();
void AlphaWriteOn();
void ColorWriteOff();
void ColorWriteOn();
void DepthWriteOff();
void DepthWriteOn();
void SetDepthFunc(uint32_t compareFunction);
void DepthTestOff();
void DepthTestOn();
void ResetDepthAndBlendStates();
