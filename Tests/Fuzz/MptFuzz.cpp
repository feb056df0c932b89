// Any bytes read as a MPT texture give a texture, no texture or a fatal error naming the
// file, never a read outside the file.
#include <cstddef>
#include <cstdint>

#include "Fulcra/Render/TextureFiles.h"
#include "Tests/Fuzz/RefuseFatal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RefuseFatal([&] { DecodeMPT(data, size, "fuzz.MPT"); });
  return 0;
}
