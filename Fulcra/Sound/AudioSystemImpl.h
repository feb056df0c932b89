#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "Fulcra/Core/ContentBudget.h"
#include "Fulcra/Sound/IAudioSystem.h"
#include "Platform/Audio/AudioTypes.h"

namespace Platform {
class SoundBuffer;
}

// The decoded PCM of one file name, shared by every decoded sound of that name; the master
// buffer knows its size and format. Its samples and the copy its lock kept are charged to
// what content holds.
struct SoundData {
  Platform::SoundBuffer* master;
  int refCount;
  CContentCharge charge;
};

class AudioSystemImpl : public IAudioSystem {
 public:
  static const int kScratchBytes = 1048576;
  static const int kMaxVoices = 8;

  AudioSystemImpl(Platform::AudioDevice* device, const AudioFileCallbacks& callbacks);
  ~AudioSystemImpl() override;

  ISoundOGG* CreateSound(const char* name, bool decodeFully, int voices) override;
  void DestroySound(ISoundOGG*& sound) override;
  std::string GetRefusal() override;

  ISoundOGG* CreateStreamedSound(const char* name);
  ISoundOGG* CreateDecodedSound(const char* name, int voices);
  // A decoded sound gives up its data as it goes; the last one releases them.
  void DetachSoundData(SoundData* data);

 private:
  SoundData* FindOrDecode(const char* name);
  void ReleaseSoundData(SoundData* data);

  std::mutex m_Lock;
  std::map<std::string, SoundData> m_Sounds;
  std::string m_szRefusal;
  AudioFileCallbacks m_Callbacks;
  Platform::AudioDevice* m_pDevice;
};

// The 16-bit PCM format of every OGG buffer.
Platform::WaveFormat OggPcmFormat(int channels, int rate);
// "<name>: <why>" of a buffer of bytes of sound in that format that the device didn't make.
std::string DescribeRefusedBuffer(const char* name, const Platform::WaveFormat& format, uint32_t bytes);
