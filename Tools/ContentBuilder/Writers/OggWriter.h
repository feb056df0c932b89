#pragma once

#include <cstdint>
#include <vector>

// An Ogg Vorbis image of interleaved 16-bit samples, encoded with libvorbisenc at the
// given quality (-0.1 .. 1.0). Empty when the encoder refuses the settings.
std::vector<uint8_t> EncodeOggVorbis(const std::vector<int16_t>& interleaved, uint16_t channels, uint32_t rate,
                                     float quality = 0.4f);
