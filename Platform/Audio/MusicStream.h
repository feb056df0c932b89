#pragma once

#include <cstdint>

#include "Platform/Audio/AudioTypes.h"

namespace Platform {

class AudioDevice;
class SoundBuffer;

// A piece of music played from a PCM WAVE file on disk through the device's mixer.
// Positions and the duration are in units of 100 ns; volume and balance are in
// hundredths of a decibel, as for sound buffers.
class MusicStream {
 public:
  // Reads the whole file (the path as the file system resolves it); fails for a missing
  // file or one that isn't PCM WAVE.
  static AudioResult Open(AudioDevice* device, const char* path, MusicStream** stream);

  AudioResult Run();
  AudioResult Pause();
  // Stops where it stands; Run goes on from there.
  AudioResult Stop();
  AudioResult GetDuration(int64_t* duration);
  // Once the music has played to its end, the position is the duration.
  AudioResult GetCurrentPosition(int64_t* position);
  AudioResult SetCurrentPosition(int64_t position);

  AudioResult SetVolume(int32_t volume);
  AudioResult GetVolume(int32_t* volume);
  AudioResult SetBalance(int32_t balance);
  AudioResult GetBalance(int32_t* balance);

  void Release();

 private:
  explicit MusicStream(SoundBuffer* buffer);
  ~MusicStream();

  bool HasEnded();

  SoundBuffer* m_pBuffer;
  int64_t m_nDuration;
  bool m_bRunning = false;
};

}  // namespace Platform
