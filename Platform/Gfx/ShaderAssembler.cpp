#include "Platform/Gfx/ShaderAssembler.h"

#include <mojoshader.h>

namespace Platform::Gfx {

bool AssembleShader(const std::string& source, std::vector<uint8_t>* byteCode, std::string* error) {
  const MOJOSHADER_parseData* assembled =
      MOJOSHADER_assemble("", source.c_str(), static_cast<unsigned int>(source.size()), nullptr, 0, nullptr,
                          0, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr);
  error->clear();
  for (int i = 0; i < assembled->error_count; ++i) {
    const MOJOSHADER_error& failure = assembled->errors[i];
    *error += "line " + std::to_string(failure.error_position) + ": " + failure.error + "\n";
  }
  const bool ok = assembled->error_count == 0;
  if (ok) {
    const uint8_t* output = reinterpret_cast<const uint8_t*>(assembled->output);
    byteCode->assign(output, output + assembled->output_len);
  }
  MOJOSHADER_freeParseData(assembled);
  return ok;
}

}  // namespace Platform::Gfx
