/*
 * Builds the sound device that owns the mixer and feeds it either from SDL's audio callback or,
 * without an SDL device, by real time on the steady clock. Each entry point goes through Enter,
 * which takes the mixer lock and, for a Speakers device lacking SDL output, first advances the
 * mixer by the frames that elapsed since the last call. Buffers made here join the mixer under
 * that lock, and the process-wide output choice affects only devices created later.
 */
#include "Platform/Audio/AudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <new>

#include "Platform/Audio/SoundBuffer.h"

namespace Platform {

namespace {

std::atomic<AudioOutput> g_Output{AudioOutput::Speakers};

constexpr uint32_t kMaxBufferBytes = 0x0FFFFFFF;

}  // namespace

// Checks run in a fixed order and only the first failure is reported; the block size must equal
// channels times bytes a sample, so stereo 16-bit needs 4.
std::string DescribeUnplayablePcm(const WaveFormat& format) {
  using std::to_string;
  if (format.formatTag != kWaveFormatPcm) return "format tag " + to_string(format.formatTag) + " (only PCM plays)";
  if (format.channels != 1 && format.channels != 2) {
    return to_string(format.channels) + " channels (mono and stereo play)";
  }
  if (format.bitsPerSample != 8 && format.bitsPerSample != 16) {
    return to_string(format.bitsPerSample) + " bits a sample (8 and 16 play)";
  }
  const unsigned frameBytes = format.channels * format.bitsPerSample / 8u;
  if (format.blockAlign != frameBytes) {
    return "blocks of " + to_string(format.blockAlign) + " bytes (" + to_string(frameBytes) +
           " for its channels and samples)";
  }
  if (format.samplesPerSec < kFrequencyMin || format.samplesPerSec > kFrequencyMax) {
    return "a rate of " + to_string(format.samplesPerSec) + " Hz (" + to_string(kFrequencyMin) + " to " +
           to_string(kFrequencyMax) + " Hz play)";
  }
  return "";
}

void SelectAudioOutput(AudioOutput output) { g_Output = output; }

AudioResult CreateAudioDevice(AudioDevice** device) {
  if (!device) return AudioResult::InvalidParam;
  *device = new AudioDevice(g_Output);
  return AudioResult::Ok;
}

AudioDevice::AudioDevice(AudioOutput output) : m_Output(output), m_LastCatchUp(std::chrono::steady_clock::now()) {
  if (output == AudioOutput::Speakers) OpenSdlOutput();
}

AudioDevice::~AudioDevice() {
  // A device that never opened SDL output, or failed to, holds no subsystem reference to give
  // back.
  if (m_nSdlDevice == 0) return;
  SDL_CloseAudioDevice(m_nSdlDevice);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::OpenSdlOutput() {
  // On failure m_nSdlDevice stays 0, and Enter then moves the mixer on in real time with no sound.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec wanted = {};
  wanted.freq = Mixer::kOutputRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = Mixer::kOutputChannels;
  wanted.samples = 1024;
  wanted.callback = SdlCallback;
  wanted.userdata = this;
  SDL_AudioSpec obtained;
  m_nSdlDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (m_nSdlDevice == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(m_nSdlDevice, 0);
}

void AudioDevice::SdlCallback(void* device, uint8_t* stream, int length) {
  AudioDevice* self = static_cast<AudioDevice*>(device);
  std::lock_guard lock(self->m_Mixer.GetLock());
  // length is in bytes and a frame is two 16-bit samples, so 4096 bytes make 1024 frames.
  const uint32_t frames = static_cast<uint32_t>(length) / (Mixer::kOutputChannels * sizeof(int16_t));
  self->m_Mixer.Mix(reinterpret_cast<int16_t*>(stream), frames);
}

std::unique_lock<std::mutex> AudioDevice::Enter() {
  std::unique_lock lock(m_Mixer.GetLock());
  if (m_Output == AudioOutput::Speakers && m_nSdlDevice == 0) {
    const auto now = std::chrono::steady_clock::now();
    // Elapsed seconds times 44100 give frames, and the fraction left after truncation carries to
    // the next call: 15 ms give 661.5, so 661 frames advance and 0.5 stays pending.
    m_fPendingFrames += std::chrono::duration<double>(now - m_LastCatchUp).count() * Mixer::kOutputRate;
    m_LastCatchUp = now;
    const uint32_t frames = static_cast<uint32_t>(std::min(m_fPendingFrames, 4294967295.0));
    m_fPendingFrames -= frames;
    m_Mixer.Advance(frames);
  }
  return lock;
}

void AudioDevice::AddRef() { ++m_nReferences; }

void AudioDevice::Release() {
  // The last reference deletes the device; every SoundBuffer holds one, so the device outlives its
  // buffers.
  if (--m_nReferences == 0) delete this;
}

AudioResult AudioDevice::CreateSoundBuffer(const SoundBufferDesc& desc, SoundBuffer** buffer) {
  // Everything is checked before allocating: the format must be playable and the size at least one
  // block.
  if (!buffer || !desc.format || !DescribeUnplayablePcm(*desc.format).empty()) return AudioResult::InvalidParam;
  if (desc.bufferBytes < desc.format->blockAlign || desc.bufferBytes > kMaxBufferBytes) {
    return AudioResult::InvalidParam;
  }
  // The memory is allocated before the lock is taken, so the audio callback isn't held up, and a
  // failed allocation maps to OutOfMemory.
  auto memory = std::make_shared<std::vector<uint8_t>>();
  try {
    memory->resize(desc.bufferBytes);
  } catch (const std::bad_alloc&) {
    return AudioResult::OutOfMemory;
  }
  auto lock = Enter();
  *buffer = new SoundBuffer(this, *desc.format, desc.flags, std::move(memory));
  m_Mixer.Add(*buffer);
  return AudioResult::Ok;
}

AudioResult AudioDevice::DuplicateSoundBuffer(SoundBuffer* original, SoundBuffer** duplicate) {
  if (!original || !duplicate) return AudioResult::InvalidParam;
  // The duplicate shares the original's memory and copies volume, pan and frequency, but starts
  // stopped with its own cursor at 0.
  auto lock = Enter();
  *duplicate = new SoundBuffer(this, original->m_Format, original->m_nFlags, original->m_pMemory);
  (*duplicate)->m_nVolume = original->m_nVolume;
  (*duplicate)->m_nPan = original->m_nPan;
  (*duplicate)->m_nFrequency = original->m_nFrequency;
  m_Mixer.Add(*duplicate);
  return AudioResult::Ok;
}

void AudioDevice::MixInto(int16_t* output, uint32_t frames) {
  auto lock = Enter();
  m_Mixer.Mix(output, frames);
}

void AudioDevice::Advance(uint32_t frames) {
  auto lock = Enter();
  m_Mixer.Advance(frames);
}

void AudioDevice::LoseBuffers() {
  auto lock = Enter();
  m_Mixer.ForEach([](SoundBuffer* buffer) { buffer->MarkLost(); });
}

}  // namespace Platform
