#pragma once

#include <cstdint>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Core/CStringHashMap.h"
#include "Fulcra/Render/TextureRecord.h"

struct STextureImage;

// Records leave the dictionary with their device texture.
struct STextureRecordRelease {
  static void Release(TextureRecord* record);
};

// The engine's reference-counted cache of textures by name: texture files read through the
// virtual file system, textures made from pixels by other loaders, and render targets. Every
// texture is a device resource, so it survives device resets.
class CTextureManager : public CMemWatch {
 public:
  static const uint32_t kBucketCount = 113;

  explicit CTextureManager(const char* baseDirectory);

  // The texture of that name, read from "<base directory><name>" the first time: ".DCTZ"
  // (falling back to ".MPT"), ".MPT", or ".BMP" (falling back to ".MPT"). Anything else, or
  // no file, is fatal.
  TextureRecord* Load(const char* name);
  // A texture already there (a ".BMP" name also as ".MPT"), or none; never reads a file.
  TextureRecord* Find(const char* name);
  // One reference less; the last one removes the texture.
  void Release(TextureRecord* record);

  // Each gives the texture of that name one reference more when it exists, else makes it.
  TextureRecord* CreateFromPixels(const char* name, int32_t width, int32_t height, const uint8_t* pixels,
                                  bool pixelsAreBGRA);
  TextureRecord* CreateEmpty(const char* name, int32_t width, int32_t height, const uint8_t* bgraPixels = nullptr);
  TextureRecord* CreateFromPalette(const char* name, int32_t width, int32_t height, const uint8_t* indices,
                                   const uint32_t palette[256]);
  TextureRecord* CreateFromRGB565(const char* name, int32_t width, int32_t height, const uint16_t* pixels);
  TextureRecord* CreateRenderTarget(const char* name, int32_t width, int32_t height);

  // Refills a texture made from pixels, and its kept copy, so the change outlives a reset. A
  // render target is fatal.
  void UpdateFromRGBA(TextureRecord* record, const uint8_t* rgbaPixels);

  char m_szBaseDirectory[256];
  bool m_bDirectoryInId;  // ids then hold the base directory too

 private:
  TextureRecord* FindById(const char* id);
  TextureRecord* Register(const char* id, CResource_Texture* resource, uint32_t kind);
  // The record's id as the dictionary keeps it (upper case); empty for a record not in it.
  const char* NameOf(const TextureRecord* record) const;
  // Makes "ID$<name>" (or "ID$<directory><name>") in a 512-byte buffer.
  void MakeId(const char* name, char (&id)[512]) const;

  CStringHashMap<TextureRecord, STextureRecordRelease> m_records;
};

// The texture manager the engine's loaders use.
extern CTextureManager* g_pTextureManager;
