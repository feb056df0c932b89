#pragma once

#include <cstdint>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Render/DeviceVertex.h"
#include "Fulcra/Render/PrimitiveBatch.h"

// What the outline effect asks of its font: the bitmap font's own operations.
class IOutlineFont {
 public:
  virtual ~IOutlineFont() = default;
  virtual void SetPosition(float x, float y) = 0;
  virtual void SetColor4(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) = 0;
  virtual void Printf(const char* format, ...) __attribute__((format(printf, 2, 3))) = 0;
};

// Outlined text: the text of its font drawn four times around a point in the outline colour,
// before the caller prints it over them. Owns the font.
class CFontFX : public CMemWatch {
 public:
  CFontFX(IOutlineFont* font, float x, float y, float outline, const SColorBytes& outlineColor);
  ~CFontFX() override;
  CFontFX(const CFontFX&) = delete;
  CFontFX& operator=(const CFontFX&) = delete;

  // At (x -+ 2d, y -+ d), then the font goes to the effect's own position.
  virtual void Outline(const char* text, float x, float y);
  // Two untextured triangles (p0, p1, p2) and (p0, p2, p3): p0 and p1 red, p2 and p3 blue.
  virtual void GradientQuad(const SPoint2D& p0, const SPoint2D& p1, const SPoint2D& p2, const SPoint2D& p3);

  float m_fX;
  float m_fY;
  float m_fOutline;
  SColorBytes m_OutlineColor;
  IOutlineFont* m_pFont;
};
