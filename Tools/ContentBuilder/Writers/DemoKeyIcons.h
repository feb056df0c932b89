#pragma once

#include <vector>

#include "Tools/ContentBuilder/Writers/ArchiveWriter.h"

// The pictures of keys and mouse buttons that fonts show in text, in "Icons/Textures/" under
// the names the font resource binds: 32 x 32 BMPs of a key cap with its label (a letter,
// an arrow or a key's short name), and of a mouse with its active button lit.
std::vector<SArchiveFile> MakeDemoKeyIcons();
