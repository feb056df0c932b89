/*
 * Keeps textures in a hash map keyed by ids from MakeTextureId, each with a reference count. Load
 * reads a file chosen by its extension, and the Create functions first turn caller pixels into
 * BGRA. Every path looks up the id first, so a texture that already exists gains one reference and
 * is otherwise left untouched. Release drops a reference, and at zero the map hands the record to
 * STextureRecordRelease.
 */
#include "Fulcra/Render/CTextureManager.h"

#include <cstring>
#include <optional>
#include <vector>

#include "Fulcra/Core/CStr.h"
#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/CResource_Texture.h"
#include "Fulcra/Render/MakeTextureId.h"
#include "Fulcra/Render/TexelFormats.h"
#include "Fulcra/Render/TextureFiles.h"

using namespace Platform::Gfx;

CTextureManager* g_pTextureManager = nullptr;

// The map calls this as the record leaves it; the device resource is released only when one is
// set.
void STextureRecordRelease::Release(TextureRecord* record) {
  if (record->m_pResource) ReleaseTextureResource(record);
  delete record;
}

namespace {

using Decoder = std::optional<STextureImage> (*)(const uint8_t* data, size_t size, const char* path);

std::optional<STextureImage> ReadDCTZ(const uint8_t* data, size_t size, const char* path) {
  return DecodeDCTZ(data, size, path);
}

// Gives nullopt only when the file can't be read; a decoder may still stop with a fatal error.
std::optional<STextureImage> ReadTextureFile(const char* path, Decoder decode) {
  const std::optional<std::vector<uint8_t>> bytes = ReadVirtualFile(path, EContentKind::Picture);
  if (!bytes) return std::nullopt;
  return decode(bytes->data(), bytes->size(), path);
}

// The path with its extension (the text from the last '.') replaced by ".MPT".
std::optional<STextureImage> ReadMptInstead(const char* path) {
  // "Tex/a.b.BMP" becomes "Tex/a.b" plus ".MPT", which is "Tex/a.b.MPT"; only the last dot counts.
  CStr mpt = CStr(path).LeftOfLastNoCase(".") + ".MPT";
  return ReadTextureFile(mpt.GetText(), DecodeMPT);
}

bool HasExtension(const char* name, const char* extension) {
  const size_t length = strlen(name), extensionLength = strlen(extension);
  // The name must be strictly longer than the extension, so ".BMP" alone doesn't match; case is
  // ignored, so "wall.bmp" matches.
  return length > extensionLength && strncasecmp(name + length - extensionLength, extension, extensionLength) == 0;
}

std::optional<STextureImage> ReadByExtension(const char* name, const char* path) {
  const size_t length = strlen(name);
  std::optional<STextureImage> image;
  // Compares the four characters that start five from the end, so "rock.DCTZ" matches through its
  // ".DCT".
  if (length > 5 && strncasecmp(name + length - 5, ".DCT", 4) == 0) {
    image = ReadTextureFile(path, ReadDCTZ);
    // ReadDCTZ always yields an image, so this fallback runs only when the DCTZ file can't be
    // read.
    if (!image) image = ReadMptInstead(path);
  } else if (HasExtension(name, ".MPT")) {
    image = ReadTextureFile(path, DecodeMPT);
  } else if (HasExtension(name, ".BMP")) {
    image = ReadTextureFile(path, DecodeBMP);
    if (!image) image = ReadMptInstead(path);
  }
  return image;
}

}  // namespace

CTextureManager::CTextureManager(const char* baseDirectory)
    : m_szBaseDirectory{}, m_bDirectoryInId(false), m_records(kBucketCount) {
  SCharBuf(m_szBaseDirectory).Format("%s", baseDirectory);
}

void CTextureManager::MakeId(const char* name, char (&id)[512]) const {
  MakeTextureId(id, sizeof(id), name, m_szBaseDirectory, m_bDirectoryInId);
}

TextureRecord* CTextureManager::FindById(const char* id) {
  TextureRecord* record = m_records.FindValue(id);
  // Each hit is a new reference, so every record returned by Load, Find or a Create call needs one
  // Release.
  if (record) ++record->m_nRefCount;
  return record;
}

TextureRecord* CTextureManager::Register(const char* id, CResource_Texture* resource, uint32_t kind) {
  // Each caller of Register has just missed in FindById, so the id isn't in the map yet.
  TextureRecord* record = new TextureRecord{1, 0, kind, nullptr, resource};
  m_records.Insert(id, record);
  return record;
}

TextureRecord* CTextureManager::Load(const char* name) {
  char id[512];
  MakeId(name, id);
  if (TextureRecord* found = FindById(id)) return found;
  char path[512];
  SCharBuf(path).Format("%s%s", m_szBaseDirectory, name);
  std::optional<STextureImage> image = ReadByExtension(name, path);
  // A name with no known extension also ends here, since the image stays empty.
  if (!image) FATAL("Texture \"%s\" not found.", path);
  return Register(id, CreateTextureResource(image->nWidth, image->nHeight, image->pixels.data(), path),
                  TEXTURE_KIND_PIXELS);
}

TextureRecord* CTextureManager::Find(const char* name) {
  char id[512];
  MakeId(name, id);
  if (TextureRecord* found = FindById(id)) return found;
  // A ".BMP" record may have been registered under its ".MPT" name, so "x.BMP" is retried as
  // "x.MPT".
  if (!HasExtension(name, ".BMP")) return nullptr;
  const CStr mpt = CStr(name).DropRight(4) + ".MPT";
  MakeId(mpt.GetText(), id);
  return FindById(id);
}

const char* CTextureManager::NameOf(const TextureRecord* record) const {
  // Walks every entry, so its cost grows with the number of textures.
  for (const auto* entry = m_records.GetFirst(); entry; entry = entry->m_pNext) {
    if (entry->m_pValue == record) return entry->m_szKey;
  }
  return "";
}

void CTextureManager::Release(TextureRecord* record) {
  // At zero the record leaves the map, and the map's release policy, STextureRecordRelease, frees
  // it.
  if (--record->m_nRefCount == 0) m_records.RemoveValue(record);
}

TextureRecord* CTextureManager::CreateEmpty(const char* name, int32_t width, int32_t height,
                                            const uint8_t* bgraPixels) {
  char id[512];
  MakeId(name, id);
  if (TextureRecord* found = FindById(id)) return found;
  return Register(id, CreateTextureResource(width, height, bgraPixels, name), TEXTURE_KIND_PIXELS);
}

TextureRecord* CTextureManager::CreateFromPixels(const char* name, int32_t width, int32_t height, const uint8_t* pixels,
                                                 bool pixelsAreBGRA) {
  if (pixelsAreBGRA) return CreateEmpty(name, width, height, pixels);
  // The buffer is sized in size_t, 4 bytes a texel: 64 x 32 gives 8192 bytes. If the name already
  // exists these pixels are converted and then ignored.
  std::vector<uint8_t> bgra(size_t(width) * size_t(height) * 4);
  CopySwappingRedBlue(bgra.data(), pixels, size_t(width) * size_t(height));
  return CreateEmpty(name, width, height, bgra.data());
}

TextureRecord* CTextureManager::CreateFromPalette(const char* name, int32_t width, int32_t height,
                                                  const uint8_t* indices, const uint32_t palette[256]) {
  std::vector<uint8_t> bgra(size_t(width) * size_t(height) * 4);
  ExpandPalette(bgra.data(), indices, size_t(width) * size_t(height), palette);
  return CreateEmpty(name, width, height, bgra.data());
}

TextureRecord* CTextureManager::CreateFromRGB565(const char* name, int32_t width, int32_t height,
                                                 const uint16_t* pixels) {
  std::vector<uint8_t> bgra(size_t(width) * size_t(height) * 4);
  ExpandRGB565(bgra.data(), pixels, size_t(width) * size_t(height));
  return CreateEmpty(name, width, height, bgra.data());
}

TextureRecord* CTextureManager::CreateRenderTarget(const char* name, int32_t width, int32_t height) {
  char id[512];
  MakeId(name, id);
  if (TextureRecord* found = FindById(id)) return found;
  return Register(id, CreateRenderTargetResource(width, height), TEXTURE_KIND_RENDER_TARGET);
}

// A render target can't be locked for writing: its pixels only come from drawing.
void CTextureManager::UpdateFromRGBA(TextureRecord* record, const uint8_t* rgbaPixels) {
  // Only memory-backed textures pass this cast; render targets fail it.
  CResource_TextureMemory* resource = dynamic_cast<CResource_TextureMemory*>(record->m_pResource);
  if (!resource) FATAL("Texture \"%s\" is a render target: its pixels can't be written", NameOf(record));
  CopySwappingRedBlue(resource->GetPixels(), rgbaPixels, size_t(resource->GetWidth()) * size_t(resource->GetHeight()));
  // The kept copy is refilled first, then sent to the device with LOCK_DISCARD.
  resource->Upload(LOCK_DISCARD);
}
