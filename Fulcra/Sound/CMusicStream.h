#pragma once

#include <cstdint>

#include "Fulcra/Core/CMemWatch.h"

namespace Platform {
class MusicStream;
}

// The piece of music the sound manager plays: a WAVE file read from the disk below the
// file system's root directory, never from an archive.
class CMusicStream : public CMemWatch {
 public:
  ~CMusicStream() override;

  bool Open(const char* name);
  void Play();
  // Stops at the end of the music (starting over when the loop byte is set) and keeps the
  // music silent while the program isn't audible.
  void Poll(bool audible);
  void Close();
  void SetVolumeAndBalance(int32_t volume, int32_t balance);
  // Holds the music silent; SetVolumeAndBalance brings it back.
  void Silence();

  bool IsPlaying() const { return m_bPlaying; }
  bool IsPaused() const { return m_bPaused; }
  int64_t GetDuration() const { return m_nDuration; }
  void SetLoop(bool loop) { m_bLoop = loop; }

 private:
  void ApplyMuting(bool audible);

  Platform::MusicStream* m_pStream = nullptr;
  int64_t m_nDuration = 0;
  bool m_bLoop = false;
  bool m_bPaused = false;
  bool m_bPlaying = false;
};
