#pragma once

#include <cstdint>
#include <iterator>

#include "Fulcra/Core/CMemWatch.h"

struct TextureRecord;

namespace Kestrom {

// A texture coordinate: u to the right, v upwards.
struct SSpriteUV {
  float u;
  float v;
};

// What a sprite draws: a texture, borrowed (destroying the sprite data, and with it a
// sprite node, releases no texture), a size, the texture coordinates of its four corners,
// a colour (128 in a byte is full intensity and full opacity) and a rotation angle.
class CSpriteData : public CMemWatch {
 public:
  static const int kCornerCount = 4;

  TextureRecord* GetTexture() const { return m_pTexture; }
  void SetTexture(TextureRecord* texture) { m_pTexture = texture; }
  float GetWidth() const { return m_fWidth; }
  float GetHeight() const { return m_fHeight; }
  void SetSize(float width, float height) {
    m_fWidth = width;
    m_fHeight = height;
  }
  // Corners 0 to 3.
  const SSpriteUV& GetUV(int corner) const { return m_aUV[corner]; }
  void SetUV(int corner, SSpriteUV uv) { m_aUV[corner] = uv; }
  // The whole texture, unturned and unflipped.
  void ResetUVs() {
    for (int corner = 0; corner < kCornerCount; ++corner) m_aUV[corner] = kIdentityUV[corner];
  }
  // R, G, B, A.
  const uint8_t* GetColour() const { return m_aColour; }
  void SetColour(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    m_aColour[0] = red;
    m_aColour[1] = green;
    m_aColour[2] = blue;
    m_aColour[3] = alpha;
  }
  float GetAngle() const { return m_fAngle; }
  void SetAngle(float angle) { m_fAngle = angle; }

 private:
  TextureRecord* m_pTexture = nullptr;
  float m_fWidth = 100.0f;
  float m_fHeight = 100.0f;
  static constexpr SSpriteUV kIdentityUV[] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
  static_assert(std::size(kIdentityUV) == kCornerCount);
  SSpriteUV m_aUV[kCornerCount] = {kIdentityUV[0], kIdentityUV[1], kIdentityUV[2], kIdentityUV[3]};
  uint8_t m_aColour[4] = {128, 128, 128, 128};
  float m_fAngle = 0.0f;
};

}  // namespace Kestrom
