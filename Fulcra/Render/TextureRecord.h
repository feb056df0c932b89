#pragma once

#include <cstdint>

#include "Platform/Gfx/Device.h"

class CResource_Texture;

enum ETextureKind : uint32_t { TEXTURE_KIND_RENDER_TARGET = 0, TEXTURE_KIND_PIXELS = 2 };

// The reference-counted texture handle every renderer binds. A record may stand for another
// (its redirect): readers resolve it first, so users never see the switch.
struct TextureRecord {
  uint32_t m_nRefCount;
  uint32_t m_nReserved;
  uint32_t m_nKind;
  TextureRecord* m_pRedirect;
  CResource_Texture* m_pResource;

  Platform::Gfx::Texture* GetTexture() const;
  int32_t GetWidth() const;
  int32_t GetHeight() const;
};

// The redirect when set, else the record itself.
TextureRecord* ResolveTexture(TextureRecord* record);
// Makes the record stand for the target (none: for itself again). The target's own redirect
// is cleared first; a record redirected to itself stands for itself.
void SetTextureRedirect(TextureRecord* record, TextureRecord* target);
// Deletes the record's device texture.
void ReleaseTextureResource(TextureRecord* record);

// Rectangles of a surface in fractions 0..1 of its width and height.
struct SFractionRect {
  float m_fLeft;
  float m_fTop;
  float m_fRight;
  float m_fBottom;
};

// Copies a rectangle of the back buffer, scaled with linear filtering, into a rectangle of
// the texture.
void CopyBackBufferToTexture(TextureRecord* record, const SFractionRect& destination, const SFractionRect& source);
void CopyWholeBackBufferToTexture(TextureRecord* record, const SFractionRect& source);

// Drawing into a render-target texture: level 0 becomes the render target and its whole
// area the viewport. The target and viewport in use before are handed back for
// RestoreRenderTarget, which sets them again.
struct SSavedRenderTarget {
  Platform::Gfx::Surface* m_pSurface;
  Platform::Gfx::Viewport m_Viewport;
};
SSavedRenderTarget RedirectRenderTarget(TextureRecord* record);
void RestoreRenderTarget(SSavedRenderTarget& saved);
// A render-target texture's pixels into memory: width x height A8R8G8B8 values, the top row
// first. False, with the pixels untouched, when the device can't read it.
bool ReadRenderTargetPixels(TextureRecord* record, uint32_t* pixels);
