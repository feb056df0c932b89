#pragma once

#include <cstdint>

#include "Fulcra/Core/CMemWatch.h"
#include "Platform/Audio/AudioTypes.h"

class CWaveReader;
namespace Platform {
class SoundBuffer;
}

// One WAVE sample on several buffers that share its memory, so that it can sound that
// many times at once. It owns the buffers and the reader that refills them when lost.
class CSoundDX : public CMemWatch {
 public:
  static const uint32_t kKeepFrequency = 0xFFFFFFFF;

  CSoundDX(Platform::SoundBuffer** buffers, uint32_t count, uint32_t flags, CWaveReader* reader);
  ~CSoundDX() override;

  // Fills the buffers' shared memory from the WAVE data, padding with silence.
  Platform::AudioResult FillBufferWithSound(Platform::SoundBuffer* buffer);
  Platform::AudioResult Play(bool loop, int32_t volume, uint32_t frequency, int32_t pan);
  void Stop();
  bool IsPlaying();
  // Null when the index is out of range.
  Platform::SoundBuffer* GetBuffer(uint32_t index);
  uint32_t GetChosenIndex() const { return m_nChosen; }

 private:
  Platform::SoundBuffer* ChooseFreeBuffer();
  Platform::AudioResult RestoreBuffer(Platform::SoundBuffer* buffer);

  Platform::SoundBuffer** m_apBuffers;
  uint32_t m_nCount;
  uint32_t m_nFlags;
  uint32_t m_nChosen = 0;
  CWaveReader* m_pReader;
};
