// A WAVE file's chunks come as they are: any bytes must be refused or parsed into a format
// and a data chunk inside the file, and reading the data never passes its end.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Fulcra/Sound/CWaveReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CWaveReader reader;
  if (!reader.OpenMemory(std::vector<uint8_t>(data, data + size))) return 0;
  if (reader.GetSize() > size) __builtin_trap();
  std::vector<uint8_t> samples(reader.GetSize() + 16);
  if (reader.Read(samples.data(), static_cast<uint32_t>(samples.size())) != reader.GetSize()) __builtin_trap();
  return 0;
}
