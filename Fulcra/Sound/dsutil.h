#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Audio/AudioTypes.h"

class CSoundDX;
namespace Platform {
class AudioDevice;
}

// The sound device: made by InitDirectSound, null while there is none (every sound
// operation then runs without sound).
Platform::AudioDevice* GetDirectSound();
// Releases a device made before and makes a new one.
Platform::AudioResult InitDirectSound();
void ReleaseDirectSound();
// Makes the device unless one exists; without one the engine runs silent.
void StartDirectSound();

// A sample of a WAVE file on count buffers that share one memory (the first buffer and
// count - 1 duplicates), filled from the file. A file that is there but can't be played is
// reported, naming it and why.
Platform::AudioResult CreateSoundFromWave(const char* path, uint32_t flags, uint32_t count, CSoundDX** sound);

// The whole of a WAVE file through the file system: from the archive, where a missing file
// is fatal, or below the loose root (false when missing). Without a file system the path
// names the disk file itself.
bool ReadWaveFile(const char* path, std::vector<uint8_t>* image);
