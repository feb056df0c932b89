#pragma once

// Pictures written for a person to look at: PNG files of 0xRRGGBB pixels, the top row first,
// stored without compression (no library needed, and the files are only written on request).

#include <cstdint>
#include <string>
#include <vector>

// False when the file can't be written.
bool WritePngFile(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels);
