/*
 * Tests the content builder's demo shaders and materials from three sides. Each compiled effect
 * from WriteFXC is read back with CCompiledFx, and its first pass is searched for the constants
 * and samplers the material classes look up. Each demo material is registered with a
 * CMaterialContent, along with one solid texture per texture name, and is loaded through the
 * shader manager. WriteMAT's text is checked byte for byte. The built ContentBuilder's "shaders"
 * command is then run, and its files are compared with what the in-process writers produce.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "Fulcra/Render/CCompiledFx.h"
#include "Fulcra/Render/CResource.h"
#include "Fulcra/Render/CShaderManager.h"
#include "Support/MaterialContent.h"
#include "Support/TempFolder.h"
#include "Tools/ContentBuilder/Writers/DemoEffects.h"
#include "Tools/ContentBuilder/Writers/DemoMaterials.h"
#include "Tools/ContentBuilder/Writers/FxcWriter.h"

namespace {

// Expected names for one effect. Entries are matched to MakeDemoEffects by position, not by name.
struct SEffectNames {
  const char* file;
  std::vector<const char*> vertexConstants;
  std::vector<const char*> pixelConstants;
  std::vector<const char*> samplers;
  bool vertexOnly;  // has a "VS_Only" technique
};

// The constants every skinned, lit effect shares. Skinned puts them ahead of an effect's own
// names.
const std::vector<const char*> kSkinned = {"mxWorldViewProj", "mxBone",      "lightDir1",      "lightDir2",
                                           "lightColor1",     "lightColor2", "AmbientAndAlpha"};

// Takes the extra names by value and inserts the shared seven at the front, so
// Skinned({"mxTexGen"}) gives those seven followed by mxTexGen, eight in all.
std::vector<const char*> Skinned(std::vector<const char*> more) {
  more.insert(more.begin(), kSkinned.begin(), kSkinned.end());
  return more;
}

}  // namespace

// Every effect the material classes load, with the parameters they look up.
TEST(DemoShaders, EveryEffectHasTheParametersItsMaterialsLookUp) {
  // The order must match MakeDemoEffects, because the loop compares by index and checks each
  // entry's file name at that index.
  const SEffectNames kEffects[] = {
      {"Tex1_NoShadow.fxc", {"mxWorldViewProj"}, {}, {"SamplerDiffuse"}, true},
      {"Tex1.fxc", {"mxWorldViewProj", "mxLightView"}, {"nShadowAlpha"}, {"SamplerDiffuse", "SamplerShadowMap"}, false},
      {"Shadow.fxc", {"mxLightView"}, {}, {"SamplerDiffuse"}, false},
      {"Tex1Skin_NoShadow.fxc", Skinned({}), {}, {"SamplerDiffuse"}, true},
      {"Tex1Skin.fxc", Skinned({"mxLightView"}), {"nShadowAlpha"}, {"SamplerDiffuse", "SamplerShadowMap"}, false},
      {"ShadowSkin.fxc", {"mxLightView", "mxBone"}, {}, {"SamplerDiffuse"}, false},
      {"EnvSkin_NoShadow.fxc", Skinned({"mxTexGen"}), {"nBlendFactor"}, {"SamplerDiffuse", "SamplerEnv"}, false},
      {"EnvSkin.fxc",
       Skinned({"mxTexGen", "mxLightView"}),
       {"nBlendFactor", "nShadowAlpha"},
       {"SamplerDiffuse", "SamplerEnv", "SamplerShadowMap"},
       false},
      {"Tex1Proj.fx", {"mxWorldViewProj", "mxWorld", "mxTexGen"}, {}, {"SamplerDiffuse", "SamplerProject"}, false},
  };
  const std::vector<SDemoEffect> effects = MakeDemoEffects();
  // A size mismatch stops the test here; otherwise the index loop below would read past kEffects.
  ASSERT_EQ(effects.size(), std::size(kEffects));
  for (size_t i = 0; i < effects.size(); ++i) {
    const SEffectNames& expected = kEffects[i];
    EXPECT_STREQ(effects[i].name, expected.file);
    const std::vector<uint8_t> bytes = WriteFXC(effects[i].effect);
    CCompiledFx effect;
    effect.Read(bytes.data(), bytes.size(), expected.file);
    const SFxPass& pass = *effect.GetFirstPass();
    for (const char* name : expected.vertexConstants) {
      EXPECT_NE(CCompiledFx::FindVertexConstant(pass, name), nullptr) << expected.file << " " << name;
    }
    for (const char* name : expected.pixelConstants) {
      EXPECT_NE(CCompiledFx::FindPixelConstant(pass, name), nullptr) << expected.file << " " << name;
    }
    for (const char* name : expected.samplers) {
      EXPECT_NE(CCompiledFx::FindSampler(pass, name), nullptr) << expected.file << " " << name;
    }
    // Requiring equal counts means the pass declares no sampler beyond those listed, so an
    // unexpected extra sampler fails the test.
    EXPECT_EQ(pass.m_Samplers.size(), expected.samplers.size()) << expected.file;
    // FindTechnique() must be non-null exactly for the vertex-only entries. ASSERT stops the test
    // before the dereference below when it isn't.
    ASSERT_EQ(effect.FindTechnique() != nullptr, expected.vertexOnly) << expected.file;
    if (expected.vertexOnly) {
      const SFxPass& vertexOnly = effect.FindTechnique()->m_Passes[0];
      // The vertex-only pass carries no pixel code, yet it still transforms with mxWorldViewProj.
      EXPECT_FALSE(vertexOnly.m_Pixel.m_bHasCode);
      EXPECT_NE(CCompiledFx::FindVertexConstant(vertexOnly, "mxWorldViewProj"), nullptr);
    }
  }
}

// Each demo material loads as its own type once its textures are there.
TEST(DemoShaders, TheDemoMaterialsLoad) {
  {
    // The inner scope destroys the content and every shader it holds before the device-resource
    // count is checked after it.
    CMaterialContent content(false);
    const std::vector<SDemoMaterial> materials = MakeDemoMaterials();
    std::set<std::string> textures;
    for (const SDemoMaterial& material : materials) {
      content.AddMaterial(material.name, material.file);
      // A set adds a texture shared by several materials only once.
      textures.insert(material.file.texture);
      if (!material.file.environmentTexture.empty()) textures.insert(material.file.environmentTexture);
    }
    // A ".DCTZ" name is also found as ".MPT", which is what the test writes.
    for (const std::string& texture : textures) {
      // Keeps the text before the last dot and appends ".MPT". A name with no dot makes rfind
      // return npos, substr then keeps the whole name, and "Oak" becomes "Oak.MPT".
      content.AddSolidTexture(texture.substr(0, texture.rfind('.')) + ".MPT", 0x808080FF);
    }
    // Materials are listed with "Default" first.
    EXPECT_EQ(materials[0].name, std::string("Default"));
    for (const SDemoMaterial& material : materials) {
      CShader* shader = content.Shaders().LoadMaterial(material.name);
      // A loaded shader reports its material's name and the type named in its file. Each is
      // released so that nothing stays held once the scope ends.
      EXPECT_STREQ(shader->GetName(), material.name);
      EXPECT_STREQ(shader->GetTypeName(), material.file.type.c_str());
      content.Shaders().ReleaseMaterial(shader);
    }
  }
  // Zero here means every device resource the loads created was freed with the content.
  EXPECT_EQ(GetDeviceResourceCount(), 0u);
}

// Version 1.00 text is compared whole. Version 1.01 adds "Detail 0" after the texture line and the
// environment lines after TransformV.
TEST(MatWriter, LinesEndInCrLfAndOnly101HasTheWordAfterTheTexture) {
  SMatFile file;
  file.description = "Oak";
  file.texture = "Oak.MPT";
  file.version = "1.00";
  EXPECT_EQ(
      WriteMAT(file),
      "MAT\r\n1.00\r\n\"Oak\"\r\nTexture1\r\nTexture \"Oak.MPT\"\r\nAddressU Wrap\r\nAddressV Wrap\r\nBorder 0\r\n"
      "Filter 1\r\nTransformU 1 0 0\r\nTransformV 0 1 0\r\n");
  file.version = "1.01";
  file.environmentTexture = "Sky.MPT";
  file.environmentBlend = 0.25f;
  const std::string text = WriteMAT(file);
  // Only the placement of the 1.01-only lines is checked, through find, not the whole text.
  EXPECT_NE(text.find("Texture \"Oak.MPT\"\r\nDetail 0\r\nAddressU"), std::string::npos);
  EXPECT_NE(text.find("TransformV 0 1 0\r\nEnvTexture \"Sky.MPT\"\r\nEnvBlend 0.25\r\n"), std::string::npos);
}

TEST(DemoShaders, TheShadersCommandWritesTheEffectsIntoFxAndTheMaterialsIntoMaterials) {
  CTempFolder folder;
  // PANNATO_BINARY_DIR is a string literal joined at compile time with the builder's path.
  const std::string builder = PANNATO_BINARY_DIR "/Tools/ContentBuilder/ContentBuilder";
  // system returns 0 only when the builder exits successfully.
  ASSERT_EQ(system((builder + " shaders " + folder.GetPath()).c_str()), 0);
  for (const SDemoEffect& effect : MakeDemoEffects()) {
    const std::vector<uint8_t> bytes = WriteFXC(effect.effect);
    // Each written file must equal the in-process writer's bytes, so the command and the writer
    // can't drift apart.
    EXPECT_EQ(folder.Read(std::string("FX/") + effect.name), std::string(bytes.begin(), bytes.end())) << effect.name;
  }
  for (const SDemoMaterial& material : MakeDemoMaterials()) {
    EXPECT_EQ(folder.Read(std::string("Materials/") + material.name + ".mat"), WriteMAT(material.file))
        << material.name;
  }
  // Without its folder argument the command must fail. Its stderr is discarded to keep the test
  // output quiet.
  EXPECT_NE(system((builder + " shaders 2>/dev/null").c_str()), 0);
}
