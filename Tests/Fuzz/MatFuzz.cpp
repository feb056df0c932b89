// Any text read as a material file gives its header and body or a fatal error, never a read
// outside the file: the bytes go to a loose file that the text reader reads through the
// virtual file system, as the shader manager does.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Fulcra/Core/CParser.h"
#include "Fulcra/Render/CShaderManager.h"
#include "Fulcra/Render/SMaterialBody.h"
#include "Tests/Fuzz/LooseInput.h"
#include "Tests/Fuzz/RefuseFatal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteLooseInput("PannatoMatFuzz", "Fuzz.mat", data, size);
  RefuseFatal([] {
    CParser reader;
    reader.Open("Fuzz.mat");
    char typeName[256];
    float version = 0.0f;
    ReadMaterialHeader(reader, "Fuzz.mat", typeName, version);
    SMaterialBody body;
    body.Read(reader, version, strstr(typeName, "Env") != nullptr);
  });
  return 0;
}
