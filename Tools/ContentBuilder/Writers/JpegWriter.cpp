/*
 * Encodes an SRgbaImage as a JPEG held in memory, through libjpeg. WriteJPEG sets up a compressor
 * that writes into a memory destination. It converts each row from RGBA into the chosen component
 * layout with ConvertTexel, feeds the rows one at a time, and copies the finished bytes into a
 * vector. WriteAlphaJPEG copies the image's alpha into the three colour channels of an opaque copy
 * and encodes that with the default options.
 */
#include "Tools/ContentBuilder/Writers/JpegWriter.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

// Grey uses one component and CMYK four; RGB and any other value use three.
int ComponentCount(SJpegOptions::EColours colours) {
  switch (colours) {
    case SJpegOptions::kGrey:
      return 1;
    case SJpegOptions::kCmyk:
      return 4;
    default:
      return 3;
  }
}

// Texel x of the row in the file's components.
void ConvertTexel(const uint8_t* rgba, SJpegOptions::EColours colours, uint8_t* out) {
  switch (colours) {
    case SJpegOptions::kGrey:
      // The integer weights add up to 256, so the shift by 8 divides by 256 and the +128 rounds.
      // For white, (255 * 256 + 128) >> 8 = 255.
      out[0] = uint8_t((rgba[0] * 77 + rgba[1] * 150 + rgba[2] * 29 + 128) >> 8);
      break;
    case SJpegOptions::kCmyk:
      for (int c = 0; c < 3; ++c) out[c] = uint8_t(255 - rgba[c]);
      out[3] = 255;  // Adobe's inverted black: none
      break;
    default:
      for (int c = 0; c < 3; ++c) out[c] = rgba[c];
  }
}

}  // namespace

std::vector<uint8_t> WriteJPEG(const SRgbaImage& image, const SJpegOptions& options) {
  const int components = ComponentCount(options.eColours);
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // With a null buffer, jpeg_mem_dest has libjpeg allocate the output and fill in buffer and size
  // when compression finishes.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = JDIMENSION(image.nWidth);
  info.image_height = JDIMENSION(image.nHeight);
  info.input_components = components;
  // The input colour space has to be set before jpeg_set_defaults, which picks its defaults from
  // it.
  info.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 4 ? JCS_CMYK : JCS_RGB;
  jpeg_set_defaults(&info);
  // TRUE limits the quantisation tables to baseline-compatible values.
  jpeg_set_quality(&info, options.nQuality, TRUE);
  if (options.bProgressive) jpeg_simple_progression(&info);
  info.arith_code = options.bArithmetic ? TRUE : FALSE;
  jpeg_start_compress(&info, TRUE);
  // One row buffer, of width times components bytes, is reused for every scanline.
  std::vector<uint8_t> row(size_t(image.nWidth) * size_t(components));
  // Each jpeg_write_scanlines call advances next_scanline by one, which ends the loop after the
  // last row.
  while (info.next_scanline < info.image_height) {
    for (int x = 0; x < image.nWidth; ++x) {
      ConvertTexel(image.At(x, int(info.next_scanline)), options.eColours, row.data() + size_t(x) * size_t(components));
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // The bytes are copied out because the buffer belongs to libjpeg's allocation; it is released
  // with free just after.
  std::vector<uint8_t> file(buffer, buffer + size);
  free(buffer);
  return file;
}

std::vector<uint8_t> WriteAlphaJPEG(const SRgbaImage& image, int quality) {
  SRgbaImage grey(image.nWidth, image.nHeight);
  for (size_t i = 0; i < grey.rgba.size(); i += 4) {
    // The grey copy is the same size as the source, so the same byte index reaches the source's
    // alpha at i + 3.
    for (int c = 0; c < 3; ++c) grey.rgba[i + size_t(c)] = image.rgba[i + 3];
    grey.rgba[i + 3] = 255;
  }
  SJpegOptions options;
  options.nQuality = quality;
  return WriteJPEG(grey, options);
}
