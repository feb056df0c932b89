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
