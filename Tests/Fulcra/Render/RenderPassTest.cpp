/*
 * Tests the render pass registry. Passes register themselves and are found by name without regard
 * to case. Unregistering one moves the last pass into its slot. BeginPass and EndPass set and
 * clear the active pass and call its hooks. Destroying a pass that was never registered ends the
 * process. The active pass also decides which material shaders draw.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Fulcra/Render/CShaderManager.h"
#include "Fulcra/Render/RenderPass.h"
#include "Support/MaterialContent.h"

namespace {

// Counts the Begin and End calls made on it; on its own it is never registered.
class CTestPass : public CRenderPass {
 public:
  explicit CTestPass(const char* name) : CRenderPass(name) {}
  void Begin() override { ++m_nBegun; }
  void End() override { ++m_nEnded; }
  int m_nBegun = 0;
  int m_nEnded = 0;
};

// Registered while it lives.
struct CRegisteredPass : CTestPass {
  // Registers itself on construction; destroying it takes it off the list, as the first test
  // shows.
  explicit CRegisteredPass(const char* name) : CTestPass(name) { RegisterPass(this); }
};

}  // namespace

TEST(RenderPass, UnregisteringPutsTheLastPassInItsPlace) {
  // The registry starts empty here, so passes from other tests must be gone by the time this runs.
  EXPECT_EQ(GetRegisteredPassCount(), 0u);
  EXPECT_EQ(FindShadowMapPass(), nullptr);
  EXPECT_EQ(GetActivePass(), nullptr);
  auto first = std::make_unique<CRegisteredPass>("Reflection");
  CRegisteredPass second("ShadowMap");
  CRegisteredPass third("Glow");
  EXPECT_EQ(FindShadowMapPass(), &second);
  EXPECT_EQ(FindPass("GLOW"), &third);
  // Removing the pass at index 0 moves the last pass, "Glow", into that slot, so registration
  // order is not kept.
  first.reset();
  ASSERT_EQ(GetRegisteredPassCount(), 2u);
  EXPECT_EQ(GetRegisteredPass(0), &third);
  EXPECT_EQ(GetRegisteredPass(1), &second);
  EXPECT_EQ(FindPass("Reflection"), nullptr);
}

TEST(RenderPass, APassIsActiveBetweenItsBeginAndEnd) {
  CRegisteredPass pass("ShadowMap");
  BeginPass(&pass);
  EXPECT_EQ(GetActivePass(), &pass);
  EXPECT_EQ(pass.m_nBegun, 1);
  EndPass();
  EXPECT_EQ(GetActivePass(), nullptr);
  EXPECT_EQ(pass.m_nEnded, 1);
}

TEST(RenderPassDeathTest, DestroyingAPassThatWasNeverRegisteredIsFatal) {
  // A bare CTestPass never registers, so its destructor must exit with code 1 and name the pass.
  EXPECT_EXIT({ CTestPass pass("Ghost"); }, testing::ExitedWithCode(1),
              "RenderPass.cpp\\([0-9]+\\): \"Ghost\" was not registered");
}

TEST(RenderPass, ASettingTakesTheDecimalValueOfItsText) {
  float value = 0;
  ParseFloatSetting({"0.75", &value});
  EXPECT_EQ(value, 0.75f);
  // The exponent form works too: -12.5e1 gives -125.
  ParseFloatSetting({"-12.5e1", &value});
  EXPECT_EQ(value, -125.0f);
}

// With no pass active every material draws; while the "ShadowMap" pass is active only the
// shadow-capable ones do, and no material draws in another pass.
TEST(RenderPass, MaterialsServeNoPassOrTheirShadowPass) {
  // The lower-case name still counts as the shadow-map pass.
  CRegisteredPass shadow("shadowmap");
  CRegisteredPass other("Glow");
  {
    CMaterialContent content;
    struct Case {
      const char* type;
      bool castsShadows;
    };
    const Case kCases[] = {{"Texture1", true}, {"Texture1Skin", true}, {"ShadowEnvMapSkin", true}, {"TexProj", false}};
    for (const Case& c : kCases) {
      content.AddMaterial(c.type, CMaterialContent::Material(c.type, "White.MPT"));
      CShader* shader = content.Shaders().LoadMaterial(c.type);
      // With no pass active, every material draws.
      EXPECT_TRUE(shader->IsForCurrentPass()) << c.type;
      BeginPass(&shadow);
      EXPECT_EQ(shader->IsForCurrentPass(), c.castsShadows) << c.type;
      EndPass();
      BeginPass(&other);
      EXPECT_FALSE(shader->IsForCurrentPass()) << c.type;
      EndPass();
      content.Shaders().ReleaseMaterial(shader);
    }
  }
}
