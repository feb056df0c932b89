// Writes the demo content's fonts: the engine's "System" font and the game's "default" font,
// each with its page (the on-screen keyboard's font comes with its folder, from "osk").
#include <cstdio>
#include <filesystem>
#include <string>

#include "Tools/ContentBuilder/Command.h"
#include "Tools/ContentBuilder/Writers/FontWriter.h"

namespace {

int WriteFonts(int argc, char** argv) {
  if (argc != 1) return 2;
  const struct {
    const char* path;
    int pixelSize;
  } kFonts[] = {
      {"Fonts/System.fnt", 24},
      {"Fonts/default.fnt", 32},
  };
  for (const auto& font : kFonts) {
    const std::filesystem::path path = std::filesystem::path(argv[0]) / font.path;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    SFontRasterOptions options;
    options.nPixelSize = font.pixelSize;
    if (!SaveFont(path.string(), RasterizeFont(options))) {
      fprintf(stderr, "fonts: can't write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}

const Command kFonts("fonts", "<folder>", WriteFonts, Command::kDemoStep);

}  // namespace
