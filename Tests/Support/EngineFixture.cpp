/*
 * Helpers for tests that run the engine. They launch it with given arguments, undo a quit request,
 * and assemble shaders into device resources bound with an identity transform. They also read back
 * the back buffer's middle pixel.
 */
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>

#include "Fulcra/Program/CloseRequest.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Platform/Gfx/ShaderAssembler.h"
#include "Support/GLDeviceFixture.h"

namespace TestSupport {

int RunEngine(GameMainFunction game, std::vector<const char*> arguments) {
  // Puts a program name in front, so the given arguments arrive as argv[1] onward.
  arguments.insert(arguments.begin(), "Pannato");
  return EngineMain(static_cast<int>(arguments.size()), arguments.data(), game);
}

void TakeBackQuit() {
  // The display's quit flag and the close request are both cleared, so a later RunEngine is not
  // stopped at once.
  g_Display.m_bQuit = false;
  ResetCloseRequest();
}

std::vector<uint8_t> AssembleCode(const char* source) {
  std::vector<uint8_t> code;
  std::string error;
  EXPECT_TRUE(Platform::Gfx::AssembleShader(source, &code, &error)) << error;
  return code;
}

SShaderResources::SShaderResources(const char* pixelShader) {
  const std::vector<uint8_t> vertexCode = AssembleCode(kTransformVertexShader);
  const std::vector<uint8_t> pixelCode = AssembleCode(pixelShader);
  m_pVertexShader = CreateVertexShaderResource(vertexCode.data(), static_cast<uint32_t>(vertexCode.size()));
  m_pPixelShader = CreatePixelShaderResource(pixelCode.data(), static_cast<uint32_t>(pixelCode.size()));
  m_pDeclaration = CreateVertexDeclarationResource(kVertexElements);
}

void SShaderResources::Use() const {
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  g_pDevice->SetVertexShader(m_pVertexShader->GetObject());
  g_pDevice->SetPixelShader(m_pPixelShader->GetObject());
  g_pDevice->SetVertexDeclaration(m_pDeclaration->GetObject());
  // Four registers of four floats hold the whole identity matrix, starting at register 0.
  g_pDevice->SetVertexShaderConstantF(0, identity, 4);
}

uint32_t MiddlePixel() {
  const uint32_t width = static_cast<uint32_t>(g_Display.m_nClientWidth);
  std::vector<uint32_t> pixels(width * static_cast<uint32_t>(g_Display.m_nClientHeight));
  EXPECT_EQ(g_pDevice->ReadBackBuffer(pixels.data(), width * 4), Platform::Gfx::Result::Ok);
  // Half the buffer lands at the start of the middle row. Adding half the width steps to its
  // centre: at 640 by 480 that is row 240, column 320.
  return pixels[pixels.size() / 2 + width / 2];
}

}  // namespace TestSupport
