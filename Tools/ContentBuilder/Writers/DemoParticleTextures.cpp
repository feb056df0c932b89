/*
 * Paints the four particle textures procedurally and encodes each as an MPT file at its path below
 * "Effects/Textures/".
 */
#include "Tools/ContentBuilder/Writers/DemoParticleTextures.h"

#include "Tools/ContentBuilder/Writers/MptWriter.h"
#include "Tools/ContentBuilder/Writers/ProceduralTextures.h"

std::vector<SArchiveFile> MakeDemoParticleTextures() {
  return {
      {"Effects/Textures/Star.MPT", WriteMPT(PaintStar(64))},
      {"Effects/Textures/Dot.MPT", WriteMPT(PaintGlow(32, 32))},
      {"Effects/Textures/Sparks.MPT", WriteMPT(PaintSparkAtlas(32, 4, 2))},
      {"Effects/Textures/Burst.MPT", WriteMPT(PaintBurst(128, 16))},
  };
}
