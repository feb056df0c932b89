/*
 * Draws the spinner as one 2D triangle batch of spoke quads. Each quad is rotated about the
 * centre, and its alpha is shifted by the phase. The display aspect comes from the current camera.
 */
#include "Framework/App/ksBusyIndicator.h"

#include <cmath>
#include <numbers>

#include "Fulcra/Render/CTriangle2D.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/World/CViewCamera.h"

namespace Kestrom {

CBusyIndicator::CBusyIndicator(TextureRecord* spoke) : m_pSpoke(spoke) {}

void CBusyIndicator::SetPhase(float value) {
  // fmod keeps the sign of its input, so -0.75 stays -0.75 here and the next line lifts it to
  // 0.25.
  m_fPhase = std::fmod(value, 1.0f);
  if (m_fPhase < 0.0f) m_fPhase += 1.0f;
}

void CBusyIndicator::Render() {
  DepthTestOff();
  DepthWriteOff();
  BlendAlpha();
  CullOff();
  const float aspect = DisplayAspect();
  // With phase 0.4, this gives 0.4 * 8 = 3.2, which truncates to 3.
  const int brightest = static_cast<int>(m_fPhase * kSpokes);
  const float halfWidth = m_Size.x / 2, halfHeight = m_Size.y / 2;
  const SPoint2D corners[4] = {
      {-halfWidth, -halfHeight}, {-halfWidth, halfHeight}, {halfWidth, halfHeight}, {halfWidth, -halfHeight}};
  TriBatch2D_Begin(m_pSpoke);
  for (int i = 0; i < kSpokes; ++i) {
    const float angle = i * 2 * std::numbers::pi_v<float> / kSpokes;
    const float c = std::cos(angle), s = std::sin(angle);
    SPoint2D turned[4];
    for (int k = 0; k < 4; ++k) {
      // Only x is divided by the aspect, so a spoke keeps its shape on a wide display.
      turned[k] = {m_Centre.x + (corners[k].x * c - corners[k].y * s) / aspect,
                   m_Centre.y + corners[k].x * s + corners[k].y * c};
    }
    // Alphas run from 32 to 116 in steps of 12. With brightest 3, spoke 5 gets (5 + 3) % 8 = 0,
    // alpha 32, and spoke 4 gets 7, alpha 116.
    const uint8_t alpha = static_cast<uint8_t>(32 + 12 * ((i + brightest) % kSpokes));
    TriBatch2D_AddQuad(128, 128, 128, alpha, turned[0], turned[1], turned[2], turned[3]);
  }
  TriBatch2D_End();
}

float DisplayAspect() { return HasCurrentCamera() ? GetCurrentCamera()->GetAspect() : CViewCamera::kStandardAspect; }

}  // namespace Kestrom
