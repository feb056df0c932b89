/*
 * Rasterises two fonts at fixed pixel sizes and writes each as an FNT file plus its page bitmap,
 * named after the FNT path with .bmp appended.
 */
#include "Tools/ContentBuilder/Writers/DemoFonts.h"

#include <string>

#include "Tools/ContentBuilder/Writers/FontWriter.h"

std::vector<SArchiveFile> MakeDemoFonts() {
  const struct {
    const char* path;
    int pixelSize;
  } kFonts[] = {
      {"Fonts/System.fnt", 24},
      {"Fonts/default.fnt", 32},
  };
  std::vector<SArchiveFile> files;
  for (const auto& font : kFonts) {
    SFontRasterOptions options;
    options.nPixelSize = font.pixelSize;
    const SRasterizedFont rasterized = RasterizeFont(options);
    files.push_back({font.path, WriteFNT(rasterized.file)});
    // Page path, e.g. Fonts/System.fnt.bmp.
    files.push_back({std::string(font.path) + ".bmp", WriteFontPageBMP(rasterized.page)});
  }
  return files;
}
