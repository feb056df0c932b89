/*
 * Helpers for nodes that draw themselves: building vertices, splitting a quad into triangles,
 * looking up the camera aspect, setting up a font from a layout text object, and setting overlay
 * states. WrapWidth converts a layout's wrap width from world units to virtual-screen units.
 */
#include "Framework/Scene/ksSceneRoutines.h"

#include "Framework/Resources/ResourceTypes/ksLayout2D.h"
#include "Fulcra/Math/Matrix4.h"
#include "Fulcra/Render/CFont.h"
#include "Fulcra/Render/RenderMatrices.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/World/CViewCamera.h"

namespace Kestrom {

namespace {

const float kVirtualScreenSize = 512;
const float kWrapLimit = 65535;
const float kNoWrap = 65536;

float WrapWidth(const SLayoutObject& text) {
  // Unjustified text never wraps.
  if (!text.m_bJustify) return kNoWrap;
  // With a wrap width of 1.5 and a 4:3 aspect, 1.5 / (2 * 1.333) * 512 = 288 units. A result of
  // 65535 or more falls back to no wrapping.
  const float width = text.m_fWrapWidth / (2 * GetCameraAspect()) * kVirtualScreenSize;
  return width < kWrapLimit ? width : kNoWrap;
}

}  // namespace

SDeviceVertex MakeVertex2D(float x, float y, const uint8_t* colour, float u, float v) {
  return MakeVertex3D(x, y, 0, colour, u, v);
}

SDeviceVertex MakeVertex3D(float x, float y, float z, const uint8_t* colour, float u, float v) {
  return SDeviceVertex{x, y, z, PackDoubledColor(colour[0], colour[1], colour[2], colour[3]), u, v};
}

void AddSpriteQuad(const SDeviceVertex (&corners)[4], CGrowArray<SDeviceVertex>& batch, SDeviceVertex (&drawn)[6]) {
  // Triangles 0,1,2 and 0,2,3 share the 0-2 diagonal, which gives six vertices.
  const int kTriangles[6] = {0, 1, 2, 0, 2, 3};
  for (int i = 0; i < 6; ++i) {
    drawn[i] = corners[kTriangles[i]];
    batch.Add(drawn[i]);
  }
}

float GetCameraAspect() { return HasCurrentCamera() ? GetCurrentCamera()->GetAspect() : CViewCamera::kStandardAspect; }

void ApplyTextStyleToFont(CFont& font, const SLayoutObject& text) {
  font.SetWrapWidth(WrapWidth(text));
  // The scale makes a line's height equal to the font size: size 24 on a font with a line height
  // of 32 gives 0.75.
  font.SetScale(text.m_fFontSize / font.GetLineHeight());
  font.SetAlignment(text.m_nHorizAlign, text.m_nVertAlign);
  font.SetColor4(text.GetRed(), text.GetGreen(), text.GetBlue(), text.GetAlpha());
}

void SetOverlayRenderStates() {
  SetWorldMatrix(Matrix4::Identity());
  DepthTestOff();
  DepthWriteOff();
  BlendOn();
  BlendAlpha();
  CullOff();
}

}  // namespace Kestrom
