#pragma once

#include <vector>

#include "Tools/ContentBuilder/Writers/ArchiveWriter.h"

// The particle effects' textures, as MPT files below "Effects/Textures/": "Star.MPT", "Dot.MPT"
// (a soft round glow), "Sparks.MPT" (2 rows x 4 columns of spark cells) and "Burst.MPT" (a
// firework's rays).
std::vector<SArchiveFile> MakeDemoParticleTextures();
