// An OGG file's pages and packets come as they are, read through the audio file
// callbacks: the decoder must refuse them or decode PCM within the sizes asked, and the
// audio system must make a silent, a playing or no sound of them, never read or write
// outside its buffers.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Fulcra/Core/Error.h"
#include "Fulcra/Sound/COggDecoder.h"
#include "Fulcra/Sound/IAudioSystem.h"
#include "Platform/Audio/AudioDevice.h"

namespace {

const uint8_t* g_pInput = nullptr;
size_t g_nInputSize = 0;

// Every name opens the fuzz input.
struct SMemoryFile {
  size_t position = 0;
};

SMemoryFile* AsFile(void* handle) { return static_cast<SMemoryFile*>(handle); }

bool MemoryOpen(const char*, void** handle) {
  *handle = new SMemoryFile;
  return true;
}

void MemoryClose(void*& handle) {
  delete AsFile(handle);
  handle = nullptr;
}

size_t MemoryRead(void* destination, size_t size, size_t count, void* handle) {
  SMemoryFile* file = AsFile(handle);
  if (size == 0) return 0;
  const size_t elements = std::min(count, (g_nInputSize - file->position) / size);
  if (elements > 0) memcpy(destination, g_pInput + file->position, elements * size);
  file->position += elements * size;
  return elements;
}

long MemoryLength(void*) { return static_cast<long>(g_nInputSize); }

int MemorySeek(void* handle, long offset, int origin) {
  SMemoryFile* file = AsFile(handle);
  const long base = origin == SEEK_SET   ? 0
                    : origin == SEEK_CUR ? static_cast<long>(file->position)
                                         : MemoryLength(file);
  if (base + offset < 0 || base + offset > MemoryLength(file)) return -1;
  file->position = static_cast<size_t>(base + offset);
  return 0;
}

const AudioFileCallbacks kMemoryCallbacks = {MemoryOpen, MemoryClose, MemoryRead, MemoryLength, MemorySeek};

// Sixteen seconds of 44,100 Hz stereo: enough for any seed, and an end for streams that
// decode without end.
const int kMostDecodedBytes = 16 * 44100 * 4;

void Decode(COggDecoder& decoder, std::vector<char>& block) {
  for (int total = 0; total < kMostDecodedBytes;) {
    const int bytes = decoder.Decode(block.data(), static_cast<int>(block.size()));
    if (bytes < 0 || bytes > static_cast<int>(block.size())) __builtin_trap();
    if (bytes == 0) return;
    total += bytes;
  }
}

void PlayBriefly(Platform::AudioDevice* device, ISoundOGG* sound) {
  if (!sound) return;
  sound->Play(false);
  std::vector<int16_t> mix(2 * 4096);
  device->MixInto(mix.data(), 4096);
  sound->Update();
  sound->Stop();
}

struct SAudio {
  SAudio() {
    ErrorHandler = [](const char*, int, const char*) {};
    Platform::SelectAudioOutput(Platform::AudioOutput::Memory);
    Platform::CreateAudioDevice(&device);
    CreateAudioSystem(&system, device, kMemoryCallbacks);
  }
  Platform::AudioDevice* device = nullptr;
  IAudioSystem* system = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static SAudio audio;
  g_pInput = data;
  g_nInputSize = size;
  std::vector<char> block(65536);
  COggDecoder decoder(kMemoryCallbacks);
  if (decoder.Open("input.ogg")) {
    int channels = 0, rate = 0;
    decoder.GetInfo(&channels, &rate);
    Decode(decoder, block);
    decoder.Rewind();
    Decode(decoder, block);
  }
  for (const bool decodeFully : {true, false}) {
    ISoundOGG* sound = audio.system->CreateSound("input.ogg", decodeFully, 2);
    PlayBriefly(audio.device, sound);
    audio.system->DestroySound(sound);
  }
  return 0;
}
