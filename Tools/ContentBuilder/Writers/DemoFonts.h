#pragma once

#include <vector>

#include "Tools/ContentBuilder/Writers/ArchiveWriter.h"

// The demo content's fonts, each with its page "<font>.bmp": the engine's "Fonts/System.fnt"
// and the game's "Fonts/default.fnt" (the on-screen keyboard's font comes with its folder).
std::vector<SArchiveFile> MakeDemoFonts();
