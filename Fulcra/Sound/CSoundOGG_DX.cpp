/*
 * Streams an Ogg Vorbis file through one looping device buffer of kBufferBytes, split into two
 * halves. Load opens the decoder and fills the whole ring, and Play starts the buffer looping.
 * Each Update checks which half the play cursor is in; once the cursor has moved into the other
 * half, Update refills the half it left with newly decoded data. The state (loaded, playing,
 * stopped, paused) and the two end flags decide whether Play rewinds and when Update stops.
 * Methods named Locked expect m_Lock held, since a std::mutex can't be taken twice.
 */
#include "Fulcra/Sound/CSoundOGG_DX.h"

#include <cstring>

#include "Fulcra/Core/Error.h"
#include "Fulcra/Sound/DebugOutput.h"
#include "Fulcra/Sound/AudioSystemImpl.h"
#include "Fulcra/Sound/COggDecoder.h"
#include "Platform/Audio/AudioDevice.h"
#include "Platform/Audio/SoundBuffer.h"

using namespace Platform;

namespace {
const uint32_t kStreamFlags =
    kBufferCtrlFrequency | kBufferCtrlPan | kBufferCtrlVolume | kBufferGlobalFocus | kBufferLocDefer;
}

CSoundOGG_DX::CSoundOGG_DX(const AudioFileCallbacks& callbacks) : m_pDecoder(new COggDecoder(callbacks)) {}

CSoundOGG_DX::~CSoundOGG_DX() {
  ReleaseRing();
  delete m_pDecoder;
}

void CSoundOGG_DX::ReleaseRing() {
  if (m_pBuffer) m_pBuffer->Release();
  m_pBuffer = nullptr;
}

bool CSoundOGG_DX::Load(AudioDevice* device, const char* name) {
  std::lock_guard lock(m_Lock);
  // Without a device nothing is opened and m_pBuffer stays null, so Play and Update do nothing.
  if (!device) return true;
  // Load may replace a sound that is playing, so it stops it first, through StopLocked because the
  // lock is already held.
  StopLocked();
  m_pDecoder->Close();
  if (!m_pDecoder->Open(name)) return false;
  if (!CreateRing(device, name)) return false;
  uint8_t* memory;
  uint32_t bytes;
  if (!LockRegion(0, kBufferBytes, &memory, &bytes)) {
    DebugOutput("%s", "CSoundOGG_DX::Load() - Could not lock the buffer");
    return false;
  }
  // Both halves are filled here; a stream shorter than the ring sets m_bEndWritten at this point.
  DecodeInto(memory, bytes);
  if (!Unlock(memory, bytes)) DebugOutput("%s", "CSoundOGG_DX::Load() - Could not unlock the buffer");
  m_nState = kLoaded;
  return true;
}

bool CSoundOGG_DX::CreateRing(AudioDevice* device, const char* name) {
  int channels = 0, rate = 0;
  m_pDecoder->GetInfo(&channels, &rate);
  const WaveFormat format = OggPcmFormat(channels, rate);
  ReleaseRing();
  if (!Succeeded(device->CreateSoundBuffer({kStreamFlags, kBufferBytes, &format}, &m_pBuffer))) {
    m_pBuffer = nullptr;
    DebugOutput("CSoundOGG_DX:::Load() - CreateSoundBuffer failed! %s",
                DescribeRefusedBuffer(name, format, kBufferBytes).c_str());
    return false;
  }
  return true;
}

bool CSoundOGG_DX::LockRegion(uint32_t offset, uint32_t bytes, uint8_t** memory, uint32_t* locked) {
  void* part;
  AudioResult result = m_pBuffer->Lock(offset, bytes, &part, locked, nullptr, nullptr, 0);
  if (result == AudioResult::BufferLost) {
    m_pBuffer->Restore();
    result = m_pBuffer->Lock(offset, bytes, &part, locked, nullptr, nullptr, 0);
  }
  *memory = static_cast<uint8_t*>(part);
  return Succeeded(result);
}

bool CSoundOGG_DX::Unlock(uint8_t* memory, uint32_t bytes) {
  return Succeeded(m_pBuffer->Unlock(memory, bytes, nullptr, 0));
}

// Decodes until the region is full; a looping sound starts over at the end of its
// stream, any other one is padded with silence and marked as fully written.
void CSoundOGG_DX::DecodeInto(uint8_t* memory, uint32_t bytes) {
  uint32_t done = static_cast<uint32_t>(m_pDecoder->Decode(memory, static_cast<int>(bytes)));
  while (done < bytes && m_bLoop && m_pDecoder->IsAtEnd()) {
    m_pDecoder->Rewind();
    const int more = m_pDecoder->Decode(memory + done, static_cast<int>(bytes - done));
    // A stream that yields nothing after rewinding ends the loop. E.g. for a 131072-byte half with
    // 50000 bytes left, those 50000 are decoded, then the stream rewinds and the other 81072 are
    // decoded.
    if (more <= 0) break;
    done += static_cast<uint32_t>(more);
  }
  if (done == bytes) return;
  memset(memory + done, 0, bytes - done);
  m_bEndWritten = true;
}

void CSoundOGG_DX::FillHalf(uint32_t offset) {
  uint8_t* memory;
  uint32_t bytes;
  if (!LockRegion(offset, kHalfBytes, &memory, &bytes)) return;
  DecodeInto(memory, bytes);
  ASSERT(Unlock(memory, bytes), "SUCCEEDED(hr)");
}

void CSoundOGG_DX::SilenceHalf(uint32_t offset) {
  uint8_t* memory;
  uint32_t bytes;
  if (!LockRegion(offset, kHalfBytes, &memory, &bytes)) return;
  memset(memory, 0, bytes);
  ASSERT(Unlock(memory, bytes), "SUCCEEDED(hr)");
}

void CSoundOGG_DX::Play(bool loop) {
  std::lock_guard lock(m_Lock);
  if (!m_pBuffer || m_nState == kPlaying) return;
  m_bLoop = loop;
  // A stream that ended inside the ring at loading was padded with silence there, so it
  // starts over like a stopped one.
  if (m_nState == kStopped || (m_nState == kLoaded && m_bEndWritten)) {
    m_bEndPlayed = m_bEndWritten = false;
    m_pDecoder->Rewind();
    FillHalf(0);
    // After half 0 is refilled, the refill half is set to 1, so the first Update sees the cursor
    // in half 0 differ from it and fills half 1.
    m_nRefillHalf = 1;
    m_nCursorHalf = 0;
    m_pBuffer->SetCurrentPosition(0);
  }
  // From kPaused no rewind happens, so playback goes on where the buffer stopped, with the new
  // loop flag.
  m_pBuffer->Play(kPlayLooping);
  m_nState = kPlaying;
}

void CSoundOGG_DX::Stop() {
  std::lock_guard lock(m_Lock);
  StopLocked();
}

void CSoundOGG_DX::StopLocked() {
  if (m_nState != kPlaying) return;
  m_pBuffer->Stop();
  m_nState = kStopped;
  m_nCursorHalf = m_nRefillHalf = 0;
  m_bEndPlayed = m_bEndWritten = m_bLoop = false;
}

// The end of a stream that doesn't loop is heard in full: the half holding the end plays
// out, the half after it is silenced, and the sound stops when the cursor reaches it.
void CSoundOGG_DX::Update() {
  std::lock_guard lock(m_Lock);
  if (m_nState != kPlaying || !m_pBuffer) return;
  uint32_t cursor = 0;
  m_pBuffer->GetCurrentPosition(&cursor, nullptr);
  // A cursor at 140000 is at or past kHalfBytes (131072), so it is in half 1, and half 0 is the
  // one to refill.
  m_nCursorHalf = cursor >= kHalfBytes ? 1 : 0;
  // While the cursor stays in the half recorded at the last refill, there is nothing new to
  // refill.
  if (m_nCursorHalf == m_nRefillHalf) return;
  const uint32_t otherHalf = m_nCursorHalf == 1 ? 0 : kHalfBytes;
  if (!m_bLoop && m_bEndPlayed) {
    StopLocked();
    return;
  }
  // E.g. the end is written into half 0 while half 1 plays; when the cursor enters half 0, half 1
  // is silenced, and when it enters half 1, the sound stops.
  if (!m_bLoop && m_bEndWritten) {
    m_bEndWritten = false;
    m_bEndPlayed = true;
    SilenceHalf(otherHalf);
  } else {
    FillHalf(otherHalf);
  }
  m_nRefillHalf = m_nCursorHalf;
}

void CSoundOGG_DX::Pause() {
  std::lock_guard lock(m_Lock);
  if (m_nState != kPlaying) return;
  // Stopping keeps the buffer's position, so Resume continues from there; only the state marks the
  // pause.
  m_pBuffer->Stop();
  m_nState = kPaused;
}

void CSoundOGG_DX::Resume() {
  std::lock_guard lock(m_Lock);
  if (m_nState != kPaused) return;
  m_pBuffer->Play(kPlayLooping);
  m_nState = kPlaying;
}

void CSoundOGG_DX::SetVolume(float volume) {
  std::lock_guard lock(m_Lock);
  m_fVolume = OggVolumeRoot(volume);
  if (m_pBuffer) m_pBuffer->SetVolume(OggVolumeToDevice(m_fVolume));
}

float CSoundOGG_DX::GetVolume() {
  std::lock_guard lock(m_Lock);
  return m_fVolume;
}

bool CSoundOGG_DX::IsPlaying() {
  std::lock_guard lock(m_Lock);
  uint32_t status = 0;
  if (m_pBuffer) m_pBuffer->GetStatus(&status);
  // This reports the device buffer's status rather than m_nState, so it is false when there is no
  // buffer.
  return (status & kStatusPlaying) != 0;
}

bool CSoundOGG_DX::IsPaused() {
  std::lock_guard lock(m_Lock);
  return m_nState == kPaused;
}

// Listeners are ignored.
void CSoundOGG_DX::AddListener(const SoundListenerHandle&) {}

int CSoundOGG_DX::GetState() {
  std::lock_guard lock(m_Lock);
  return m_nState;
}
