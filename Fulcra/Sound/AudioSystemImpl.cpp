/*
 * Creates OGG sounds for an audio device. Streamed sounds each get their own CSoundOGG_DX. Decoded
 * sounds of one name share a SoundData in m_Sounds, created by the first and released when the
 * last sound detaches. Decoding goes through one process-wide scratch block, created by the first
 * AudioSystemImpl and deleted by the last, both under g_ScratchLock. Where both locks are taken,
 * m_Lock is always taken before g_ScratchLock.
 */
#include "Fulcra/Sound/AudioSystemImpl.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "Fulcra/Core/Error.h"
#include "Fulcra/Sound/COggDecoder.h"
#include "Fulcra/Sound/CSoundOGG_DX.h"
#include "Fulcra/Sound/CSoundOGG_DX_F.h"
#include "Platform/Audio/AudioDevice.h"
#include "Platform/Audio/SoundBuffer.h"

using namespace Platform;

namespace {

const uint32_t kDecodedFlags =
    kBufferCtrlFrequency | kBufferCtrlPan | kBufferCtrlVolume | kBufferGlobalFocus | kBufferLocDefer;

// Every audio system decodes into one scratch block, made by the first and freed by the last.
std::mutex g_ScratchLock;
std::vector<uint8_t>* g_pScratch = nullptr;
int g_nInstances = 0;

}  // namespace

WaveFormat OggPcmFormat(int channels, int rate) {
  WaveFormat format = MakePcmFormat(static_cast<uint16_t>(channels), static_cast<uint32_t>(rate), 16);
  format.extraSize = 18;
  return format;
}

std::string DescribeRefusedBuffer(const char* name, const WaveFormat& format, uint32_t bytes) {
  const std::string unplayable = DescribeUnplayablePcm(format);
  // The reasons are tried in order: an unplayable format first, then an empty decode, then the
  // device's refusal.
  const char* why = !unplayable.empty() ? unplayable.c_str()
                    : bytes == 0        ? "no sound decodes from it (an empty or damaged stream)"
                                        : "the sound device made no buffer for it";
  return std::string(name) + ": " + why;
}

void CreateAudioSystem(IAudioSystem** system, AudioDevice* device, const AudioFileCallbacks& callbacks) {
  *system = new AudioSystemImpl(device, callbacks);
}

void DestroyAudioSystem(IAudioSystem*& system) {
  delete system;
  system = nullptr;
}

AudioSystemImpl::AudioSystemImpl(AudioDevice* device, const AudioFileCallbacks& callbacks)
    : m_Callbacks(callbacks), m_pDevice(device) {
  if (m_pDevice) m_pDevice->AddRef();
  std::lock_guard lock(g_ScratchLock);
  // Only the first live instance allocates the scratch block.
  if (g_nInstances++ == 0) g_pScratch = new std::vector<uint8_t>(kScratchBytes);
}

AudioSystemImpl::~AudioSystemImpl() {
  {
    std::lock_guard lock(g_ScratchLock);
    if (--g_nInstances == 0) {
      delete g_pScratch;
      g_pScratch = nullptr;
    }
  }
  // Releases the master buffers of any data still shared by undestroyed sounds.
  for (auto& entry : m_Sounds) entry.second.master->Release();
  m_Sounds.clear();
  if (m_pDevice) m_pDevice->Release();
}

ISoundOGG* AudioSystemImpl::CreateSound(const char* name, bool decodeFully, int voices) {
  return decodeFully ? CreateDecodedSound(name, voices) : CreateStreamedSound(name);
}

std::string AudioSystemImpl::GetRefusal() {
  std::lock_guard lock(m_Lock);
  return m_szRefusal;
}

void AudioSystemImpl::DestroySound(ISoundOGG*& sound) {
  delete sound;
  sound = nullptr;
}

ISoundOGG* AudioSystemImpl::CreateStreamedSound(const char* name) {
  CSoundOGG_DX* sound = new CSoundOGG_DX(m_Callbacks);
  // Without a device the sound is returned unloaded.
  if (m_pDevice) sound->Load(m_pDevice, name);
  return sound;
}

ISoundOGG* AudioSystemImpl::CreateDecodedSound(const char* name, int voices) {
  // Held through FindOrDecode, so m_Sounds and m_szRefusal change only under m_Lock.
  std::lock_guard lock(m_Lock);
  SoundData* data = nullptr;
  SoundBuffer* duplicates[kMaxVoices];
  int count = 0;
  if (m_pDevice) {
    data = FindOrDecode(name);
    if (!data) return nullptr;
    // For example, 12 voices become 8 and -1 becomes 0.
    const int wanted = std::clamp(voices, 0, static_cast<int>(kMaxVoices));
    for (int i = 0; i < wanted; ++i) {
      // Failed duplicates are skipped, so count holds only the buffers actually made.
      const bool duplicated = Succeeded(m_pDevice->DuplicateSoundBuffer(data->master, &duplicates[count]));
      ASSERT(duplicated, "SUCCEEDED(hr)");
      if (duplicated) ++count;
    }
    // Counted even when no duplicate was made; the sound detaches once on destruction. Without a
    // device, data stays null and count 0.
    ++data->refCount;
  }
  return new CSoundOGG_DX_F(this, data, duplicates, count);
}

// The decoded data of a name, decoded now when it's the first sound of that name; null
// when the file can't be read or its PCM can't be played.
SoundData* AudioSystemImpl::FindOrDecode(const char* name) {
  const auto found = m_Sounds.find(name);
  if (found != m_Sounds.end()) return &found->second;

  COggDecoder decoder(m_Callbacks);
  if (!decoder.Open(name)) {
    // The reason is kept for GetRefusal, which reads it under the same lock.
    m_szRefusal = decoder.GetOpenFailure();
    return nullptr;
  }
  // Taken after m_Lock, because the decode and the copy below both use the shared scratch block.
  std::lock_guard scratchLock(g_ScratchLock);
  // At most kScratchBytes of PCM are decoded.
  const uint32_t size = static_cast<uint32_t>(decoder.Decode(g_pScratch->data(), kScratchBytes));
  int channels = 0, rate = 0;
  decoder.GetInfo(&channels, &rate);
  decoder.Close();

  const WaveFormat format = OggPcmFormat(channels, rate);
  // Twice the decoded size: the samples plus the copy the lock keeps, as SoundData's comment
  // states.
  CContentCharge charge(name, uint64_t(size) * 2);
  SoundBuffer* master = nullptr;
  if (!Succeeded(m_pDevice->CreateSoundBuffer({kDecodedFlags, size, &format}, &master))) {
    m_szRefusal = DescribeRefusedBuffer(name, format, size);
    return nullptr;
  }
  void* memory;
  uint32_t locked = 0;
  // The scratch is copied into the master buffer only when the lock succeeds.
  if (Succeeded(master->Lock(0, size, &memory, &locked, nullptr, nullptr, 0))) {
    ASSERT(locked == size, "numBytes==dataSize");
    memcpy(memory, g_pScratch->data(), locked);
    master->Unlock(memory, locked, nullptr, 0);
  }
  // Stored with refCount 0; CreateDecodedSound raises it. Map nodes keep their addresses, so the
  // returned pointer stays valid until its entry is erased.
  return &m_Sounds.emplace(name, SoundData{master, 0, std::move(charge)}).first->second;
}

void AudioSystemImpl::DetachSoundData(SoundData* data) {
  std::lock_guard lock(m_Lock);
  // The last detaching sound releases the data.
  if (--data->refCount == 0) ReleaseSoundData(data);
}

void AudioSystemImpl::ReleaseSoundData(SoundData* data) {
  ASSERT(data->refCount == 0, "sd->refCount == 0");
  data->master->Release();
  // The entry is found by its address, the only key the caller holds.
  std::erase_if(m_Sounds, [data](const auto& entry) { return &entry.second == data; });
}
