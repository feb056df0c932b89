// Writes the demo content's effects into "<folder>/FX" and its materials into the folder.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "Tools/ContentBuilder/Command.h"
#include "Tools/ContentBuilder/Writers/ByteBuffer.h"
#include "Tools/ContentBuilder/Writers/DemoEffects.h"
#include "Tools/ContentBuilder/Writers/DemoMaterials.h"

namespace {

bool Save(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (SaveBytes(path, bytes)) return true;
  fprintf(stderr, "shaders: can't write %s\n", path.c_str());
  return false;
}

int WriteShaders(int argc, char** argv) {
  if (argc != 1) return 2;
  const std::string folder = std::string(argv[0]) + "/";
  mkdir((folder + "FX").c_str(), 0755);
  for (const SDemoEffect& effect : MakeDemoEffects()) {
    if (!Save(folder + "FX/" + effect.name, WriteFXC(effect.effect))) return 1;
  }
  for (const SDemoMaterial& material : MakeDemoMaterials()) {
    const std::string text = WriteMAT(material.file);
    if (!Save(folder + material.name + ".mat", std::vector<uint8_t>(text.begin(), text.end()))) return 1;
  }
  return 0;
}

const Command kShaders("shaders", "<folder>", WriteShaders, Command::kDemoStep);

}  // namespace
