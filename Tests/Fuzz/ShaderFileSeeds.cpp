// The demo effects and materials, and an effect of each version with every record kind, for
// the FXC and MAT targets.
#include "Tests/Fuzz/FuzzSeeds.h"
#include "Tools/ContentBuilder/Writers/DemoEffects.h"
#include "Tools/ContentBuilder/Writers/DemoMaterials.h"
#include "Tools/ContentBuilder/Writers/FxcWriter.h"

namespace {

// Builds one effect that uses each pass record kind: pairs, triples, vertex and pixel code,
// constant tables and samplers. A second pass holds only the vertex data, so "Main" has two passes
// and "VS_Only" has one.
SFxcEffect EveryRecord(uint16_t version) {
  SFxcPass pass;
  pass.pairs = {{7, 1}};
  pass.triples = {{{{0, 1, 2}}, {{1, 5, 2}}}};
  pass.vertex.code = {1, 2, 3, 4};
  pass.vertex.tables = {{{{"a", 1, 1, {9}}}, {}, {{"mxWorldViewProj", 0, 4, {}}}}};
  pass.pixel.code = {5, 6, 7, 8};
  pass.samplers = {{"SamplerDiffuse", 0}};
  SFxcPass vertexOnly;
  vertexOnly.vertex = pass.vertex;
  SFxcEffect effect;
  effect.version = version;
  effect.techniques = {{"Main", {pass, vertexOnly}}, {"VS_Only", {vertexOnly}}};
  return effect;
}

// The every-record effect is written once in each version, then each demo effect is added as
// WriteFXC writes it.
std::vector<FuzzSeeds::Seed> FxcSeeds() {
  std::vector<FuzzSeeds::Seed> seeds = {WriteFXC(EveryRecord(SFxcEffect::kVersion100)),
                                        WriteFXC(EveryRecord(SFxcEffect::kVersion101))};
  for (const SDemoEffect& effect : MakeDemoEffects()) seeds.push_back(WriteFXC(effect.effect));
  return seeds;
}

// Each demo material's text becomes a seed byte for byte, with no terminating NUL.
std::vector<FuzzSeeds::Seed> MatSeeds() {
  std::vector<FuzzSeeds::Seed> seeds;
  for (const SDemoMaterial& material : MakeDemoMaterials()) {
    const std::string text = WriteMAT(material.file);
    seeds.emplace_back(text.begin(), text.end());
  }
  return seeds;
}

// Each registration pairs a fuzz target's name with the function that makes its seeds.
const FuzzSeeds kFxc("FxcFuzz", FxcSeeds);
const FuzzSeeds kMat("MatFuzz", MatSeeds);

}  // namespace
