// JPT textures with and without alpha, JPEG files for the 512 x 512 path and a raw mask.
#include "Tests/Fuzz/FuzzSeeds.h"
#include "Tools/ContentBuilder/Writers/JpegWriter.h"
#include "Tools/ContentBuilder/Writers/JptWriter.h"
#include "Tools/ContentBuilder/Writers/ProceduralTextures.h"
#include "Tools/ContentBuilder/Writers/RawMaskWriter.h"

namespace {

std::vector<FuzzSeeds::Seed> JptSeeds() {
  SJpegOptions progressive;
  progressive.bProgressive = true;
  return {
      WriteJPT(PaintRings(16, 16), 75), WriteJPT(WriteJPEG(PaintChecker(24, 8, 4)), {}),
      WriteJPEG(PaintSky(20, 12)),      WriteJPEG(PaintBars(16, 16), progressive),
      WriteRawMask(PaintGlow(8, 8)),
  };
}

const FuzzSeeds kJpt("JptFuzz", JptSeeds);

}  // namespace
