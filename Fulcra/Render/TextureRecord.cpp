/*
 * Serves texture records over their device textures. Every copy, render-target switch and pixel
 * read first resolves the record through its redirect, so a redirected record acts on the other
 * record's texture. Redirects stay one hop deep, because setting one clears the target's own.
 * RedirectRenderTarget and RestoreRenderTarget go in pairs: the saved surface reference is held
 * between them and dropped by the restore.
 */
#include "Fulcra/Render/TextureRecord.h"

#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/CResource_Texture.h"

using namespace Platform::Gfx;

Texture* TextureRecord::GetTexture() const { return m_pResource->GetObject(); }
int32_t TextureRecord::GetWidth() const { return m_pResource->GetWidth(); }
int32_t TextureRecord::GetHeight() const { return m_pResource->GetHeight(); }

// Only one hop is followed; a redirect's own redirect is not looked at.
TextureRecord* ResolveTexture(TextureRecord* record) { return record->m_pRedirect ? record->m_pRedirect : record; }

void SetTextureRedirect(TextureRecord* record, TextureRecord* target) {
  // Clearing the target's redirect keeps every chain to a single hop. When target equals record,
  // this clears record itself first.
  if (target) target->m_pRedirect = nullptr;
  // Redirecting a record to itself leaves it with no redirect.
  record->m_pRedirect = target == record ? nullptr : target;
}

void ReleaseTextureResource(TextureRecord* record) {
  DeleteDeviceResource(record->m_pResource);
  record->m_pResource = nullptr;
}

namespace {

// Each fraction is multiplied by the surface size and truncated toward zero. For example, left
// 0.25 on width 640 gives 160, and right 1.0 gives 640.
Rect Scaled(const SFractionRect& fractions, const SurfaceDesc& surface) {
  return Rect{static_cast<int32_t>(fractions.m_fLeft * surface.m_nWidth),
              static_cast<int32_t>(fractions.m_fTop * surface.m_nHeight),
              static_cast<int32_t>(fractions.m_fRight * surface.m_nWidth),
              static_cast<int32_t>(fractions.m_fBottom * surface.m_nHeight)};
}

}  // namespace

void CopyBackBufferToTexture(TextureRecord* record, const SFractionRect& destination, const SFractionRect& source) {
  Surface* backBuffer = nullptr;
  Surface* level = nullptr;
  if (g_pDevice->GetBackBuffer(&backBuffer) != Result::Ok) return;
  // When level 0 can't be had, nothing is copied, but the back buffer is still released below.
  if (ResolveTexture(record)->GetTexture()->GetSurfaceLevel(0, &level) == Result::Ok) {
    SurfaceDesc sourceDesc, destinationDesc;
    backBuffer->GetDesc(&sourceDesc);
    level->GetDesc(&destinationDesc);
    const Rect sourceRect = Scaled(source, sourceDesc), destinationRect = Scaled(destination, destinationDesc);
    g_pDevice->StretchRect(backBuffer, &sourceRect, level, &destinationRect, TEXF_LINEAR);
    level->Release();
  }
  backBuffer->Release();
}

void CopyWholeBackBufferToTexture(TextureRecord* record, const SFractionRect& source) {
  // The destination is the whole texture, from 0,0 to 1,1.
  CopyBackBufferToTexture(record, SFractionRect{0, 0, 1, 1}, source);
}

SSavedRenderTarget RedirectRenderTarget(TextureRecord* record) {
  SSavedRenderTarget saved = {nullptr, {}};
  g_pDevice->GetViewport(&saved.m_Viewport);
  // A failed query leaves the surface null, so the matching RestoreRenderTarget does nothing.
  if (g_pDevice->GetRenderTarget(0, &saved.m_pSurface) != Result::Ok) saved.m_pSurface = nullptr;
  Surface* level = nullptr;
  // Without level 0 the render target stays as it was, yet the saved state is still returned.
  if (ResolveTexture(record)->GetTexture()->GetSurfaceLevel(0, &level) == Result::Ok) {
    g_pDevice->SetRenderTarget(0, level);
    level->Release();
  }
  return saved;
}

void RestoreRenderTarget(SSavedRenderTarget& saved) {
  if (!saved.m_pSurface) return;
  g_pDevice->SetRenderTarget(0, saved.m_pSurface);
  g_pDevice->SetViewport(saved.m_Viewport);
  saved.m_pSurface->Release();
  // Nulling the surface makes a second restore of the same saved state a no-op.
  saved.m_pSurface = nullptr;
}

bool ReadRenderTargetPixels(TextureRecord* record, uint32_t* pixels) {
  TextureRecord* texture = ResolveTexture(record);
  Surface* level = nullptr;
  // False when the resolved record has no device texture or no level 0; then pixels is not
  // written.
  if (!texture->GetTexture() || texture->GetTexture()->GetSurfaceLevel(0, &level) != Result::Ok) return false;
  // The row pitch is width times 4 bytes per A8R8G8B8 pixel. For example, width 256 gives 1024.
  const Result result = g_pDevice->ReadRenderTarget(level, pixels, static_cast<uint32_t>(texture->GetWidth()) * 4);
  level->Release();
  return result == Result::Ok;
}
