/*
 * Assembles Direct3D 9 shader assembly text with MojoShader. Each given constant range is
 * described as a float4 array in the output's constant table, and the assembler's errors are
 * gathered into one message per line.
 */
#include "Platform/Gfx/ShaderAssembler.h"

#include <mojoshader.h>

namespace Platform::Gfx {

namespace {

// Each range as an array of float4 vectors.
std::vector<MOJOSHADER_symbol> Symbols(const std::vector<ShaderConstantRange>& constants) {
  std::vector<MOJOSHADER_symbol> symbols;
  for (const ShaderConstantRange& range : constants) {
    // One row of four floats per element, with as many elements as the range has registers; for
    // example, 8 registers become float4[8].
    const MOJOSHADER_symbolTypeInfo info = {
        MOJOSHADER_SYMCLASS_VECTOR, MOJOSHADER_SYMTYPE_FLOAT, 1, 4, range.m_nRegisterCount, 0, nullptr};
    // The symbol points into the range's name, which stays valid while constants lives, and that
    // covers the assemble call.
    symbols.push_back(
        {range.m_szName.c_str(), MOJOSHADER_SYMREGSET_FLOAT4, range.m_nRegister, range.m_nRegisterCount, info});
  }
  return symbols;
}

}  // namespace

bool AssembleShader(const std::string& source, std::vector<uint8_t>* byteCode, std::string* error,
                    const std::vector<ShaderConstantRange>& constants) {
  const std::vector<MOJOSHADER_symbol> symbols = Symbols(constants);
  const MOJOSHADER_parseData* assembled =
      MOJOSHADER_assemble("", source.c_str(), static_cast<unsigned int>(source.size()), nullptr, 0,
                          symbols.empty() ? nullptr : symbols.data(), static_cast<unsigned int>(symbols.size()),
                          nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr);
  error->clear();
  // Each message is prefixed with the position MojoShader reports for it.
  for (int i = 0; i < assembled->error_count; ++i) {
    const MOJOSHADER_error& failure = assembled->errors[i];
    *error += "line " + std::to_string(failure.error_position) + ": " + failure.error + "\n";
  }
  const bool ok = assembled->error_count == 0;
  if (ok) {
    const uint8_t* output = reinterpret_cast<const uint8_t*>(assembled->output);
    // Byte code is written only on success; on failure byteCode keeps whatever it held before.
    byteCode->assign(output, output + assembled->output_len);
  }
  // Freed on both paths, after any output has been copied.
  MOJOSHADER_freeParseData(assembled);
  return ok;
}

}  // namespace Platform::Gfx
