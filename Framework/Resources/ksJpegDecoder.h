#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Fulcra/Core/CStr.h"

struct TextureRecord;

// Turns one JPEG colour stream, and optionally a second JPEG stream whose grey level is the
// opacity, into texels B, G, R, A (A = 255 without the second stream), the bottom row of
// the picture first unless flip rows is cleared, and makes device textures of them through
// the texture manager. The asset module owns one, shared by the texture loaders; the logo
// screen owns another.
//
// Streams come from memory the caller keeps, or as file names the decoder reads through the
// file system in Decode. Each user sets its sources, decodes and leaves the decoder Reset.
// Streams must be 8-bit pictures of three colour components, neither progressive nor
// arithmetic-coded; a refused or damaged stream, or an alpha picture of another size, is
// fatal: "Error while decompressing" with the stream's name and the reason.
//
// Main thread only. Each decode has libjpeg state of its own, so decoders never meet.
class CJpegDecoder {
 public:
  static const int kChannelCount = 4;

  CJpegDecoder() = default;
  CJpegDecoder(const CJpegDecoder&) = delete;
  CJpegDecoder& operator=(const CJpegDecoder&) = delete;

  // A stream given, even of 0 bytes, is decoded (and an empty one refused).
  void SetColourSource(const uint8_t* data, size_t size);
  void SetAlphaSource(const uint8_t* data, size_t size);
  // Files Decode reads when no stream of that kind is set; a null name is ignored.
  void SetColourFileName(const char* name);
  void SetAlphaFileName(const char* name);
  // What messages call streams from memory.
  void SetSourceName(const char* name);
  void SetFlipRows(bool flip) { m_bFlipRows = flip; }

  // The next decodes also copy byte `channel` (0..3) of every texel into a plane of
  // width x height bytes, in the output's row order. Null when that plane isn't kept.
  void KeepChannel(int channel);
  const uint8_t* GetChannelPlane(int channel) const;

  // The texels, or null when there is no colour stream. A file name without its file is
  // fatal "No such file: %s".
  uint8_t* Decode();
  uint8_t* DecodeWithAlpha();
  uint8_t* DecodeColour();
  // The colour file, of any size, resampled to 512 x 512 (see CResample512) and made a
  // texture of that name; progressive and arithmetic-coded files are read too. Null,
  // silently, without a texture manager, a colour file name or a texture name; a missing
  // file is fatal "File %s not found".
  TextureRecord* DecodeFileTo512(const char* textureName);
  // A texture of that name from the output, or null when there is none.
  TextureRecord* CreateTexture(const char* textureName);

  static void FlipRows(uint8_t* texels, int32_t width, int32_t height);

  // Frees what the decoder owns and forgets every source, name and kept channel; flip rows
  // is set again.
  void Reset();

  int32_t GetWidth() const { return m_nWidth; }
  int32_t GetHeight() const { return m_nHeight; }
  const uint8_t* GetOutput() const { return m_Output.empty() ? nullptr : m_Output.data(); }

 private:
  struct SStream {
    const uint8_t* data = nullptr;
    size_t size = 0;
    bool present = false;
    std::vector<uint8_t> owned;  // the bytes of a file the decoder read itself

    void Set(const uint8_t* bytes, size_t count) {
      data = bytes;
      size = count;
      present = true;
    }
  };

  // False without a name; otherwise the file's bytes become the stream.
  static bool ReadNamedFile(SStream& stream, const CStr& fileName);
  void ReadColour();
  const char* StreamName(const CStr& fileName) const;
  void CopyChannelPlane(int channel);
  void BuildKeptPlanes();

  SStream m_Colour;
  SStream m_Alpha;
  CStr m_szColourFileName;
  CStr m_szAlphaFileName;
  CStr m_szSourceName;
  bool m_bFlipRows = true;
  std::vector<uint8_t> m_Output;
  bool m_abKeep[kChannelCount] = {};
  std::vector<uint8_t> m_aPlanes[kChannelCount];
  int32_t m_nWidth = 0;
  int32_t m_nHeight = 0;
};
