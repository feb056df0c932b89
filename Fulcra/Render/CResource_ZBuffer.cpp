/*
 * Restore reads the depth format and multisample settings from g_Display each time, so a surface
 * remade after a reset takes the settings current then; a failure leaves it without a surface.
 */
#include "Fulcra/Render/CResource_ZBuffer.h"

#include "Fulcra/Program/EngineDisplay.h"

using namespace Platform::Gfx;

void CResource_ZBuffer::Restore() {
  if (!g_pDevice || m_pObject) return;
  const PresentParameters& parameters = g_Display.m_PresentParameters;
  if (g_pDevice->CreateDepthStencilSurface(static_cast<uint32_t>(m_nWidth), static_cast<uint32_t>(m_nHeight),
                                           g_Display.m_FullScreen.m_eDepthFormat, parameters.m_nMultiSampleType,
                                           parameters.m_nMultiSampleQuality, true, &m_pObject) != Result::Ok) {
    m_pObject = nullptr;
  }
}

CResource_ZBuffer* CreateDepthSurfaceResource(int width, int height) {
  return MakeDeviceResource<CResource_ZBuffer>(width, height);
}
