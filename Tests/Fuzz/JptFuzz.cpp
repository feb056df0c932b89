// Any bytes read as a JPT texture (both streams decoded, with a mask from their alpha), as
// a ".jpg" resampled to 512 x 512 and as a raw mask give a result or a fatal error naming
// the file, never a read or a write outside the bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Framework/Resources/ksJpegDecoder.h"
#include "Framework/Resources/ksJptTexture.h"
#include "Framework/Resources/ksTextureMask.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Tests/Fuzz/FuzzContentFolder.h"
#include "Tests/Fuzz/RefuseFatal.h"

namespace {

const char kFile[] = "Textures/fuzz.jpt";

// Without a texture manager the decode stops before the device texture.
void ReadAsJpt(CJpegDecoder& decoder) {
  Kestrom::CJptTexture texture(kFile, &decoder);
  texture.SetMaskChannel(3, Kestrom::CTextureMask::kBits, 128);
  texture.Load();
}

void ReadAs512(CJpegDecoder& decoder, CTextureManager& manager) {
  decoder.SetColourFileName(kFile);
  if (TextureRecord* texture = decoder.DecodeFileTo512("fuzz")) manager.Release(texture);
}

// The first bytes choose the mask's width (its height takes the rest), depth and threshold.
void ReadAsRawMask(const uint8_t* data, size_t size) {
  const int32_t width = size > 0 ? data[0] % 16 + 1 : 1;
  const int32_t depth = size > 1 ? data[1] % 3 : Kestrom::CTextureMask::kBytes;
  const uint8_t threshold = size > 2 ? data[2] : 1;
  delete Kestrom::CTextureMask::FromRawFile(kFile, width, int32_t(size / size_t(width)), depth, threshold);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CFuzzContentFolder::Get().Write(kFile, std::string(reinterpret_cast<const char*>(data), size));
  CJpegDecoder decoder;
  RefuseFatal([&] { ReadAsJpt(decoder); });
  decoder.Reset();
  CTextureManager manager("");
  g_pTextureManager = &manager;
  RefuseFatal([&] { ReadAs512(decoder, manager); });
  g_pTextureManager = nullptr;
  RefuseFatal([&] { ReadAsRawMask(data, size); });
  return 0;
}
