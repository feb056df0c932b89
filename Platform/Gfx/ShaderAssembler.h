#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform::Gfx {

// A named run of float constant registers, written into the byte code's constant table. A
// vertex shader that indexes constants through a0 needs the run it indexes described so.
struct ShaderConstantRange {
  std::string m_szName;
  uint32_t m_nRegister;
  uint32_t m_nRegisterCount;
};

// Direct3D 9 shader assembly ("vs_2_0", "ps_2_0", ...) to byte code for CreateVertexShader and
// CreatePixelShader. False with the assembler's messages, one a line, when the source is wrong.
bool AssembleShader(const std::string& source, std::vector<uint8_t>* byteCode, std::string* error,
                    const std::vector<ShaderConstantRange>& constants = {});

}  // namespace Platform::Gfx
