#pragma once

#include <cstdint>

#include "Fulcra/Core/CGrowArray.h"
#include "Fulcra/Render/DeviceVertex.h"

struct TextureRecord;

struct SPoint2D {
  float x;
  float y;
};

// How a sprite samples its texture: byte 4 set wraps in u, byte 5 in v (else clamp).
struct SSpriteSampling {
  uint8_t m_reserved[4];
  uint8_t m_bWrapU;
  uint8_t m_bWrapV;
};
extern const SSpriteSampling g_DefaultSpriteSampling;  // clamp in both

// The batches' shared state: their vertex arrays (grow step 4), the open flag every begin
// sets and every end clears, and the texture address modes of 2D drawing (clamp, clamp
// until changed), which the batch ends apply.
const uint32_t kBatchGrowStep = 4;
extern CGrowArray<SDeviceVertex> g_SpritePoints;
extern CGrowArray<SDeviceVertex> g_Triangles2D;
extern CGrowArray<SDeviceVertex> g_Triangles3D;
extern CGrowArray<SDeviceVertex> g_Lines;
extern bool g_bBatchOpen;
extern uint32_t g_nSpriteAddressU;
extern uint32_t g_nSpriteAddressV;

void ResetSpriteAddressModes();
// Gives the batches' memory back (when the renderer stops).
void ReleasePrimitiveBatches();

// The viewport in 1/512ths of the screen frame's width and height, from its top left.
void SetViewport512(int32_t left, int32_t right, int32_t top, int32_t bottom);

// Draws a batch of whole triangles with the texture (or none) in 2D or 3D mode, then
// closes the batch.
void DrawTriangleBatch(TextureRecord* texture, const CGrowArray<SDeviceVertex>& vertices, bool mode2D);
