#pragma once

#include <vector>

#include "Tools/ContentBuilder/Writers/ArchiveWriter.h"

// The particle effects' textures, as MPT files below "Effects/Textures/": "Star.MPT", "Dot.MPT"
// (a soft round glow) and "Sparks.MPT" (2 rows x 4 columns of spark cells).
std::vector<SArchiveFile> MakeDemoParticleTextures();
