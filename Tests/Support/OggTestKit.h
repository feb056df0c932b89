#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An Ogg Vorbis file of a 1 kHz tone at 44,100 Hz written to the test's temporary folder;
// the path is returned.
std::string WriteToneOgg(const char* name, double seconds, uint16_t channels, double amplitude = 0.5);
