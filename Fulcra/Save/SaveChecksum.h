#pragma once

#include <cstdint>

// Stamps the check value of a save buffer into its trailer (the first word of the last 8
// bytes) and tells whether the value that stood there already matched. The size is a
// multiple of 8, at least 8.
bool SaveChecksum(uint8_t* buffer, uint32_t size);
