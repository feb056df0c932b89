// Small textures in every layout the writers make, for the DCTZ, MPT and BMP targets.
#include "Tests/Fuzz/FuzzSeeds.h"
#include "Tools/ContentBuilder/Writers/BmpWriter.h"
#include "Tools/ContentBuilder/Writers/DctzWriter.h"
#include "Tools/ContentBuilder/Writers/MptWriter.h"
#include "Tools/ContentBuilder/Writers/ProceduralTextures.h"

namespace {

// Two DCTZ seeds: a checker image and a rings image of a different size.
std::vector<FuzzSeeds::Seed> DctzSeeds() { return {WriteDCTZ(PaintChecker(16, 16, 4)), WriteDCTZ(PaintRings(32, 16))}; }

// Two MPT seeds written with 0x0100 and 0x0101. The second also carries one extra block tagged
// INFO with three bytes.
std::vector<FuzzSeeds::Seed> MptSeeds() {
  return {WriteMPT(PaintRings(4, 4), 0x0100), WriteMPT(PaintBars(8, 2), 0x0101, {{{'I', 'N', 'F', 'O'}, {1, 2, 3}}})};
}

// The same bars image at 16, 24 and 32 bits, with the flag set for every depth but 24. It is
// followed by a paletted 4 by 2 image whose eight indices all fall inside its four-colour palette.
std::vector<FuzzSeeds::Seed> BmpSeeds() {
  std::vector<FuzzSeeds::Seed> seeds;
  for (int bits : {16, 24, 32}) seeds.push_back(WriteBMP(PaintBars(4, 4), {bits, bits != 24}));
  seeds.push_back(WriteBMP8(4, 2, {0, 1, 2, 3, 3, 2, 1, 0}, {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF}));
  return seeds;
}

const FuzzSeeds kDctz("DctzFuzz", DctzSeeds);
const FuzzSeeds kMpt("MptFuzz", MptSeeds);
const FuzzSeeds kBmp("BmpFuzz", BmpSeeds);

}  // namespace
