#pragma once

#include <cstdint>

// The Unicode code point of a byte in the Windows-1252 code page. Bytes the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their own value, as do all bytes
// outside 0x80..0x9F.
uint32_t Windows1252ToUnicode(uint8_t byte);
