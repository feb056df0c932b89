// Writes the demo content's procedurally drawn textures, a few in each texture format.
#include <cstdio>
#include <filesystem>
#include <string>

#include "Tools/ContentBuilder/Command.h"
#include "Tools/ContentBuilder/Writers/BmpWriter.h"
#include "Tools/ContentBuilder/Writers/ByteBuffer.h"
#include "Tools/ContentBuilder/Writers/DctzWriter.h"
#include "Tools/ContentBuilder/Writers/MptWriter.h"
#include "Tools/ContentBuilder/Writers/ProceduralTextures.h"

namespace {

// Colour bars as 8-bit indices into the bars' own eight colours.
std::vector<uint8_t> PaletteBars(int width, int height, std::vector<uint32_t>& palette) {
  const SRgbaImage bars = PaintBars(width, height);
  std::vector<uint8_t> indices(size_t(width) * height);
  for (size_t i = 0; i < indices.size(); ++i) {
    const uint8_t* t = bars.rgba.data() + i * 4;
    const uint32_t colour = uint32_t(t[3]) << 24 | t[0] << 16 | t[1] << 8 | t[2];
    size_t index = 0;
    while (index < palette.size() && palette[index] != colour) ++index;
    if (index == palette.size()) palette.push_back(colour);
    indices[i] = static_cast<uint8_t>(index);
  }
  return indices;
}

int WriteTextures(int argc, char** argv) {
  if (argc != 1) return 2;
  // The "Texture" resources' own folder.
  const std::string folder = std::string(argv[0]) + "/Textures/";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::vector<uint32_t> palette;
  const std::vector<uint8_t> barIndices = PaletteBars(64, 64, palette);
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } kFiles[] = {
      {"DemoChecker.DCTZ", WriteDCTZ(PaintChecker(256, 256, 32))},
      {"DemoSky.DCTZ", WriteDCTZ(PaintSky(256, 256))},
      {"DemoLandscape.DCTZ", WriteDCTZ(PaintLandscape(512, 256))},
      {"DemoRings.MPT", WriteMPT(PaintRings(128, 128))},
      {"DemoChecker.MPT", WriteMPT(PaintChecker(64, 64, 8), 0x0100)},
      {"DemoBars8.BMP", WriteBMP8(64, 64, barIndices, palette)},
      {"DemoBars16.BMP", WriteBMP(PaintBars(64, 64), {16})},
      {"DemoSky24.BMP", WriteBMP(PaintSky(64, 64), {24})},
      {"DemoGlow32.BMP", WriteBMP(PaintGlow(64, 64), {32})},
  };
  for (const auto& file : kFiles) {
    if (!SaveBytes(folder + file.name, file.bytes)) {
      fprintf(stderr, "textures: can't write %s%s\n", folder.c_str(), file.name);
      return 1;
    }
  }
  return 0;
}

const Command kTextures("textures", "<folder>", WriteTextures, Command::kDemoStep);

}  // namespace
