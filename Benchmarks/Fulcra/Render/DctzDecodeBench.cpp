// Decoding a 1024 x 1024 DCTZ texture, against libjpeg-turbo decoding the same picture as
// a JPEG of about the same quality (4:2:0 chroma like DCTZ).
#include <benchmark/benchmark.h>
#include <jpeglib.h>

#include <cstdio>
#include <vector>

#include "Fulcra/Render/TextureFiles.h"
#include "Tools/ContentBuilder/Writers/DctzWriter.h"
#include "Tools/ContentBuilder/Writers/ProceduralTextures.h"

namespace {

const int kSize = 1024;
// Quality at which the JPEG's error on this picture is close to the DCTZ file's.
const int kJpegQuality = 90;

const SRgbaImage& Picture() {
  static const SRgbaImage kPicture = PaintLandscape(kSize, kSize);
  return kPicture;
}

std::vector<uint8_t> EncodeJpeg(const SRgbaImage& image) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = image.nWidth;
  info.image_height = image.nHeight;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, kJpegQuality, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(image.nWidth * 3);
  while (info.next_scanline < info.image_height) {
    for (int x = 0; x < image.nWidth; ++x) {
      for (int c = 0; c < 3; ++c) row[x * 3 + c] = image.At(x, info.next_scanline)[c];
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<uint8_t> out(buffer, buffer + size);
  free(buffer);
  return out;
}

std::vector<uint8_t> DecodeJpeg(const std::vector<uint8_t>& file) {
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, const_cast<unsigned char*>(file.data()), file.size());
  jpeg_read_header(&info, TRUE);
  jpeg_start_decompress(&info);
  std::vector<uint8_t> pixels(size_t(info.output_width) * info.output_height * info.output_components);
  while (info.output_scanline < info.output_height) {
    JSAMPROW rows[1] = {pixels.data() + size_t(info.output_scanline) * info.output_width * info.output_components};
    jpeg_read_scanlines(&info, rows, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return pixels;
}

}  // namespace

static void BM_DctzDecode1024(benchmark::State& state) {
  const std::vector<uint8_t> file = WriteDCTZ(Picture());
  for (auto _ : state) {
    STextureImage image = DecodeDCTZ(file.data(), file.size(), "bench.DCTZ");
    benchmark::DoNotOptimize(image.pixels.data());
  }
  state.counters["file_bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_DctzDecode1024)->Unit(benchmark::kMillisecond);

static void BM_DctzDecode1024_Baseline(benchmark::State& state) {
  const std::vector<uint8_t> file = EncodeJpeg(Picture());
  for (auto _ : state) {
    std::vector<uint8_t> pixels = DecodeJpeg(file);
    benchmark::DoNotOptimize(pixels.data());
  }
  state.counters["file_bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_DctzDecode1024_Baseline)->Unit(benchmark::kMillisecond);
