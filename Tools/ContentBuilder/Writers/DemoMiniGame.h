#pragma once

#include <cstdint>
#include <vector>

#include "Tools/ContentBuilder/Writers/ArchiveWriter.h"

// The mini game's shape: 256 x 256 bytes, the top row first, kMiniGameShapeCell inside a disc
// in the middle and kMiniGameOutsideCell around it.
const uint8_t kMiniGameShapeCell = 20;
const uint8_t kMiniGameOutsideCell = 200;
std::vector<uint8_t> MakeMiniGameMask();

// The mini game's pictures: the mask "App/MiniGame/minigame_mask.raw", the surface
// "Textures/minigame_surface.jpg" (JPEG) and the cream blob "Textures/minigame_blob.jpt", a
// white disc whose alpha fades towards its rim.
std::vector<SArchiveFile> MakeDemoMiniGame();
