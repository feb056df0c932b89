#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The Ogg Vorbis image of a 1 kHz tone, the same in every channel.
std::vector<uint8_t> EncodeToneOgg(double seconds, uint16_t channels, double amplitude = 0.5, uint32_t rate = 44100);

// Six channels are encoded at this rate: vorbisenc's own set-up for six channels at 44,100 Hz
// leaks.
constexpr uint32_t kSixChannelToneRate = 22050;

// That image written to the test's temporary folder; the path is returned.
std::string WriteToneOgg(const char* name, double seconds, uint16_t channels, double amplitude = 0.5,
                         uint32_t rate = 44100);
