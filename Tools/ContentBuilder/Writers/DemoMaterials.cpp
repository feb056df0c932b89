/*
 * Builds the demo's material descriptions and writes them, together with the compiled effects, as
 * shader content. MakeDemoMaterials pairs each name with an SMatFile from Material, and some of
 * these get their address modes, transforms, filter or environment settings changed afterwards.
 * MakeDemoShaders writes each effect of MakeDemoEffects to "FX/<name>" and each material's text to
 * "Materials/<name>.mat".
 */
#include "Tools/ContentBuilder/Writers/DemoMaterials.h"

#include <string>

#include "Tools/ContentBuilder/Writers/DemoEffects.h"

namespace {

SMatFile Material(const char* description, const char* type, const char* texture) {
  SMatFile file;
  file.description = description;
  file.type = type;
  file.texture = texture;
  return file;
}

}  // namespace

std::vector<SDemoMaterial> MakeDemoMaterials() {
  SMatFile crate = Material("Clamped checker", "Texture1", "DemoChecker.MPT");
  crate.addressU = crate.addressV = "Clamp";
  crate.version = "1.00";
  SMatFile tiles = Material("Mirrored rings, twice over", "Texture1", "DemoRings.MPT");
  tiles.addressU = tiles.addressV = "Mirror";
  // The 2 in the U row and the 2 in the V row give the "twice over" of this material's
  // description.
  tiles.transformU = {2, 0, 0};
  tiles.transformV = {0, 2, 0};
  tiles.filter = 0;
  SMatFile chrome = Material("Sky reflected on a checker", "EnvMapSkin", "DemoChecker.DCTZ");
  chrome.environmentTexture = "DemoSky.DCTZ";
  chrome.environmentBlend = 0.6f;
  // The opening sign's picture is swapped by redirecting this texture.
  SMatFile sign = Material("The opening sign's board", "Texture1Skin", "OpeningSignReplaceableTexture.mpt");
  sign.addressU = sign.addressV = "Clamp";
  return {
      {"Default", Material("The material of last resort", "Texture1", "DemoChecker.DCTZ")},
      {"DemoCrate", crate},
      {"DemoTiles", tiles},
      {"DemoSkin", Material("Skinned rings", "Texture1Skin", "DemoRings.MPT")},
      {"DemoChrome", chrome},
      {"DemoDecal", Material("Landscape under a projector", "TexProj", "DemoLandscape.DCTZ")},
      {"OpeningSign", sign},
  };
}

std::vector<SArchiveFile> MakeDemoShaders() {
  std::vector<SArchiveFile> files;
  for (const SDemoEffect& effect : MakeDemoEffects())
    files.push_back({std::string("FX/") + effect.name, WriteFXC(effect.effect)});
  // MakeDemoMaterials runs afresh here, so the written materials are always the ones it lists.
  for (const SDemoMaterial& material : MakeDemoMaterials()) {
    const std::string text = WriteMAT(material.file);
    // The material's text is copied byte for byte into the file's data.
    files.push_back({std::string("Materials/") + material.name + ".mat", {text.begin(), text.end()}});
  }
  return files;
}
