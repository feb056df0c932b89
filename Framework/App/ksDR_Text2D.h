#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "Framework/App/ksDebugRenderer.h"
#include "Fulcra/Core/CStr.h"
#include "Fulcra/Render/DeviceVertex.h"

class CFont;

namespace Kestrom::Debug {

// Texts in the virtual 2D screen (1792..2304 on both axes, y down), drawn over everything
// with a shadow. A text given no position goes on the next row from the top left corner.
class CDR_Text2D : public IDebugRenderer {
 public:
  static constexpr float kLeft = 1792.0f;
  static constexpr float kTop = 1792.0f;
  static constexpr float kLineStep = 20.0f;
  static constexpr float kTextSize = 16.0f;

  // The font stays the caller's; without one nothing is drawn.
  explicit CDR_Text2D(CFont* font) : m_pFont(font) {}

  // False, and nothing kept, when the frame's requests are full. size: the text's height.
  bool AddText(int32_t ownerId, const char* text, float x, float y, float size = kTextSize,
               SColorBytes colour = {128, 128, 128, 128});
  // On the next row, which moves one line step down.
  bool AddText(int32_t ownerId, const char* text, SColorBytes colour = {128, 128, 128, 128});

  // Depth testing is off for the texts and on again afterwards.
  void Render(int32_t ownerId) override;
  void NewFrame() override;
  void Remove(int32_t ownerId) override;

  int32_t GetCount() const { return m_nCount; }
  float GetCursorX() const { return m_fCursorX; }
  float GetCursorY() const { return m_fCursorY; }

 private:
  struct SRequest {
    int32_t m_nOwnerId;
    CStr m_szText;
    float m_fX;
    float m_fY;
    float m_fSize;
    SColorBytes m_Colour;
  };

  CFont* m_pFont;
  // The requests made this frame.
  std::span<SRequest> Requests() { return {m_aRequests.data(), static_cast<size_t>(m_nCount)}; }

  std::array<SRequest, kCapacity> m_aRequests;
  int32_t m_nCount = 0;
  float m_fCursorX = kLeft;
  float m_fCursorY = kTop;
  float m_fLineStep = kLineStep;
  int32_t m_nShadowX = 1;
  int32_t m_nShadowY = 1;
};

}  // namespace Kestrom::Debug
