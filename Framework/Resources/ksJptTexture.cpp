/*
 * Loads textures from a container whose header gives the offset and length of a colour JPEG stream
 * and an alpha JPEG stream. The constructor reads the whole file, checks the header fits, then
 * checks each stream against the file size before copying it out. Load hands the copies to the
 * shared decoder, and an alpha stream of length 0 means the texture decodes without alpha.
 */
#include "Framework/Resources/ksJptTexture.h"

#include <optional>

#include "Framework/Resources/ksJpegDecoder.h"
#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Render/ByteOrder.h"

namespace Kestrom {

namespace {

// The stream whose offset and length stand at `field` of the header, checked against the
// file before anything is copied.
std::vector<uint8_t> Stream(const std::vector<uint8_t>& file, size_t field, const char* kind, const char* path) {
  // Both fields are 32-bit little-endian, widened to 64 bits so their sum cannot wrap. For
  // example, offset 0xFFFFFFF0 plus length 0x20 exceeds the file instead of wrapping to 0x10.
  const uint64_t offset = ReadU32LE(file.data() + field), length = ReadU32LE(file.data() + field + 4);
  if (offset + length > file.size()) {
    FATAL("%s: JPT %s stream of %llu bytes at %llu doesn't fit the file", path, kind,
          static_cast<unsigned long long>(length), static_cast<unsigned long long>(offset));
  }
  // The stream is copied so the kept bytes no longer depend on the file buffer, which goes away
  // after the constructor.
  return std::vector<uint8_t>(file.begin() + ptrdiff_t(offset), file.begin() + ptrdiff_t(offset + length));
}

}  // namespace

CJptTexture::CJptTexture(const char* path, CJpegDecoder* decoder) : CCompressedTexture(path, decoder) {
  const std::optional<std::vector<uint8_t>> file = ReadVirtualFile(path, EContentKind::Picture);
  if (!file) FATAL("No such file: %s", path);
  // The file must be at least the header's size before either field at 8 or 16 is read.
  if (file->size() < kHeaderSize) FATAL("%s: JPT header doesn't fit the file", path);
  m_ColourStream = Stream(*file, 8, "colour", path);
  m_AlphaStream = Stream(*file, 16, "alpha", path);
}

void CJptTexture::Load() {
  if (IsResident()) return;
  m_pDecoder->SetColourSource(m_ColourStream.data(), m_ColourStream.size());
  // With no alpha source set and no alpha file name, Decode takes the colour-only path and alpha
  // stays 255.
  if (!m_AlphaStream.empty()) m_pDecoder->SetAlphaSource(m_AlphaStream.data(), m_AlphaStream.size());
  DecodeToTexture();
}

}  // namespace Kestrom
