#include "Fulcra/Render/DefaultShaders.h"

#include <string>

#include "Fulcra/Core/Error.h"
#include "Platform/Gfx/ShaderAssembler.h"

namespace {

// The transform is the engine's row-major matrix in c0..c3 as it stands, so a position (a row
// vector) is x c0 + y c1 + z c2 + w c3.
const char kVertexShader[] =
    "vs_2_0\n"
    "dcl_position v0\n"
    "dcl_color v1\n"
    "dcl_texcoord v2\n"
    "mul r0, v0.x, c0\n"
    "mad r0, v0.y, c1, r0\n"
    "mad r0, v0.z, c2, r0\n"
    "mad oPos, v0.w, c3, r0\n"
    "mov oD0, v1\n"
    "mov oT0, v2\n";

// Colour scaling: the vertex colour is multiplied by the colour scale in c0 and saturated.
// Every ordinary draw runs with a scale of (1, 1, 1, 1), so the batches' doubled bytes give
// full intensity and opacity from an argument of 128 (stored 255) and half from 64 (stored
// 128), alpha included. DrawFullScreenTexture alone runs with (1, 1, 1, 2), so that its
// quad's white with alpha 128 draws unchanged and fully opaque.
const char kTexturedPixelShader[] =
    "ps_2_0\n"
    "dcl v0\n"
    "dcl t0.xy\n"
    "dcl_2d s0\n"
    "texld r0, t0, s0\n"
    "mul_sat r1, v0, c0\n"
    "mul r0, r0, r1\n"
    "mov oC0, r0\n";

const char kUntexturedPixelShader[] =
    "ps_2_0\n"
    "dcl v0\n"
    "mul_sat r0, v0, c0\n"
    "mov oC0, r0\n";

std::vector<uint8_t> Assemble(const char* source) {
  std::vector<uint8_t> code;
  std::string error;
  if (!Platform::Gfx::AssembleShader(source, &code, &error))
    FATAL("Default shader doesn't assemble: %s", error.c_str());
  return code;
}

}  // namespace

SShaderPair* CreateDefaultShaderPair(bool textured) {
  // Assembled once; the device resources keep their own copies for restoring.
  static const std::vector<uint8_t> kVertexCode = Assemble(kVertexShader);
  static const std::vector<uint8_t> kTexturedCode = Assemble(kTexturedPixelShader);
  static const std::vector<uint8_t> kUntexturedCode = Assemble(kUntexturedPixelShader);
  const std::vector<uint8_t>& pixelCode = textured ? kTexturedCode : kUntexturedCode;
  return new SShaderPair{CreateVertexShaderResource(kVertexCode.data(), static_cast<uint32_t>(kVertexCode.size())),
                         CreatePixelShaderResource(pixelCode.data(), static_cast<uint32_t>(pixelCode.size())), 0};
}

void DeleteDefaultShaderPair(SShaderPair* pair) {
  DeleteDeviceResource(pair->m_pVertexShader);
  DeleteDeviceResource(pair->m_pPixelShader);
  delete pair;
}
