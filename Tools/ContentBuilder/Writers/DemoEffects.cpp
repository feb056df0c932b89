#include "Tools/ContentBuilder/Writers/DemoEffects.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "Platform/Gfx/ShaderAssembler.h"

namespace {

const uint32_t kBoneRegister = 20;
const uint32_t kBoneCount = 59;

const SFxcConstantSpec kWorldViewProj = {"mxWorldViewProj", 0, 4};
const SFxcConstantSpec kLightView = {"mxLightView", 4, 4};
const SFxcConstantSpec kWorld = {"mxWorld", 4, 4};
const SFxcConstantSpec kTexGen = {"mxTexGen", 8, 4};
const SFxcConstantSpec kBones = {"mxBone", kBoneRegister, kBoneCount * 4};
const std::vector<SFxcConstantSpec> kLights = {{"lightDir1", 12, 1},
                                               {"lightDir2", 13, 1},
                                               {"lightColor1", 14, 1},
                                               {"lightColor2", 15, 1},
                                               {"AmbientAndAlpha", 16, 1}};

// c17 = (4, 2, -1, 0): bone register stride, normal decoding, zero; c18 = (0.5, -0.5, 1, 0):
// clip space to texture space. Every program passes its texture coordinates on whole
// ("mov oT0, v1" gives u, v, 0, 1), as the fixed texture stages divide by the fourth.
const char kVertexDefinitions[] =
    "vs_2_0\n"
    "def c17, 4, 2, -1, 0\n"
    "def c18, 0.5, -0.5, 1, 0\n";

const char kStaticInputs[] =
    "dcl_position v0\n"
    "dcl_texcoord0 v1\n"
    "dcl_color0 v2\n";

// The skinned layout: v3 normal, v4 weights, v5 bone indices.
const char kSkinnedInputs[] =
    "dcl_position v0\n"
    "dcl_texcoord0 v1\n"
    "dcl_color0 v2\n"
    "dcl_normal v3\n"
    "dcl_texcoord1 v4\n"
    "dcl_texcoord2 v5\n";

const char kShadowSkinnedInputs[] =
    "dcl_position v0\n"
    "dcl_texcoord0 v1\n"
    "dcl_texcoord1 v4\n"
    "dcl_texcoord2 v5\n";

std::string Line(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Line(const char* format, ...) {
  char text[128];
  va_list arguments;
  va_start(arguments, format);
  vsnprintf(text, sizeof(text), format, arguments);
  va_end(arguments);
  return std::string(text) + "\n";
}

// destination = (source.xyz, 1) times the row-major matrix in c[base]..c[base + 3]; r11 is
// scratch.
std::string Transform(const char* destination, const char* source, uint32_t base) {
  return Line("mul r11, %s.x, c%u", source, base) + Line("mad r11, %s.y, c%u, r11", source, base + 1) +
         Line("mad r11, %s.z, c%u, r11", source, base + 2) + Line("add %s, r11, c%u", destination, base + 3);
}

// The weighted sum over four bones of the position (into r3) and, when asked, of the decoded
// normal (into r4). r0 holds the bones' first registers.
std::string SkinnedSums(bool normal) {
  std::string code = Line("mul r0, v5, c17.x");
  if (normal) code += Line("mad r10.xyz, v3, c17.y, c17.z");
  for (int bone = 0; bone < 4; ++bone) {
    const char weight = "xyzw"[bone];
    code += Line("mova a0.x, r0.%c", weight);
    code +=
        Line("mul r1, v0.x, c[a0.x + %u]", kBoneRegister) + Line("mad r1, v0.y, c[a0.x + %u], r1", kBoneRegister + 1) +
        Line("mad r1, v0.z, c[a0.x + %u], r1", kBoneRegister + 2) + Line("add r1, r1, c[a0.x + %u]", kBoneRegister + 3);
    code += bone == 0 ? Line("mul r3, r1, v4.x") : Line("mad r3, r1, v4.%c, r3", weight);
    if (!normal) continue;
    code += Line("mul r2, r10.x, c[a0.x + %u]", kBoneRegister) +
            Line("mad r2, r10.y, c[a0.x + %u], r2", kBoneRegister + 1) +
            Line("mad r2, r10.z, c[a0.x + %u], r2", kBoneRegister + 2);
    code += bone == 0 ? Line("mul r4, r2, v4.x") : Line("mad r4, r2, v4.%c, r4", weight);
  }
  return code;
}

// Two directional lights and the ambient colour on the model-space normal r4 (normalised into
// r7); the vertex colour times the light, alpha times the fade factor, goes to oD0.
const char kSkinnedLighting[] =
    "nrm r7.xyz, r4\n"
    "dp3 r8.x, r7, -c12\n"
    "dp3 r8.y, r7, -c13\n"
    "max r8.xy, r8, c17.w\n"
    "mul r9.xyz, c14, r8.x\n"
    "mad r9.xyz, c15, r8.y, r9\n"
    "add r9.xyz, r9, c16\n"
    "mov r9.w, c16.w\n"
    "mul oD0, v2, r9\n";

// Where the position r-source falls in the shadow map, for a projected look-up.
std::string ShadowCoordinates(const char* source, const char* output) {
  return Transform("r5", source, kLightView.reg) + Line("mul r6.xy, r5, c18.xy") +
         Line("mad %s.xy, r5.w, c18.x, r6.xy", output) + Line("mov %s.zw, r5.zw", output);
}

std::string StaticVertexProgram(bool shadow) {
  std::string code = kVertexDefinitions;
  code += kStaticInputs;
  code += Transform("oPos", "v0", kWorldViewProj.reg);
  if (shadow) code += ShadowCoordinates("v0", "oT1");
  return code + "mov oT0, v1\nmov oD0, v2\n";
}

// environment: texture coordinates in oT1 from the normal; shadow: in oT1, or oT2 beside them.
std::string SkinnedVertexProgram(bool environment, bool shadow) {
  std::string code = std::string(kVertexDefinitions) + kSkinnedInputs + SkinnedSums(true);
  code += Transform("oPos", "r3", kWorldViewProj.reg);
  code += kSkinnedLighting;
  if (environment) code += Transform("oT1.xy", "r7", kTexGen.reg);
  if (shadow) code += ShadowCoordinates("r3", environment ? "oT2" : "oT1");
  return code + "mov oT0, v1\n";
}

// The diffuse texture (t0, s0) times the vertex colour; with the environment map (t1, s1)
// the diffuse texture is first blended towards it by c0; with the shadow map (the next
// coordinates and sampler, white where nothing casts) the colour is darkened by 1 - a (1 - s),
// a in c0, or c1 beside a blend factor.
std::string PixelProgram(bool environment, bool shadow) {
  const int shadowUnit = environment ? 2 : 1;
  std::string code = "ps_2_0\ndef c2, 1, 0, 0, 0\ndcl v0\ndcl t0.xy\ndcl_2d s0\n";
  if (environment) code += "dcl t1.xy\ndcl_2d s1\n";
  if (shadow) code += Line("dcl t%d", shadowUnit) + Line("dcl_2d s%d", shadowUnit);
  code += "texld r0, t0, s0\n";
  if (environment) {
    code += "texld r1, t1, s1\nlrp r2.xyz, c0, r1, r0\nmov r0.xyz, r2\n";
  }
  code += "mul r0, r0, v0\n";
  if (shadow) {
    const int alpha = environment ? 1 : 0;
    code += Line("texldp r1, t%d, s%d", shadowUnit, shadowUnit) + Line("add r2, c2.x, -c%d", alpha) +
            Line("mad r2, c%d, r1, r2", alpha) + "mul r0.xyz, r0, r2\n";
  }
  return code + "mov oC0, r0\n";
}

// Shadow casters write black with the texture's alpha.
const char kCasterPixelProgram[] =
    "ps_2_0\n"
    "def c2, 0, 0, 0, 0\n"
    "dcl t0.xy\n"
    "dcl_2d s0\n"
    "texld r0, t0, s0\n"
    "mov r1, c2\n"
    "mov r1.w, r0.w\n"
    "mov oC0, r1\n";

// The fixed vertex format XYZ | DIFFUSE | TEX1; the projector's coordinates go to oT1.
std::string ProjectedVertexProgram() {
  return std::string(kVertexDefinitions) +
         "dcl_position v0\n"
         "dcl_color0 v1\n"
         "dcl_texcoord0 v2\n" +
         Transform("oPos", "v0", kWorldViewProj.reg) + Transform("oT1", "v0", kTexGen.reg) +
         "mov oT0, v2\nmov oD0, v1\n";
}

// The projector adds its light: the diffuse colour times (1 + projected texel).
const char kProjectedPixelProgram[] =
    "ps_2_0\n"
    "dcl v0\n"
    "dcl t0.xy\n"
    "dcl t1\n"
    "dcl_2d s0\n"
    "dcl_2d s1\n"
    "texld r0, t0, s0\n"
    "texldp r1, t1, s1\n"
    "mul r0, r0, v0\n"
    "mad_sat r0.xyz, r0, r1, r0\n"
    "mov oC0, r0\n";

std::vector<SFxcConstantSpec> With(std::vector<SFxcConstantSpec> constants, const std::vector<SFxcConstantSpec>& more) {
  constants.insert(constants.end(), more.begin(), more.end());
  return constants;
}

SFxcPass Pass(const SFxcProgram& vertex, const SFxcProgram& pixel, std::vector<SFxcSampler> samplers) {
  SFxcPass pass;
  pass.vertex = vertex;
  pass.pixel = pixel;
  pass.samplers = std::move(samplers);
  return pass;
}

SFxcEffect Effect(std::vector<SFxcTechnique> techniques) {
  SFxcEffect effect;
  effect.techniques = std::move(techniques);
  return effect;
}

// The main technique, and the vertex program alone as "VS_Only" for devices without pixel
// shaders 2.0.
SFxcEffect WithVertexOnly(const SFxcProgram& vertex, const SFxcProgram& pixel, std::vector<SFxcSampler> samplers) {
  return Effect({{"Main", {Pass(vertex, pixel, std::move(samplers))}}, {"VS_Only", {Pass(vertex, SFxcProgram(), {})}}});
}

SFxcEffect Single(const SFxcProgram& vertex, const SFxcProgram& pixel, std::vector<SFxcSampler> samplers) {
  return Effect({{"Main", {Pass(vertex, pixel, std::move(samplers))}}});
}

}  // namespace

SFxcProgram AssembleFxcProgram(const std::string& source, const std::vector<SFxcConstantSpec>& constants) {
  std::vector<Platform::Gfx::ShaderConstantRange> ranges;
  SFxcProgram program;
  for (const SFxcConstantSpec& constant : constants) {
    ranges.push_back({constant.name, constant.reg, constant.count});
    program.tables[2].push_back({constant.name, constant.reg, constant.count, {}});
  }
  std::string error;
  if (!Platform::Gfx::AssembleShader(source, &program.code, &error, ranges)) {
    fprintf(stderr, "demo effect doesn't assemble:\n%s\n%s", source.c_str(), error.c_str());
    abort();
  }
  return program;
}

std::vector<SDemoEffect> MakeDemoEffects() {
  const SFxcSampler diffuse = {"SamplerDiffuse", 0};
  const SFxcConstantSpec shadowAlpha = {"nShadowAlpha", 0, 1};
  const SFxcProgram texturedPixels = AssembleFxcProgram(PixelProgram(false, false), {});
  const SFxcProgram shadowedPixels = AssembleFxcProgram(PixelProgram(false, true), {shadowAlpha});
  const SFxcProgram casterPixels = AssembleFxcProgram(kCasterPixelProgram, {});
  const std::vector<SFxcConstantSpec> skinned = With({kWorldViewProj, kBones}, kLights);
  const std::vector<SFxcConstantSpec> environment = With(skinned, {kTexGen});
  const SFxcProgram skinnedCaster =
      AssembleFxcProgram(std::string(kVertexDefinitions) + kShadowSkinnedInputs + SkinnedSums(false) +
                             Transform("oPos", "r3", kLightView.reg) + "mov oT0, v1\n",
                         {kLightView, kBones});
  return {
      {"Tex1_NoShadow.fxc",
       WithVertexOnly(AssembleFxcProgram(StaticVertexProgram(false), {kWorldViewProj}), texturedPixels, {diffuse})},
      {"Tex1.fxc", Single(AssembleFxcProgram(StaticVertexProgram(true), {kWorldViewProj, kLightView}), shadowedPixels,
                          {diffuse, {"SamplerShadowMap", 1}})},
      {"Shadow.fxc", Single(AssembleFxcProgram(std::string(kVertexDefinitions) + kStaticInputs +
                                                   Transform("oPos", "v0", kLightView.reg) + "mov oT0, v1\n",
                                               {kLightView}),
                            casterPixels, {diffuse})},
      {"Tex1Skin_NoShadow.fxc",
       WithVertexOnly(AssembleFxcProgram(SkinnedVertexProgram(false, false), skinned), texturedPixels, {diffuse})},
      {"Tex1Skin.fxc", Single(AssembleFxcProgram(SkinnedVertexProgram(false, true), With(skinned, {kLightView})),
                              shadowedPixels, {diffuse, {"SamplerShadowMap", 1}})},
      {"ShadowSkin.fxc", Single(skinnedCaster, casterPixels, {diffuse})},
      {"EnvSkin_NoShadow.fxc",
       Single(AssembleFxcProgram(SkinnedVertexProgram(true, false), environment),
              AssembleFxcProgram(PixelProgram(true, false), {{"nBlendFactor", 0, 1}}), {diffuse, {"SamplerEnv", 1}})},
      {"EnvSkin.fxc",
       Single(AssembleFxcProgram(SkinnedVertexProgram(true, true), With(environment, {kLightView})),
              AssembleFxcProgram(PixelProgram(true, true), {{"nBlendFactor", 0, 1}, {"nShadowAlpha", 1, 1}}),
              {diffuse, {"SamplerEnv", 1}, {"SamplerShadowMap", 2}})},
      {"Tex1Proj.fx", Single(AssembleFxcProgram(ProjectedVertexProgram(), {kWorldViewProj, kWorld, kTexGen}),
                             AssembleFxcProgram(kProjectedPixelProgram, {}), {diffuse, {"SamplerProject", 1}})},
  };
}
