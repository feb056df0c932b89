#pragma once

#include <optional>
#include <vector>

#include "Tools/ContentBuilder/Writers/ArchiveWriter.h"

// The content writers' demo files of this test program, kept beside the program so that the
// program's other test processes read them instead of making them again (the music alone
// takes seconds). The copy is tied to the program's size and time: a rebuilt program makes
// its own.
std::optional<std::vector<SArchiveFile>> ReadDemoContentCache();
// Written whole to a file of the process's own, then renamed over the copy, so that a reader
// never sees half of it.
void WriteDemoContentCache(const std::vector<SArchiveFile>& files);
