#pragma once

#include <vector>

#include "Tools/ContentBuilder/Writers/ArchiveWriter.h"

// The game's 57 effect sounds as short Ogg Vorbis files "Sounds/Game/<name>.ogg", named as
// the game's sound table names them and listed in "App/Configs/GameSounds.xml": clicks for
// buttons, chimes for money and awards, noise for the trash and pouring, and the cooking
// loops (frying, coffee, soup) a whole number of cycles long, so that they repeat without a
// click.
std::vector<SArchiveFile> MakeDemoGameSounds();
