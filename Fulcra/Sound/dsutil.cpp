/*
 * Keeps the process's one audio device and builds wave-backed sounds on it. The device pointer is
 * atomic, so it is read, swapped and released as one value. CreateSoundFromWave reads a WAVE file
 * through CWaveReader, makes one buffer, duplicates it count - 1 times and fills the first.
 */
#include "Fulcra/Sound/dsutil.h"

#include <atomic>
#include <optional>
#include <string>

#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Core/Error.h"
#include "Fulcra/Sound/CSoundDX.h"
#include "Fulcra/Sound/CWaveReader.h"
#include "Platform/Audio/AudioDevice.h"
#include "Platform/Audio/SoundBuffer.h"
#include "Platform/Audio/WaveFile.h"

using namespace Platform;

namespace {

// Read by the sound manager's update on the idle sensor's thread as well.
std::atomic<AudioDevice*> g_pDirectSound{nullptr};

}  // namespace

AudioDevice* GetDirectSound() { return g_pDirectSound; }

AudioResult InitDirectSound() {
  ReleaseDirectSound();
  AudioDevice* device = nullptr;
  const AudioResult result = CreateAudioDevice(&device);
  // Stored whether or not creation succeeded; it stays null when CreateAudioDevice wrote nothing.
  g_pDirectSound = device;
  return result;
}

void ReleaseDirectSound() {
  // exchange takes the pointer and leaves null in one step, so two releases can't both release one
  // device.
  if (AudioDevice* device = g_pDirectSound.exchange(nullptr)) device->Release();
}

void StartDirectSound() {
  if (!g_pDirectSound && !Succeeded(InitDirectSound())) ReleaseDirectSound();
}

AudioResult CreateSoundFromWave(const char* path, uint32_t flags, uint32_t count, CSoundDX** sound) {
  if (!path || !sound || count == 0) return AudioResult::InvalidParam;
  AudioDevice* device = g_pDirectSound;
  if (!device) return AudioResult::Fail;
  CWaveReader* reader = new CWaveReader;
  const bool opened = reader->Open(path);
  if (!opened || reader->GetSize() == 0) {
    // Open reports its own failures, so only an empty data chunk is reported here.
    if (opened) REPORT("%s: no sound in its data; it plays silent", path);
    delete reader;
    return AudioResult::Fail;
  }
  // Zeroed so that buffers never made stay null.
  SoundBuffer** buffers = new SoundBuffer*[count]();
  const SoundBufferDesc desc = {flags, reader->GetSize(), &reader->GetFormat()};
  AudioResult result = device->CreateSoundBuffer(desc, &buffers[0]);
  const std::string unplayable = DescribeUnplayablePcm(reader->GetFormat());
  // Unplayable PCM is only reported; the sound is still made.
  if (!unplayable.empty()) REPORT("%s: %s; it plays silent", path, unplayable.c_str());
  for (uint32_t i = 1; i < count && Succeeded(result); ++i) {
    result = device->DuplicateSoundBuffer(buffers[0], &buffers[i]);
  }
  // The sound owns the reader and the buffers from here on, also when it is deleted at once.
  CSoundDX* made = new CSoundDX(buffers, count, flags, reader);
  // Only the first buffer is filled, because the duplicates share its memory.
  if (Succeeded(result)) result = made->FillBufferWithSound(buffers[0]);
  if (!Succeeded(result)) {
    delete made;
    return result;
  }
  *sound = made;
  return AudioResult::Ok;
}

bool ReadWaveFile(const char* path, std::vector<uint8_t>* image) {
  if (!CVFS::Get()) return ReadWaveImage(path, image);
  std::optional<std::vector<uint8_t>> bytes = ReadVirtualFile(path, EContentKind::Sound);
  if (!bytes) {
    if (CVFS::IsArchiveMode()) FATAL("Sound %s not found", path);
    return false;
  }
  *image = std::move(*bytes);
  return true;
}
