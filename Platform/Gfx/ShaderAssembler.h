#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform::Gfx {

// Direct3D 9 shader assembly ("vs_2_0", "ps_2_0", ...) to byte code for CreateVertexShader and
// CreatePixelShader. False with the assembler's messages, one a line, when the source is wrong.
bool AssembleShader(const std::string& source, std::vector<uint8_t>* byteCode, std::string* error);

}  // namespace Platform::Gfx
