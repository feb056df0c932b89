/*
 * Plays one WAVE sample through a fixed set of platform sound buffers, refilled from a CWaveReader
 * when the system reports them lost. Play picks a buffer that isn't sounding, or a random one when
 * all are. It refills that buffer if it was lost, applies volume, frequency and pan as the
 * creation flags allow, and starts it. Stop and IsPlaying act on every buffer.
 */
#include "Fulcra/Sound/CSoundDX.h"

#include <cstring>

#include "Fulcra/Sound/CWaveReader.h"
#include "Platform/Audio/SoundBuffer.h"
#include "Platform/System/Rand.h"
#include "Platform/System/Thread.h"

using namespace Platform;

CSoundDX::CSoundDX(SoundBuffer** buffers, uint32_t count, uint32_t flags, CWaveReader* reader)
    : m_apBuffers(buffers), m_nCount(count), m_nFlags(flags), m_pReader(reader) {}

CSoundDX::~CSoundDX() {
  for (uint32_t i = 0; i < m_nCount; ++i) {
    if (m_apBuffers[i]) m_apBuffers[i]->Release();
  }
  // The object owns both the buffer array and the reader, so both are deleted here after each
  // buffer is released.
  delete[] m_apBuffers;
  delete m_pReader;
}

AudioResult CSoundDX::FillBufferWithSound(SoundBuffer* buffer) {
  void* memory;
  uint32_t bytes;
  AudioResult result = RestoreBuffer(buffer);
  if (Succeeded(result)) result = buffer->Lock(0, 0, &memory, &bytes, nullptr, nullptr, kLockEntireBuffer);
  if (!Succeeded(result)) return result;
  m_pReader->ResetFile();
  const uint32_t read = m_pReader->Read(static_cast<uint8_t*>(memory), bytes);
  // Silence is 128 for unsigned 8-bit samples and 0 for signed 16-bit ones; e.g. reading 600 bytes
  // into a 1000-byte buffer pads the last 400 bytes with that value.
  const int silence = m_pReader->GetFormat().bitsPerSample == 8 ? 128 : 0;
  memset(static_cast<uint8_t*>(memory) + read, silence, bytes - read);
  return buffer->Unlock(memory, bytes, nullptr, 0);
}

// Restores a lost buffer, trying again every 10 ms while the system keeps it lost.
AudioResult CSoundDX::RestoreBuffer(SoundBuffer* buffer) {
  uint32_t status = 0;
  buffer->GetStatus(&status);
  if (!(status & kStatusBufferLost)) return AudioResult::Ok;
  AudioResult result;
  while ((result = buffer->Restore()) == AudioResult::BufferLost) SleepMs(10);
  return result;
}

SoundBuffer* CSoundDX::ChooseFreeBuffer() {
  for (uint32_t i = 0; i < m_nCount; ++i) {
    uint32_t status = 0;
    m_apBuffers[i]->GetStatus(&status);
    if (!(status & kStatusPlaying)) {
      m_nChosen = i;
      return m_apBuffers[i];
    }
  }
  // With every buffer playing, one is taken at random and restarted, which cuts off what it was
  // playing; m_nChosen records it for GetChosenIndex.
  m_nChosen = static_cast<uint32_t>(Rand()) % m_nCount;
  return m_apBuffers[m_nChosen];
}

AudioResult CSoundDX::Play(bool loop, int32_t volume, uint32_t frequency, int32_t pan) {
  SoundBuffer* buffer = ChooseFreeBuffer();
  uint32_t status = 0;
  buffer->GetStatus(&status);
  if (status & kStatusBufferLost) {
    const AudioResult refilled = FillBufferWithSound(buffer);
    if (!Succeeded(refilled)) return refilled;
  }
  if (m_nFlags & kBufferCtrlVolume) buffer->SetVolume(volume);
  // kKeepFrequency leaves the buffer's current frequency unchanged.
  if ((m_nFlags & kBufferCtrlFrequency) && frequency != kKeepFrequency) buffer->SetFrequency(frequency);
  if (m_nFlags & kBufferCtrlPan) buffer->SetPan(pan);
  return buffer->Play(loop ? kPlayLooping : 0);
}

void CSoundDX::Stop() {
  for (uint32_t i = 0; i < m_nCount; ++i) {
    m_apBuffers[i]->Stop();
    m_apBuffers[i]->SetCurrentPosition(0);
  }
}

bool CSoundDX::IsPlaying() {
  for (uint32_t i = 0; i < m_nCount; ++i) {
    uint32_t status = 0;
    m_apBuffers[i]->GetStatus(&status);
    if (status & kStatusPlaying) return true;
  }
  return false;
}

SoundBuffer* CSoundDX::GetBuffer(uint32_t index) { return index < m_nCount ? m_apBuffers[index] : nullptr; }
