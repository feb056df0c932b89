#pragma once

#include <vector>

#include "Tools/ContentBuilder/Writers/ArchiveWriter.h"

// The demo content's sounds by their paths below the content folder: short synthesised
// effect samples as 44,100 Hz WAVE files in "Sounds/" and the music tracks
// "Music/menu.ogg" and "Music/cook1.ogg" to "Music/cook3.ogg", synthesised tunes of 30 to
// 60 seconds at a low bit rate, each in a key and a tempo of its own, that loop
// without a seam. The on-screen keyboard's samples come with its own folder.
std::vector<SArchiveFile> MakeDemoSounds();
