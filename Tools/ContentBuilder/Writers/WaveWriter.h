#pragma once

#include <cstdint>
#include <vector>

// A RIFF WAVE image: a 16-byte PCM "fmt " chunk and a "data" chunk holding the samples
// (interleaved, 8-bit unsigned or 16-bit little-endian), padded to an even size.
std::vector<uint8_t> MakeWave(uint16_t channels, uint32_t rate, uint16_t bitsPerSample,
                              const std::vector<uint8_t>& samples);
