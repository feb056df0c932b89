/*
 * Holds the shared load and release logic for textures kept as compressed streams. A subclass's
 * Load hands its streams to the shared decoder and calls DecodeToTexture, which makes the device
 * texture and, on the first decode only, the mask asked for, then resets the decoder for its next
 * user. GetTexture loads on demand. The destructor releases the texture and deletes the mask.
 */
#include "Framework/Resources/ksCompressedTexture.h"

#include "Framework/Resources/ksJpegDecoder.h"
#include "Framework/Resources/ksTextureMask.h"
#include "Fulcra/Render/CTextureManager.h"

namespace Kestrom {

CCompressedTexture::CCompressedTexture(const char* path, CJpegDecoder* decoder) : m_szName(path), m_pDecoder(decoder) {}

CCompressedTexture::~CCompressedTexture() {
  ReleaseTexture();
  delete m_pMask;
}

TextureRecord* CCompressedTexture::GetTexture() {
  if (!m_pTexture) Load();
  return m_pTexture;
}

void CCompressedTexture::ReleaseTexture() {
  if (!m_pTexture) return;
  g_pTextureManager->Release(m_pTexture);
  m_pTexture = nullptr;
}

void CCompressedTexture::SetMaskChannel(int32_t channel, int32_t depth, uint8_t threshold) {
  m_bMaskWanted = true;
  // Clearing the file name selects channel mode. Only a non-empty file name makes DecodeToTexture
  // read a raw mask file.
  m_szMaskFile.Clear();
  m_nMaskChannel = channel;
  m_nMaskDepth = depth;
  m_nMaskThreshold = threshold;
}

void CCompressedTexture::SetMaskFile(const CStr& file, int32_t depth, uint8_t threshold) {
  m_bMaskWanted = true;
  m_szMaskFile = file;
  m_nMaskDepth = depth;
  m_nMaskThreshold = threshold;
}

void CCompressedTexture::DecodeToTexture() {
  // A mask is built only while none exists, so reloading after ReleaseTexture keeps the first
  // mask.
  const bool maskWanted = m_bMaskWanted && !m_pMask;
  const bool maskFromChannel = maskWanted && m_szMaskFile.IsEmpty();
  // The plane is copied during Decode, so the channel must be kept before decoding.
  if (maskFromChannel) m_pDecoder->KeepChannel(m_nMaskChannel);
  m_pDecoder->SetSourceName(m_szName.GetText());
  if (m_pDecoder->Decode()) m_pTexture = m_pDecoder->CreateTexture(GetTextureName().GetText());
  // The sizes are read here because Reset below sets them back to 0.
  const int32_t width = m_pDecoder->GetWidth(), height = m_pDecoder->GetHeight();
  if (maskFromChannel) {
    m_pMask = new CTextureMask;
    m_pMask->Build(m_pDecoder->GetChannelPlane(m_nMaskChannel), width, height, m_nMaskDepth, m_nMaskThreshold);
  } else if (maskWanted) {
    m_pMask = CTextureMask::FromRawFile(m_szMaskFile.GetText(), width, height, m_nMaskDepth, m_nMaskThreshold);
  }
  // Reset frees the texels and planes, so the mask must be built before it.
  m_pDecoder->Reset();
}

}  // namespace Kestrom
