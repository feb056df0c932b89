#pragma once

#include <vector>

#include "Tools/ContentBuilder/Writers/ArchiveWriter.h"

// The demo content's paths by their paths below the content folder: "Splines/DemoLoop.spl"
// (a closed loop, then an open path) and "Effects/Splines/DemoSwirl.spl" (one open swirl
// rising from the origin, for particles to follow from their emitter).
std::vector<SArchiveFile> MakeDemoSplines();

// The demo content's camera flight "Cameras/DemoFlight.cam": a keyed track (10 eye keys and
// 5 target keys at 25 keys a second, turning about y) and a static view of the origin;
// "Cameras/EffectCamera.cam": one static track looking from (0, 0, 2.405) at the origin, y
// up, a quarter turn of view, as the interface's camera sees its layouts.
std::vector<SArchiveFile> MakeDemoCameras();
