/*
 * Prepare must run before the node's pass each frame: it fills m_Capture from the render target
 * and m_Glow from the blur, then uploads m_Glow, which EndPass draws. The two buffers and both
 * textures are made once in the constructor and reused every frame.
 */
#include "Framework/Scene/ksGlowMaterial.h"

#include <algorithm>
#include <utility>

#include "Framework/Scene/ksSceneNode.h"
#include "Fulcra/Core/CStr.h"
#include "Fulcra/Math/Matrix4.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Fulcra/Render/CTriangle2D.h"
#include "Fulcra/Render/RenderMatrices.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/Render/TextureRecord.h"

namespace Kestrom {

namespace {

const int kChannels = 4;

// One box pass along a line of count pixels, step bytes apart: reads the line through
// source and writes it through destination. On the same line, each pixel reads those
// before it already blurred.
void BoxLine(const uint8_t* source, uint8_t* destination, int32_t count, int32_t step, int32_t radius, float scale) {
  for (int32_t i = 0; i < count; ++i) {
    const int32_t first = std::max(0, i - radius), last = std::min(count - 1, i + radius);
    for (int channel = 0; channel < kChannels; ++channel) {
      int32_t sum = 0;
      for (int32_t j = first; j <= last; ++j) sum += source[j * step + channel];
      // The sum covers at most 2r + 1 bytes, each up to 255, multiplied by 1 / (2r + 1), so the
      // truncated result fits in a byte.
      destination[i * step + channel] = static_cast<uint8_t>(static_cast<float>(sum) * scale);
    }
  }
}

}  // namespace

// Both buffers hold width * height * 4 bytes, so 64 x 64 gives 16384.
CGlowMaterial::CGlowMaterial(const char* name, int32_t width, int32_t height, int32_t blurRadius, int32_t overlayCount,
                             uint8_t overlayAlpha)
    : ISceneMaterial(name),
      m_nWidth(width),
      m_nHeight(height),
      m_Capture(size_t(width) * size_t(height) * kChannels),
      m_Glow(m_Capture.size()),
      m_nBlurRadius(blurRadius),
      m_nOverlayCount(overlayCount),
      m_nOverlayAlpha(overlayAlpha) {
  // Texture names of their own, so that two glows never share a texture.
  m_pRenderTarget = g_pTextureManager->CreateRenderTarget(
      CStr::Format("GlowTarget$%p", static_cast<void*>(this)).GetText(), width, height);
  m_pGlowTexture = g_pTextureManager->CreateFromPixels(CStr::Format("Glow$%p", static_cast<void*>(this)).GetText(),
                                                       width, height, m_Glow.data(), false);
}

CGlowMaterial::~CGlowMaterial() {
  g_pTextureManager->Release(m_pGlowTexture);
  g_pTextureManager->Release(m_pRenderTarget);
}

void CGlowMaterial::Prepare(ISceneNode* node) {
  SSavedRenderTarget saved = RedirectRenderTarget(m_pRenderTarget);
  ClearScreen();
  ApplyNodeStates(node);
  BeginPass(0, node);
  node->Render();
  const bool read = ReadRenderTargetPixels(m_pRenderTarget, reinterpret_cast<uint32_t*>(m_Capture.data()));
  // The target is restored before the early return, so a failed read still leaves drawing on the
  // previous target and the glow texture keeps its last contents.
  RestoreRenderTarget(saved);
  if (!read) return;
  // A8R8G8B8 values are B, G, R, A in memory.
  for (size_t pixel = 0; pixel < m_Capture.size(); pixel += kChannels)
    std::swap(m_Capture[pixel], m_Capture[pixel + 2]);
  BlurGlow(m_Capture.data(), m_Glow.data(), m_nWidth, m_nHeight, m_nBlurRadius);
  g_pTextureManager->UpdateFromRGBA(m_pGlowTexture, m_Glow.data());
}

void CGlowMaterial::BeginPass(int32_t, ISceneNode*) {
  BlendOn();
  BlendAlpha();
}

void CGlowMaterial::EndPass(int32_t, ISceneNode*) {
  // Zero or negative overlay counts leave the pass without any glow.
  if (m_nOverlayCount <= 0) return;
  static const Matrix4 kIdentity = Matrix4::Identity();
  SetWorldMatrix(kIdentity);
  BlendOn();
  BlendAdditive();
  DepthTestOff();
  DepthWriteOff();
  // The glow's top row at the top of the screen.
  TriBatch2D_Begin(m_pGlowTexture);
  // Each overlay adds the glow once more, so three overlays add it three times.
  for (int32_t overlay = 0; overlay < m_nOverlayCount; ++overlay) {
    TriBatch2D_AddQuad(128, 128, 128, m_nOverlayAlpha, {1792, 1792}, {1792, 2304}, {2304, 2304}, {2304, 1792});
  }
  TriBatch2D_End();
  // Depth is turned back on, but blending stays additive.
  DepthTestOn();
  DepthWriteOn();
}

void BlurGlow(const uint8_t* capture, uint8_t* glow, int32_t width, int32_t height, int32_t radius) {
  const float scale = 1.0f / static_cast<float>(2 * radius + 1);
  const int32_t rowBytes = width * kChannels;
  for (int32_t y = 0; y < height; ++y)
    BoxLine(capture + y * rowBytes, glow + y * rowBytes, width, kChannels, radius, scale);
  // A step of rowBytes walks down a column; source and destination are the same, so the pass runs
  // in place.
  for (int32_t x = 0; x < width; ++x)
    BoxLine(glow + x * kChannels, glow + x * kChannels, height, rowBytes, radius, scale);
}

}  // namespace Kestrom
