#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>

#include "Platform/Audio/AudioTypes.h"
#include "Platform/Audio/Mixer.h"

namespace Platform {

class SoundBuffer;

// Where a device created from now on sends its mix. Speakers opens the system's audio
// device through SDL and, when there is none, plays silently in real time. Memory opens
// nothing: time stands still until MixInto or Advance is called, so tests hear exactly
// the frames they ask for.
enum class AudioOutput { Speakers, Memory };
void SelectAudioOutput(AudioOutput output);

// Why the device can't play sound of that format ("6 channels (mono and stereo play)"); empty
// when it can: PCM of 8 or 16 bits, mono or stereo, at 100 to 200000 Hz.
std::string DescribeUnplayablePcm(const WaveFormat& format);

class AudioDevice;
// Never fails for want of a sound card: without one the device plays silently.
AudioResult CreateAudioDevice(AudioDevice** device);

// The sound device: makes buffers and their duplicates and owns the mixer. It is
// reference counted; every buffer holds a reference.
class AudioDevice {
 public:
  void AddRef();
  void Release();

  AudioResult CreateSoundBuffer(const SoundBufferDesc& desc, SoundBuffer** buffer);
  // The duplicate shares the original's memory and has its own cursor and controls.
  AudioResult DuplicateSoundBuffer(SoundBuffer* original, SoundBuffer** duplicate);

  // True while an SDL audio device receives the mix.
  bool HasOutput() const { return m_nSdlDevice != 0; }

  // Memory output: mixes the next frames (interleaved stereo) or skips them.
  void MixInto(int16_t* output, uint32_t frames);
  void Advance(uint32_t frames);

  // Marks every buffer lost and clears its memory, as a system taking the sound card away
  // would; Restore and a refill bring a buffer back.
  void LoseBuffers();

 private:
  friend class SoundBuffer;
  friend AudioResult CreateAudioDevice(AudioDevice** device);

  explicit AudioDevice(AudioOutput output);
  ~AudioDevice();

  // Takes the mixer lock; a silent device first catches up with the time that passed.
  std::unique_lock<std::mutex> Enter();
  void OpenSdlOutput();
  static void SdlCallback(void* device, uint8_t* stream, int length);

  std::atomic<int> m_nReferences{1};
  AudioOutput m_Output;
  uint32_t m_nSdlDevice = 0;
  Mixer m_Mixer;
  std::chrono::steady_clock::time_point m_LastCatchUp;
  double m_fPendingFrames = 0.0;
};

}  // namespace Platform
