#pragma once

#include <vector>

#include "Tools/ContentBuilder/Writers/MatWriter.h"

// The demo content's materials over the demo textures: "Default" and one of each kind.
struct SDemoMaterial {
  const char* name;  // the file is the name and ".mat"
  SMatFile file;
};

std::vector<SDemoMaterial> MakeDemoMaterials();
