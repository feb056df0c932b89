/*
 * Plays a WAVE file by loading it whole into one sound buffer with volume and pan controls and
 * driving that buffer's cursor. Times convert between bytes and 100 ns units through the block
 * size and sample rate. m_bRunning records that Run was called, so a buffer that stopped by itself
 * at its end is told apart from one never started or stopped on purpose.
 */
#include "Platform/Audio/MusicStream.h"

#include <cstring>
#include <vector>

#include "Platform/Audio/AudioDevice.h"
#include "Platform/Audio/SoundBuffer.h"
#include "Platform/Audio/WaveFile.h"

namespace Platform {

namespace {

constexpr int64_t kUnitsPerSecond = 10000000;

}  // namespace

AudioResult MusicStream::Open(AudioDevice* device, const char* path, MusicStream** stream) {
  if (!device || !path || !stream) return AudioResult::InvalidParam;
  std::vector<uint8_t> image;
  WaveFormat format;
  std::vector<uint8_t> samples;
  // A read or parse error gives Fail; a buffer the device can't make passes on the device's
  // result.
  if (!ReadWaveImage(path, &image) || !ParseWave(image, &format, &samples)) return AudioResult::Fail;
  const SoundBufferDesc desc = {kBufferCtrlVolume | kBufferCtrlPan, static_cast<uint32_t>(samples.size()), &format};
  SoundBuffer* buffer;
  const AudioResult created = device->CreateSoundBuffer(desc, &buffer);
  if (!Succeeded(created)) return created;
  void* memory;
  uint32_t bytes;
  // The whole-buffer lock returns one region the size of the samples, so a single memcpy fills it.
  buffer->Lock(0, 0, &memory, &bytes, nullptr, nullptr, kLockEntireBuffer);
  memcpy(memory, samples.data(), bytes);
  buffer->Unlock(memory, bytes, nullptr, 0);
  *stream = new MusicStream(buffer);
  return AudioResult::Ok;
}

// Duration is frames times 10^7 over the rate: 88200 frames at 44100 Hz give 20000000 units, two
// seconds.
MusicStream::MusicStream(SoundBuffer* buffer)
    : m_pBuffer(buffer),
      m_nDuration(static_cast<int64_t>(buffer->GetSize() / buffer->GetFormat().blockAlign) * kUnitsPerSecond /
                  buffer->GetFormat().samplesPerSec) {}

MusicStream::~MusicStream() { m_pBuffer->Release(); }

void MusicStream::Release() { delete this; }

bool MusicStream::HasEnded() {
  uint32_t status = 0;
  m_pBuffer->GetStatus(&status);
  return m_bRunning && !(status & kStatusPlaying);
}

AudioResult MusicStream::Run() {
  // An ended stream starts again from its first frame.
  if (HasEnded()) m_pBuffer->SetCurrentPosition(0);
  m_bRunning = true;
  return m_pBuffer->Play(0);
}

AudioResult MusicStream::Pause() { return Stop(); }

AudioResult MusicStream::Stop() {
  const bool ended = HasEnded();
  m_bRunning = ended;  // an ended stream keeps reporting its end
  return m_pBuffer->Stop();
}

AudioResult MusicStream::GetDuration(int64_t* duration) {
  if (!duration) return AudioResult::InvalidParam;
  *duration = m_nDuration;
  return AudioResult::Ok;
}

AudioResult MusicStream::GetCurrentPosition(int64_t* position) {
  if (!position) return AudioResult::InvalidParam;
  if (HasEnded()) {
    *position = m_nDuration;
    return AudioResult::Ok;
  }
  uint32_t cursor = 0;
  m_pBuffer->GetCurrentPosition(&cursor, nullptr);
  const WaveFormat& format = m_pBuffer->GetFormat();
  *position = static_cast<int64_t>(cursor / format.blockAlign) * kUnitsPerSecond / format.samplesPerSec;
  return AudioResult::Ok;
}

AudioResult MusicStream::SetCurrentPosition(int64_t position) {
  // Positions at or past the end are refused, so the duration itself can't be set.
  if (position < 0 || position >= m_nDuration) return AudioResult::InvalidParam;
  const WaveFormat& format = m_pBuffer->GetFormat();
  // 100 ns units become a whole frame, rounded down, then a byte offset on a block boundary.
  const int64_t frame = position * format.samplesPerSec / kUnitsPerSecond;
  return m_pBuffer->SetCurrentPosition(static_cast<uint32_t>(frame) * format.blockAlign);
}

AudioResult MusicStream::SetVolume(int32_t volume) { return m_pBuffer->SetVolume(volume); }
AudioResult MusicStream::GetVolume(int32_t* volume) { return m_pBuffer->GetVolume(volume); }
AudioResult MusicStream::SetBalance(int32_t balance) { return m_pBuffer->SetPan(balance); }
AudioResult MusicStream::GetBalance(int32_t* balance) { return m_pBuffer->GetPan(balance); }

}  // namespace Platform
