#pragma once

#include <cstdint>
#include <vector>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Core/CStr.h"

class CJpegDecoder;
struct TextureRecord;

namespace Kestrom {

class CTextureMask;

// A texture kept as JPEG data in memory for its whole life and decoded into a device
// texture (named after what it is decoded from) only when asked: Load makes it resident, ReleaseTexture
// drops the device texture, and a later Load decodes the kept data again without reading
// the file. It can also build a hit mask on its first decode, from one channel of the
// decoded texels or from a raw mask file. Main thread only.
class CCompressedTexture : public CMemWatch {
 public:
  ~CCompressedTexture() override;
  CCompressedTexture(const CCompressedTexture&) = delete;
  CCompressedTexture& operator=(const CCompressedTexture&) = delete;

  // Makes the texture resident; nothing when it is.
  virtual void Load() = 0;
  // Loads when needed.
  TextureRecord* GetTexture();
  bool IsResident() const { return m_pTexture != nullptr; }
  // Drops one reference of the device texture (the texture manager frees it at none).
  void ReleaseTexture();

  // A mask from byte `channel` (0 B, 1 G, 2 R, 3 A) of the decoded texels.
  void SetMaskChannel(int32_t channel, int32_t depth, uint8_t threshold);
  // A mask from a raw mask file (see CTextureMask::FromRawFile).
  void SetMaskFile(const CStr& file, int32_t depth, uint8_t threshold);
  // Null until a decode built the mask asked for.
  CTextureMask* GetMask() const { return m_pMask; }
  const CStr& GetName() const { return m_szName; }

 protected:
  CCompressedTexture(const char* path, CJpegDecoder* decoder);

  // The device texture's name. The texture manager shares a device texture between all
  // that ask for one name, so it names everything the picture is decoded from: the file.
  virtual CStr GetTextureName() const { return m_szName; }

  // Decodes what Load gave the decoder, makes the texture and the mask asked for, and
  // leaves the decoder reset.
  void DecodeToTexture();

  CStr m_szName;
  CJpegDecoder* m_pDecoder;
  std::vector<uint8_t> m_ColourStream;
  std::vector<uint8_t> m_AlphaStream;
  TextureRecord* m_pTexture = nullptr;

 private:
  bool m_bMaskWanted = false;
  CTextureMask* m_pMask = nullptr;
  CStr m_szMaskFile;
  int32_t m_nMaskChannel = 3;
  int32_t m_nMaskDepth = 1;
  uint8_t m_nMaskThreshold = 1;
};

}  // namespace Kestrom
