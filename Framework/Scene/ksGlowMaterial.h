#pragma once

#include <cstdint>
#include <vector>

#include "Framework/Scene/ksSceneMaterial.h"

struct TextureRecord;

namespace Kestrom {

// Draws its node with a soft glow over the whole screen. Each frame, before any node is
// drawn, the node is drawn alone into a small render target, read back, blurred on the
// processor and written into the glow texture; after the node's pass the glow texture is
// laid additively over the virtual screen, overlay-count times. Main thread only; needs the
// engine's texture manager.
class CGlowMaterial : public ISceneMaterial {
 public:
  // A width x height glow, blurred with a box of radius blurRadius pixels.
  CGlowMaterial(const char* name, int32_t width, int32_t height, int32_t blurRadius, int32_t overlayCount,
                uint8_t overlayAlpha);
  // Releases both textures.
  ~CGlowMaterial() override;

  // Draws the node into the render target, then reads, blurs and uploads the glow, and draws
  // on the back buffer again.
  void Prepare(ISceneNode* node) override;
  void BeginPass(int32_t pass, ISceneNode* node) override;
  void EndPass(int32_t pass, ISceneNode* node) override;

 private:
  TextureRecord* m_pRenderTarget;
  TextureRecord* m_pGlowTexture;
  int32_t m_nWidth;
  int32_t m_nHeight;
  std::vector<uint8_t> m_Capture;  // R, G, B, A bytes, the top row first
  std::vector<uint8_t> m_Glow;
  int32_t m_nBlurRadius;
  int32_t m_nOverlayCount;
  uint8_t m_nOverlayAlpha;
};

// The glow's blur of a width x height picture of RGBA bytes, each channel alone: a
// horizontal box of radius r from the capture into the glow, then a vertical one in place
// on the glow, so that each row reads the rows above it already blurred. Pixels outside the
// picture count as none; each sum is multiplied by 1 / (2r + 1).
void BlurGlow(const uint8_t* capture, uint8_t* glow, int32_t width, int32_t height, int32_t radius);

}  // namespace Kestrom
