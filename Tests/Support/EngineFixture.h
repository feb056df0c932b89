#pragma once

#include <cstdint>
#include <vector>

#include "Fulcra/Program/Engine.h"
#include "Fulcra/Render/CResource_Shader.h"
#include "Fulcra/Render/CResource_VertexDeclaration.h"

namespace TestSupport {

// Runs the program's entry (window, device, shutdown) with the test's function in place
// of the game; the arguments follow the program's name. Returns the entry's status.
int RunEngine(GameMainFunction game, std::vector<const char*> arguments = {});

// Takes back the quit the pump took, and the close it noted, so that the frames can run on:
// for tests that run a program's frames in steps, or pump outside a run of the engine.
void TakeBackQuit();

// Shader assembly to byte code; fails the test on bad assembly.
std::vector<uint8_t> AssembleCode(const char* source);

// The fixture's transform vertex shader, a pixel shader and the device-layer vertex
// layout, as device resources: a device reset brings them back.
struct SShaderResources {
  explicit SShaderResources(const char* pixelShader);
  // Sets them on the engine's device with an identity transform.
  void Use() const;

  CResource_VertexShader* m_pVertexShader;
  CResource_PixelShader* m_pPixelShader;
  CResource_VertexDeclaration* m_pDeclaration;
};

// The engine's back buffer at the middle of the screen.
uint32_t MiddlePixel();

}  // namespace TestSupport
