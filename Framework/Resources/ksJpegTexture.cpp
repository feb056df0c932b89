/*
 * Loads textures stored as plain JPEG files. The constructor reads and keeps the colour file and
 * SetAlphaFile does the same for an alpha file. Load either hands the kept bytes to the shared
 * decoder and lets DecodeToTexture build the texture and mask, or, in 512 mode, has the decoder
 * read the file again and resample it. GetTextureName gives each combination its own device
 * texture name.
 */
#include "Framework/Resources/ksJpegTexture.h"

#include <optional>

#include "Framework/Resources/ksJpegDecoder.h"
#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Core/Error.h"

namespace Kestrom {

namespace {

std::vector<uint8_t> ReadFile(const char* path) {
  std::optional<std::vector<uint8_t>> bytes = ReadVirtualFile(path, EContentKind::Picture);
  if (!bytes) FATAL("No such file: %s", path);
  return std::move(*bytes);
}

}  // namespace

CJpegTexture::CJpegTexture(const char* path, CJpegDecoder* decoder) : CCompressedTexture(path, decoder) {
  m_ColourStream = ReadFile(path);
}

void CJpegTexture::SetAlphaFile(const char* name) {
  m_AlphaStream = ReadFile(name);
  m_szAlphaFile = name;
}

void CJpegTexture::Load() {
  if (IsResident()) return;
  if (m_bDecodeTo512) {
    m_pDecoder->SetColourFileName(m_szName.GetText());
    // This path skips DecodeToTexture, so no mask is built, and it must reset the decoder itself.
    m_pTexture = m_pDecoder->DecodeFileTo512(GetTextureName().GetText());
    m_pDecoder->Reset();
    return;
  }
  m_pDecoder->SetColourSource(m_ColourStream.data(), m_ColourStream.size());
  if (!m_szAlphaFile.IsEmpty()) {
    m_pDecoder->SetAlphaSource(m_AlphaStream.data(), m_AlphaStream.size());
    // The alpha file name only names the stream in messages, because the stream set from memory
    // wins over the file.
    m_pDecoder->SetAlphaFileName(m_szAlphaFile.GetText());
  }
  DecodeToTexture();
}

CStr CJpegTexture::GetTextureName() const {
  CStr name = m_szName;
  // For example, "a.jpg" with alpha "b.jpg" in 512 mode is named "a.jpg+b.jpg@512".
  if (!m_szAlphaFile.IsEmpty()) name = name + "+" + m_szAlphaFile;
  if (m_bDecodeTo512) name = name + "@512";
  return name;
}

}  // namespace Kestrom
