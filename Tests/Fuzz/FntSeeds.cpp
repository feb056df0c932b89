// Fonts of every version the writer makes, small enough to mutate quickly.
#include "Tests/Fuzz/FuzzSeeds.h"
#include "Tools/ContentBuilder/Writers/FontWriter.h"

namespace {

std::vector<FuzzSeeds::Seed> MakeSeeds() {
  std::vector<FuzzSeeds::Seed> seeds;
  for (uint16_t version : {0x0100, 0x0101, 0x0102, 0x0200, 0x0201}) {
    SFontRasterOptions options;
    options.nPixelSize = 8;
    options.nVersion = version;
    options.codes = {' ', '(', ')', 'A', 'e', 'x', 0xE9, 0x20AC, 0x416};
    seeds.push_back(WriteFNT(RasterizeFont(options).file));
  }
  return seeds;
}

const FuzzSeeds kSeeds("FntFuzz", MakeSeeds);

}  // namespace
