/*
 * Restore makes a one-level render-target texture in the back buffer's current format, so it
 * follows the display mode in use at each reset.
 */
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/CResource_Texture.h"

using namespace Platform::Gfx;

void CResource_RenderTargetTexture::Restore() {
  if (!g_pDevice || m_pObject) return;
  Surface* backBuffer = nullptr;
  if (g_pDevice->GetBackBuffer(&backBuffer) != Result::Ok) return;
  SurfaceDesc description = {};
  backBuffer->GetDesc(&description);
  backBuffer->Release();
  if (g_pDevice->CreateTexture(static_cast<uint32_t>(m_nWidth), static_cast<uint32_t>(m_nHeight), 1, USAGE_RENDERTARGET,
                               description.m_eFormat, POOL_DEFAULT, &m_pObject) != Result::Ok) {
    m_pObject = nullptr;
    return;
  }
  m_pObject->GetLevelDesc(0, &description);
  // The stored size becomes the size the device reports for level 0, which GetWidth, GetHeight and
  // later Restores use.
  m_nWidth = static_cast<int>(description.m_nWidth);
  m_nHeight = static_cast<int>(description.m_nHeight);
}

CResource_RenderTargetTexture* CreateRenderTargetResource(int width, int height) {
  return MakeDeviceResource<CResource_RenderTargetTexture>(width, height);
}
