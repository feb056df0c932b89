#pragma once

#include <vector>

#include "Tools/ContentBuilder/Writers/ArchiveWriter.h"

// The demo content's sounds by their paths below the content folder: short synthesised
// effect samples as 44,100 Hz WAVE files ("OSK/press.wav", "Sounds/click.wav", ...) and
// the music tracks "Music/menu.ogg" and "Music/cook1.ogg" to "Music/cook3.ogg", a few
// seconds each at a low bit rate.
std::vector<SArchiveFile> MakeDemoSounds();
