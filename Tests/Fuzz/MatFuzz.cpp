// Any text read as a material file gives its header and body or a fatal error, never a read
// outside the file: the bytes go to a loose file that the text reader reads through the
// virtual file system, as the shader manager does.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "Fulcra/Core/CParser.h"
#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Render/CShaderManager.h"
#include "Fulcra/Render/SMaterialBody.h"
#include "Tests/Fuzz/RefuseFatal.h"

namespace {

// A loose content folder, mounted for the whole run and used again by the next (libFuzzer
// leaves without cleaning up); the working directory stays where libFuzzer finds its corpus.
const std::filesystem::path& LooseFolder() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path made = std::filesystem::temp_directory_path() / "PannatoMatFuzz";
    std::filesystem::create_directories(made);
    CVFS::SetArchiveMode(false);
    CVFS::SetGlobal(new CVFS(std::filesystem::relative(made).c_str()));
    return made;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(LooseFolder() / "Fuzz.mat", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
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
