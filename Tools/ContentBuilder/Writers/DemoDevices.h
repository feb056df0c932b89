#pragma once

#include <string>
#include <vector>

#include "Tools/ContentBuilder/Writers/ArchiveWriter.h"
#include "Tools/ContentBuilder/Writers/RgbaImage.h"

// The pictures of the kitchens' cooking devices, JPT textures "Textures/Device_<name>" named
// after the catalogue's devices: the stove with its two rings, the pan with its handle, the
// grill's bars, the fryer's basket in its oil, the griddle's plate, the coffee machines with
// a black or a white button, the oven with its window and the wine devices' bottles. Opaque
// parts on a clear ground, in their own colours for the kitchen layouts to draw untinted.
std::vector<SArchiveFile> MakeDemoDevices();

// The picture of the named device (64 x 64 texels); a clear one for a name it doesn't know.
SRgbaImage PaintDevice(const std::string& name);
