/*
 * Decodes a JPEG colour stream and an optional alpha stream into one B, G, R, A buffer through
 * ReadJpegStream, using two row targets. CColourTarget sizes the output and writes each row
 * straight into its stored place. CAlphaTarget decodes the second stream into a scratch row and
 * copies it into the alpha bytes of the matching colour row. Decode first resolves each stream
 * from memory or from a named file, and the colour pass must run before the alpha pass, which
 * writes into its output and checks its size. Kept channels are then copied into planes,
 * CreateTexture hands the output to the texture manager, and Reset clears everything for the next
 * user.
 */
#include "Framework/Resources/ksJpegDecoder.h"

#include <optional>
#include <string>

#include "Framework/Resources/ksJpegStream.h"
#include "Framework/Resources/ksResample512.h"
#include "Framework/Resources/ksRowOrder.h"
#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Render/CTextureManager.h"

namespace {

// Rows go straight to their place in the output.
class CColourTarget : public IJpegRowTarget {
 public:
  CColourTarget(std::vector<uint8_t>& texels, bool bottomFirst) : m_Texels(texels), m_bBottomFirst(bottomFirst) {}

  const char* Start(int32_t width, int32_t height) override {
    m_nWidth = width;
    m_nHeight = height;
    // Four bytes per texel, zero-filled. For example, 256 x 128 gives 131072 bytes.
    m_Texels.assign(size_t(width) * size_t(height) * 4, 0);
    // Any size is accepted here because the stream reader has already checked its limits.
    return nullptr;
  }

  uint8_t* Row(int32_t y) override {
    // Each row lands at the row StoredRow picks for this height and order, so no separate flip
    // pass is needed.
    return m_Texels.data() + size_t(StoredRow(y, m_nHeight, m_bBottomFirst)) * size_t(m_nWidth) * 4;
  }

  int32_t m_nWidth = 0;
  int32_t m_nHeight = 0;

 private:
  std::vector<uint8_t>& m_Texels;
  bool m_bBottomFirst;
};

// The first byte (blue) of each alpha texel becomes the alpha of the colour texel there.
class CAlphaTarget : public IJpegRowTarget {
 public:
  CAlphaTarget(uint8_t* colour, int32_t width, int32_t height, bool bottomFirst)
      : m_pColour(colour), m_nWidth(width), m_nHeight(height), m_bBottomFirst(bottomFirst) {}

  const char* Start(int32_t width, int32_t height) override {
    // The alpha picture must match the colour output exactly, because its rows are copied texel
    // for texel.
    if (width != m_nWidth || height != m_nHeight) return "the alpha picture's size differs from the colour picture's";
    m_Row.assign(size_t(width) * 4, 0);
    return nullptr;
  }

  // One scratch row serves every y, because RowDone copies it out before the next row is read.
  uint8_t* Row(int32_t) override { return m_Row.data(); }

  void RowDone(int32_t y) override {
    uint8_t* colour = m_pColour + size_t(StoredRow(y, m_nHeight, m_bBottomFirst)) * size_t(m_nWidth) * 4;
    // In a grey picture blue equals the grey level, so byte 0 of each texel gives the opacity.
    for (int32_t x = 0; x < m_nWidth; ++x) colour[x * 4 + 3] = m_Row[size_t(x) * 4];
  }

 private:
  uint8_t* m_pColour;
  int32_t m_nWidth;
  int32_t m_nHeight;
  bool m_bBottomFirst;
  std::vector<uint8_t> m_Row;
};

}  // namespace

void CJpegDecoder::SetColourSource(const uint8_t* data, size_t size) { m_Colour.Set(data, size); }

void CJpegDecoder::SetAlphaSource(const uint8_t* data, size_t size) { m_Alpha.Set(data, size); }

void CJpegDecoder::SetColourFileName(const char* name) {
  // A null name keeps the name already set.
  if (name) m_szColourFileName = name;
}

void CJpegDecoder::SetAlphaFileName(const char* name) {
  if (name) m_szAlphaFileName = name;
}

void CJpegDecoder::SetSourceName(const char* name) { m_szSourceName = name; }

void CJpegDecoder::KeepChannel(int channel) {
  // An out-of-range channel is ignored without a word.
  if (channel >= 0 && channel < kChannelCount) m_abKeep[channel] = true;
}

const uint8_t* CJpegDecoder::GetChannelPlane(int channel) const {
  if (channel < 0 || channel >= kChannelCount || m_aPlanes[channel].empty()) return nullptr;
  return m_aPlanes[channel].data();
}

const char* CJpegDecoder::StreamName(const CStr& fileName) const {
  // Messages name the file when the stream came from one; otherwise they use the source name.
  return (fileName.IsEmpty() ? m_szSourceName : fileName).GetText();
}

bool CJpegDecoder::ReadNamedFile(SStream& stream, const CStr& fileName) {
  if (fileName.IsEmpty()) return false;
  std::optional<std::vector<uint8_t>> bytes = ReadVirtualFile(fileName.GetText(), EContentKind::Picture);
  if (!bytes) FATAL("No such file: %s", fileName.GetText());
  // The bytes are moved into owned before Set, so data points at storage the stream itself keeps.
  stream.owned = std::move(*bytes);
  stream.Set(stream.owned.data(), stream.owned.size());
  return true;
}

uint8_t* CJpegDecoder::Decode() {
  // The previous output is dropped so a failed resolve leaves nothing stale.
  m_Output.clear();
  // A stream set in memory wins, and the named file is read only when no stream is set.
  const bool colour = m_Colour.present || ReadNamedFile(m_Colour, m_szColourFileName);
  const bool alpha = m_Alpha.present || ReadNamedFile(m_Alpha, m_szAlphaFileName);
  if (!colour) return nullptr;
  return alpha ? DecodeWithAlpha() : DecodeColour();
}

void CJpegDecoder::ReadColour() {
  CColourTarget target(m_Output, m_bFlipRows);
  std::string reason;
  const char* name = StreamName(m_szColourFileName);
  if (!ReadJpegStream(m_Colour.data, m_Colour.size, EJpegScans::SequentialHuffman, target, name, reason)) {
    FATAL("Error while decompressing %s: %s", name, reason.c_str());
  }
  // Start recorded the size, and the alpha pass and the plane copies need it.
  m_nWidth = target.m_nWidth;
  m_nHeight = target.m_nHeight;
}

uint8_t* CJpegDecoder::DecodeColour() {
  ReadColour();
  BuildKeptPlanes();
  return m_Output.data();
}

uint8_t* CJpegDecoder::DecodeWithAlpha() {
  ReadColour();
  // The colour output must already exist, because the alpha target writes straight into it.
  CAlphaTarget target(m_Output.data(), m_nWidth, m_nHeight, m_bFlipRows);
  std::string reason;
  const char* name = StreamName(m_szAlphaFileName);
  if (!ReadJpegStream(m_Alpha.data, m_Alpha.size, EJpegScans::SequentialHuffman, target, name, reason)) {
    FATAL("Error while decompressing %s: %s", name, reason.c_str());
  }
  BuildKeptPlanes();
  return m_Output.data();
}

TextureRecord* CJpegDecoder::DecodeFileTo512(const char* textureName) {
  // This returns null silently here, and nothing is read.
  if (!g_pTextureManager || m_szColourFileName.IsEmpty() || !textureName) return nullptr;
  const std::optional<std::vector<uint8_t>> file = ReadVirtualFile(m_szColourFileName.GetText(), EContentKind::Picture);
  if (!file) FATAL("File %s not found", m_szColourFileName.GetText());
  CResample512 resampler;
  std::string reason;
  // Any accepts progressive and arithmetic-coded files, unlike the other decode paths.
  if (!ReadJpegStream(file->data(), file->size(), EJpegScans::Any, resampler, m_szColourFileName.GetText(), reason)) {
    FATAL("Error while decompressing %s: %s", m_szColourFileName.GetText(), reason.c_str());
  }
  // The output size is fixed: 512 x 512 x 4 gives 1048576 bytes.
  m_nWidth = m_nHeight = CResample512::kSize;
  m_Output.resize(size_t(m_nWidth) * size_t(m_nHeight) * 4);
  resampler.Write(m_Output.data(), m_bFlipRows);
  BuildKeptPlanes();
  return CreateTexture(textureName);
}

TextureRecord* CJpegDecoder::CreateTexture(const char* textureName) {
  // CreateTexture returns null when no decode has filled the output.
  if (m_Output.empty() || !g_pTextureManager) return nullptr;
  return g_pTextureManager->CreateFromPixels(textureName, m_nWidth, m_nHeight, m_Output.data(), true);
}

void CJpegDecoder::FlipRows(uint8_t* texels, int32_t width, int32_t height) {
  // Each row is width x 4 bytes, and the rows swap end for end.
  ReverseRows(texels, size_t(width) * 4, size_t(height));
}

void CJpegDecoder::CopyChannelPlane(int channel) {
  std::vector<uint8_t>& plane = m_aPlanes[channel];
  plane.resize(size_t(m_nWidth) * size_t(m_nHeight));
  // Texel i's byte for the channel sits at 4i + channel. For alpha (3), texel 2 reads byte 11.
  for (size_t i = 0; i < plane.size(); ++i) plane[i] = m_Output[i * 4 + size_t(channel)];
}

void CJpegDecoder::BuildKeptPlanes() {
  for (int channel = 0; channel < kChannelCount; ++channel) {
    if (m_abKeep[channel]) CopyChannelPlane(channel);
  }
}

void CJpegDecoder::Reset() {
  m_Colour = SStream();
  m_Alpha = SStream();
  m_szColourFileName.Clear();
  m_szAlphaFileName.Clear();
  m_szSourceName.Clear();
  // Flip rows goes back to its default so the next user starts from the documented state.
  m_bFlipRows = true;
  // Assigning an empty vector frees the memory, which clear would keep.
  m_Output = std::vector<uint8_t>();
  for (int channel = 0; channel < kChannelCount; ++channel) {
    m_abKeep[channel] = false;
    m_aPlanes[channel] = std::vector<uint8_t>();
  }
  m_nWidth = m_nHeight = 0;
}
