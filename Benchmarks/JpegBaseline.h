#pragma once

// libjpeg-turbo decoding a JPEG file to RGB with nothing around it: the baseline of the
// texture decoders' benchmarks.

#include <cstdio>
#include <vector>

#include <jpeglib.h>

inline void DecodeJpegToRgb(const std::vector<uint8_t>& file, std::vector<uint8_t>& pixels) {
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, const_cast<unsigned char*>(file.data()), file.size());
  jpeg_read_header(&info, TRUE);
  jpeg_start_decompress(&info);
  pixels.resize(size_t(info.output_width) * info.output_height * info.output_components);
  while (info.output_scanline < info.output_height) {
    JSAMPROW rows[1] = {pixels.data() + size_t(info.output_scanline) * info.output_width * info.output_components};
    jpeg_read_scanlines(&info, rows, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
}
