#include "Fulcra/Render/Windows1252.h"

#include <iterator>

namespace {

// 0x80..0x9F; a zero entry marks a byte the code page leaves undefined.
const uint16_t kHighControls[] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};
static_assert(std::size(kHighControls) == 0x9F - 0x80 + 1);

}  // namespace

uint32_t Windows1252ToUnicode(uint8_t byte) {
  if (byte < 0x80 || byte > 0x9F) return byte;
  const uint16_t code = kHighControls[byte - 0x80];
  return code ? code : byte;
}
