// Any bytes read as a compiled effect give an effect or the fatal error naming the file, never
// a read outside the bytes.
#include <cstddef>
#include <cstdint>

#include "Fulcra/Render/CCompiledFx.h"
#include "Tests/Fuzz/RefuseFatal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RefuseFatal([&] {
    CCompiledFx effect;
    effect.Read(data, size, "FX\\fuzz.fxc");
    if (const SFxPass* pass = effect.GetFirstPass()) CCompiledFx::FindSampler(*pass, "SamplerDiffuse");
  });
  return 0;
}
