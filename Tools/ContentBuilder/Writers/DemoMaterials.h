#pragma once

#include <vector>

#include "Tools/ContentBuilder/Writers/ArchiveWriter.h"
#include "Tools/ContentBuilder/Writers/MatWriter.h"

// The demo content's materials over the demo textures: "Default", one of each kind and the
// opening sign's "OpeningSign".
struct SDemoMaterial {
  const char* name;  // the file is the name and ".mat"
  SMatFile file;
};

std::vector<SDemoMaterial> MakeDemoMaterials();

// The demo content's compiled effects "FX/<name>" and materials "Materials/<name>.mat", where
// models and scenes look for their materials, by their paths below the content folder.
std::vector<SArchiveFile> MakeDemoShaders();
