#include <gtest/gtest.h>

#include <string>

#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/CCompiledFx.h"
#include "Fulcra/Render/CCompiledFxLibrary.h"
#include "Fulcra/Render/CResource.h"
#include "Fulcra/Render/SEffectPass.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/ByteBuffer.h"
#include "Tools/ContentBuilder/Writers/FxcWriter.h"

namespace {

// Stand-in byte code: these tests read files without a device, so no shader is made from it.
SFxcProgram Program(std::vector<uint8_t> code, std::vector<SFxcConstant> lookups) {
  SFxcProgram program;
  program.code = std::move(code);
  program.tables[0] = {{"first", 9, 1, {1, 2}}};
  program.tables[2] = std::move(lookups);
  return program;
}

SFxcPass FullPass() {
  SFxcPass pass;
  pass.pairs = {{7, 1}, {27, 0}};
  pass.triples = {{{{0, 1, 2}}, {{0, 5, 2}, {1, 6, 2}}}};
  pass.vertex = Program({1, 2, 3, 4}, {{"mxWorldViewProj", 0, 4, {}}, {"lightDir1", 12, 1, {0, 0, 128, 63}}});
  pass.pixel = Program({5, 6, 7, 8, 9}, {{"nShadowAlpha", 2, 1, {}}});
  pass.samplers = {{"SamplerDiffuse", 0}, {"SamplerShadowMap", 1}};
  return pass;
}

// A pass whose pixel program is empty, so the file holds no sampler list for it.
SFxcPass VertexOnlyPass() {
  SFxcPass pass;
  pass.vertex = Program({10, 11, 12, 13}, {{"mxWorldViewProj", 4, 4, {}}});
  return pass;
}

SFxcEffect TwoTechniques(uint16_t version) {
  SFxcEffect effect;
  effect.version = version;
  effect.techniques = {{"Main", {FullPass(), VertexOnlyPass()}}, {"VS_Only", {VertexOnlyPass(), FullPass()}}};
  return effect;
}

void ExpectProgram(const SFxProgram& read, const SFxcProgram& written, bool vertex) {
  EXPECT_EQ(read.m_bVertex, vertex);
  EXPECT_EQ(read.m_bHasCode, !written.code.empty());
  EXPECT_EQ(read.m_Code, written.code);
  for (size_t table = 0; table < 3; ++table) {
    ASSERT_EQ(read.m_aTables[table].size(), written.tables[table].size());
    for (size_t i = 0; i < written.tables[table].size(); ++i) {
      const SFxConstant& constant = read.m_aTables[table][i];
      EXPECT_EQ(constant.m_szName, written.tables[table][i].name);
      EXPECT_EQ(constant.m_nRegister, written.tables[table][i].reg);
      EXPECT_EQ(constant.m_nSecond, written.tables[table][i].second);
      EXPECT_EQ(constant.m_Data, written.tables[table][i].data);
    }
  }
}

void ExpectPass(const SFxPass& read, const SFxcPass& written, bool withRecords) {
  EXPECT_EQ(read.m_Pairs, withRecords ? written.pairs : decltype(written.pairs){});
  for (size_t list = 0; list < 2; ++list) {
    EXPECT_EQ(read.m_aTriples[list], withRecords ? written.triples[list] : decltype(written.triples[list]){});
  }
  ExpectProgram(read.m_Vertex, written.vertex, true);
  ExpectProgram(read.m_Pixel, written.pixel, false);
  ASSERT_EQ(read.m_Samplers.size(), written.samplers.size());
  for (size_t i = 0; i < written.samplers.size(); ++i) {
    EXPECT_EQ(read.m_Samplers[i].m_szName, written.samplers[i].name);
    EXPECT_EQ(read.m_Samplers[i].m_nRegister, written.samplers[i].reg);
  }
}

void ExpectEffect(const CCompiledFx& read, const SFxcEffect& written) {
  ASSERT_EQ(read.m_Techniques.size(), written.techniques.size());
  for (size_t t = 0; t < written.techniques.size(); ++t) {
    EXPECT_EQ(read.m_Techniques[t].m_szName, written.techniques[t].name);
    ASSERT_EQ(read.m_Techniques[t].m_Passes.size(), written.techniques[t].passes.size());
    for (size_t p = 0; p < written.techniques[t].passes.size(); ++p) {
      ExpectPass(read.m_Techniques[t].m_Passes[p], written.techniques[t].passes[p],
                 written.version == SFxcEffect::kVersion101);
    }
  }
}

void Read(CCompiledFx& effect, const std::vector<uint8_t>& file) {
  effect.Read(file.data(), file.size(), "FX\\Test.fxc");
}

}  // namespace

// Version 1.01 passes carry their record lists before the programs; 1.00 passes begin with the
// vertex program. Either way the pass after a pixel program of size 0 (no sampler list) reads
// right.
TEST(CCompiledFx, BothVersionsReadBackWhatWasWritten) {
  for (uint16_t version : {SFxcEffect::kVersion100, SFxcEffect::kVersion101}) {
    const SFxcEffect written = TwoTechniques(version);
    CCompiledFx effect;
    Read(effect, WriteFXC(written));
    ExpectEffect(effect, written);
  }
}

TEST(CCompiledFx, LookupsSearchTheThirdTableByExactName) {
  CCompiledFx effect;
  Read(effect, WriteFXC(TwoTechniques(SFxcEffect::kVersion101)));
  const SFxPass& pass = *effect.GetFirstPass();
  ASSERT_NE(CCompiledFx::FindVertexConstant(pass, "lightDir1"), nullptr);
  EXPECT_EQ(CCompiledFx::FindVertexConstant(pass, "lightDir1")->m_nRegister, 12u);
  EXPECT_EQ(CCompiledFx::FindVertexConstant(pass, "LIGHTDIR1"), nullptr);
  EXPECT_EQ(CCompiledFx::FindVertexConstant(pass, "first"), nullptr) << "only the third table is searched";
  EXPECT_EQ(CCompiledFx::FindVertexConstant(pass, "nShadowAlpha"), nullptr);
  ASSERT_NE(CCompiledFx::FindPixelConstant(pass, "nShadowAlpha"), nullptr);
  EXPECT_EQ(CCompiledFx::FindPixelConstant(pass, "nShadowAlpha")->m_nRegister, 2u);
  ASSERT_NE(CCompiledFx::FindSampler(pass, "SamplerShadowMap"), nullptr);
  EXPECT_EQ(CCompiledFx::FindSampler(pass, "SamplerShadowMap")->m_nRegister, 1u);
  EXPECT_EQ(CCompiledFx::FindSampler(pass, "SamplerEnv"), nullptr);
  ASSERT_NE(effect.FindTechnique(), nullptr);
  EXPECT_EQ(effect.FindTechnique(), &effect.m_Techniques[1]);
}

TEST(CCompiledFx, TextsKeepTheirFirst255Characters) {
  SFxcEffect written;
  written.techniques = {{std::string(300, 'T'), {VertexOnlyPass()}}};
  CCompiledFx effect;
  Read(effect, WriteFXC(written));
  EXPECT_EQ(effect.m_Techniques[0].m_szName, std::string(255, 'T'));
  EXPECT_EQ(effect.m_Techniques[0].m_Passes[0].m_Vertex.m_Code, written.techniques[0].passes[0].vertex.code);
}

TEST(CCompiledFxDeathTest, OtherVersionsAreFatal) {
  for (const auto& [version, message] : {std::pair<uint16_t, const char*>{0x0200, "Unsupported version 2.00"},
                                         {0x0102, "Unsupported version 1.02"},
                                         {0x00FF, "Unsupported version 0.255"}}) {
    SFxcEffect written = TwoTechniques(SFxcEffect::kVersion100);
    written.version = version;
    CCompiledFx effect;
    EXPECT_EXIT(Read(effect, WriteFXC(written)), testing::ExitedWithCode(1),
                std::string("CCompiledFx_Load.cpp\\([0-9]+\\): FX\\\\Test\\.fxc: ") + message);
  }
}

// Every cut of the file, and counts larger than the rest of it, stop with the file's name.
TEST(CCompiledFxDeathTest, DamagedFilesAreFatal) {
  const std::vector<uint8_t> good = WriteFXC(TwoTechniques(SFxcEffect::kVersion101));
  std::vector<std::vector<uint8_t>> damaged;
  for (size_t size : {size_t(0), size_t(5), size_t(9), good.size() / 3, good.size() / 2, good.size() - 1}) {
    damaged.emplace_back(good.begin(), good.begin() + size);
  }
  std::vector<uint8_t> hugeTechniqueCount = good;
  hugeTechniqueCount[6] = 0xFF;
  damaged.push_back(hugeTechniqueCount);
  std::vector<uint8_t> hugeCodeSize = good;
  // The first pass's vertex program size follows the tag, version, technique count, "Main"
  // and the pass count, then the three record lists.
  const size_t codeSize = 4 + 2 + 4 + 5 + 4 + (4 + 2 * 8) + (4 + 12) + (4 + 2 * 12);
  ASSERT_EQ(hugeCodeSize[codeSize], 4);
  hugeCodeSize[codeSize + 3] = 0x7F;
  damaged.push_back(hugeCodeSize);
  for (const std::vector<uint8_t>& file : damaged) {
    CCompiledFx effect;
    EXPECT_EXIT(Read(effect, file), testing::ExitedWithCode(1), "FX\\\\Test.fxc: effect file ends early")
        << file.size();
  }
}

namespace {

// An effect of one technique holding that many passes of no programs.
SFxcEffect EmptyPasses(size_t count) {
  SFxcEffect effect;
  effect.version = SFxcEffect::kVersion100;
  effect.techniques = {{"T", std::vector<SFxcPass>(count)}};
  return effect;
}

// One technique of one pass, whose vertex program holds that many constants in its first table.
SFxcEffect ManyConstants(size_t count) {
  SFxcEffect effect = EmptyPasses(1);
  SFxcProgram& vertex = effect.techniques[0].passes[0].vertex;
  vertex.code = {1};
  vertex.tables[0].resize(count);
  return effect;
}

SFxcEffect ManyPairs(size_t count) {
  SFxcEffect effect = EmptyPasses(1);
  effect.version = SFxcEffect::kVersion101;
  effect.techniques[0].passes[0].pairs.resize(count);
  return effect;
}

}  // namespace

// What an effect becomes counts, not its bytes: a pass of eight bytes takes hundreds in memory.
// Techniques, passes, their records, constants and samplers together may number 65536; one
// more is refused before room is made for it, naming the file.
TEST(CCompiledFxDeathTest, RecordsPastTheBudgetAreRefused) {
  SFxcEffect techniques;
  techniques.techniques.resize(65537);
  const struct {
    const char* name;
    SFxcEffect effect;
  } kCases[] = {
      {"passes", EmptyPasses(65536)},
      {"techniques", techniques},
      {"constants", ManyConstants(65535)},
      {"record lists", ManyPairs(65535)},
  };
  for (const auto& c : kCases) {
    CCompiledFx effect;
    EXPECT_EXIT(Read(effect, WriteFXC(c.effect)), testing::ExitedWithCode(1),
                "ContentBudget\\.cpp\\([0-9]+\\): FX\\\\Test\\.fxc: 65537 records, more than the 65536 records "
                "effects may have")
        << c.name;
  }
  CCompiledFx effect;
  Read(effect, WriteFXC(EmptyPasses(65535)));
  EXPECT_EQ(effect.m_Techniques[0].m_Passes.size(), 65535u);
}

namespace {

// A mounted content folder with effects in "FX/" and the effect library.
class CCompiledFxLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { m_pLibrary = new CCompiledFxLibrary; }
  void TearDown() override {
    delete m_pLibrary;
    g_Display.m_bLowShaders = false;
    EXPECT_EQ(GetDeviceResourceCount(), 0u);
  }

  void AddEffect(const char* name, const SFxcEffect& effect) {
    const std::vector<uint8_t> bytes = WriteFXC(effect);
    m_Folder.Add(std::string("FX/") + name, std::string(bytes.begin(), bytes.end()));
  }

  CVfsFolder m_Folder;
  CCompiledFxLibrary* m_pLibrary = nullptr;
};

}  // namespace

TEST_F(CCompiledFxLibraryTest, AnEffectLoadsOnceAndGoesWithItsLastReference) {
  AddEffect("Tex1.fxc", TwoTechniques(SFxcEffect::kVersion101));
  m_Folder.Mount(false);
  EXPECT_EQ(CCompiledFxLibrary::Get(), m_pLibrary);
  CCompiledFx* first = LoadCompiledFx("Tex1.fxc");
  CCompiledFx* second = LoadCompiledFx("TEX1.FXC");
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->m_nRefCount, 2u);
  EXPECT_EQ(m_pLibrary->m_Effects.GetCount(), 1u);
  ASSERT_NE(m_pLibrary->m_Effects.FindValue("ID$Tex1.fxc"), nullptr);
  // Four passes, each with a vertex program, two of them with a pixel program.
  EXPECT_EQ(GetDeviceResourceCount(), 6u);
  ReleaseCompiledFx(first);
  EXPECT_EQ(m_pLibrary->m_Effects.GetCount(), 1u);
  ReleaseCompiledFx(second);
  EXPECT_EQ(m_pLibrary->m_Effects.GetCount(), 0u);
  EXPECT_EQ(GetDeviceResourceCount(), 0u);
}

// Below pixel shaders 2.0 pixel programs make no shader, but their tables and the sampler list
// are still read, so the rest of the file stays in step.
TEST_F(CCompiledFxLibraryTest, WithoutPixelShadersPixelProgramsAreReadButMakeNoShader) {
  AddEffect("Tex1.fxc", TwoTechniques(SFxcEffect::kVersion100));
  m_Folder.Mount(false);
  g_Display.m_bLowShaders = true;
  CCompiledFx* effect = LoadCompiledFx("Tex1.fxc");
  const SFxPass& pass = *effect->GetFirstPass();
  EXPECT_NE(pass.m_Vertex.m_pShader, nullptr);
  EXPECT_TRUE(pass.m_Pixel.m_bHasCode);
  EXPECT_EQ(pass.m_Pixel.m_pShader, nullptr);
  EXPECT_EQ(pass.m_Samplers.size(), 2u);
  EXPECT_NE(CCompiledFx::FindPixelConstant(pass, "nShadowAlpha"), nullptr);
  EXPECT_EQ(effect->m_Techniques[1].m_szName, "VS_Only");
  EXPECT_EQ(GetDeviceResourceCount(), 4u) << "the four vertex programs";
  ReleaseCompiledFx(effect);
}

TEST_F(CCompiledFxLibraryTest, AMissingEffectIsFatal) {
  m_Folder.Mount(false);
  EXPECT_EXIT(LoadCompiledFx("Missing.fxc"), testing::ExitedWithCode(1), "Effect file FX\\\\Missing.fxc not found");
}

// A material draws with the first pass of the first technique, or of "VS_Only"; an effect
// without it can't serve the material.
TEST_F(CCompiledFxLibraryTest, AMaterialsEffectWithoutItsPassIsFatal) {
  SFxcEffect noPasses;
  noPasses.techniques = {{"Main", {}}};
  AddEffect("Empty.fxc", noPasses);
  AddEffect("Main.fxc", TwoTechniques(SFxcEffect::kVersion101));
  AddEffect("NoVertexOnly.fxc", SFxcEffect{0, SFxcEffect::kVersion100, {{"Main", {FullPass()}}}});
  m_Folder.Mount(false);
  SEffectPass main;
  main.Load("Main.fxc");
  EXPECT_EQ(main.m_pPass, main.m_pEffect->GetFirstPass());
  SEffectPass vertexOnly;
  vertexOnly.Load("Main.fxc", true);
  EXPECT_EQ(vertexOnly.m_pPass, &main.m_pEffect->m_Techniques[1].m_Passes[0]);
  EXPECT_EQ(main.m_pEffect->m_nRefCount, 2u);
  SEffectPass failing;
  EXPECT_EXIT(failing.Load("Empty.fxc"), testing::ExitedWithCode(1), "Effect file Empty.fxc has no first pass");
  EXPECT_EXIT(failing.Load("NoVertexOnly.fxc", true), testing::ExitedWithCode(1),
              "Effect file NoVertexOnly.fxc has no \"VS_Only\" pass");
  vertexOnly.Release();
  main.Release();
}
