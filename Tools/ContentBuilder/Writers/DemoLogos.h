#pragma once

#include <vector>

#include "Tools/ContentBuilder/Writers/ArchiveWriter.h"

// The splash picture that the start-up shows, in "Logos/": "SplashEN.jpg" and
// "SplashDE.jpg" for English and German, and "Splash.mpt" for every other language. Each is
// a plate with a pan on it over a band in the colours of its language.
std::vector<SArchiveFile> MakeDemoLogos();
// logos <folder>: writes the splash pictures below the folder.
