/*
 * Plays one WAVE file as background music through the platform music stream, found by name under
 * the virtual file system's root directory. Open must succeed before Play. Poll, called
 * repeatedly, ends or restarts the music once it reaches its duration and then applies muting, and
 * Close releases the stream. Muting is shared with the sound manager through g_bMusicMuted,
 * g_nMusicVolume and g_nMusicPan.
 */
#include "Fulcra/Sound/CMusicStream.h"

#include <string>

#include "Fulcra/Core/CStr.h"
#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Sound/CSoundManager.h"
#include "Fulcra/Sound/dsutil.h"
#include "Platform/Audio/MusicStream.h"

CMusicStream::~CMusicStream() { Close(); }

bool CMusicStream::Open(const char* name) {
  char fileName[512];
  char path[512];
  SCharBuf(fileName).Format("%s.wav", name);
  // With no file system the root is empty, so the path is just "<name>.wav".
  const std::string root = CVFS::Get() ? CVFS::Get()->GetRootDirectory() : std::string();
  SCharBuf(path).Format("%s%s", root.c_str(), fileName);
  return Platform::Succeeded(Platform::MusicStream::Open(GetDirectSound(), path, &m_pStream));
}

void CMusicStream::Play() {
  if (!m_pStream) return;
  // Play clears the loop flag, so SetLoop(true) must come after Play for the music to repeat.
  m_bLoop = false;
  m_pStream->Run();
  // The duration is read once per Play, and it is what Poll compares the position with.
  m_pStream->GetDuration(&m_nDuration);
  m_bPlaying = true;
  m_bPaused = false;
}

void CMusicStream::SetVolumeAndBalance(int32_t volume, int32_t balance) {
  if (!m_pStream) return;
  m_pStream->SetVolume(volume);
  m_pStream->SetBalance(balance);
}

void CMusicStream::Poll(bool audible) {
  if (!m_pStream || !m_bPlaying || m_bPaused) return;
  int64_t position = 0;
  m_pStream->GetCurrentPosition(&position);
  if (position >= m_nDuration) {
    m_pStream->Stop();
    if (m_bLoop) {
      m_pStream->SetCurrentPosition(0);
      m_pStream->Run();
    } else {
      m_bPlaying = m_bPaused = false;
    }
  }
  ApplyMuting(audible);
}

// While the program isn't audible the music is set to silence once; when it is again,
// the stored volume and balance come back.
void CMusicStream::ApplyMuting(bool audible) {
  if (audible) {
    if (g_bMusicMuted) SetVolumeAndBalance(g_nMusicVolume, g_nMusicPan);
    g_bMusicMuted = false;
    return;
  }
  if (g_bMusicMuted) return;
  // The flag is set even when nothing is playing, so the next audible Poll still restores the
  // stored volume and balance.
  if (m_bPlaying) Silence();
  g_bMusicMuted = true;
}

void CMusicStream::Silence() {
  if (!m_pStream) return;
  int32_t silent, pan;
  GainToDirectSound(false, 0.0f, 0.0f, &silent, &pan);
  m_pStream->SetVolume(silent);
}

void CMusicStream::Close() {
  if (!m_pStream) return;
  if (m_bPlaying) m_pStream->Stop();
  m_bPlaying = m_bPaused = false;
  m_pStream->Release();
  m_pStream = nullptr;
}
