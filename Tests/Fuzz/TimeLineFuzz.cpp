// Any text and duration give a time line, or none for a text without keys, whose sampling
// ends and whose look-ups stay inside its table. The input's first four bytes are the
// duration (a float), the rest the text.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "Fulcra/Core/Error.h"
#include "Fulcra/World/CTimeLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ErrorHandler = [](const char*, int, const char*) {};  // look-ups outside 0..1 report and go on
  float duration = 0;
  if (size >= sizeof(duration)) memcpy(&duration, data, sizeof(duration));
  const size_t skip = size < sizeof(duration) ? size : sizeof(duration);
  const std::string text(reinterpret_cast<const char*>(data) + skip, size - skip);
  CTimeLine line;
  if (!line.Create(text.c_str(), duration)) return 0;
  for (float t : {0.0f, 0.37f, 1.0f, -1.0f, 2.0f, duration}) line.Lookup(t);
  return 0;
}
