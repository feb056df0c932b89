// Mixing 46 playing voices (the sound manager's whole pool) of 16-bit audio at rates
// other than the output's, so that every voice is resampled, into one second of output;
// against a plain loop summing the same samples without resampling, gains or pan.
// "cpu_per_audio_second" is the CPU time per second of audio: the share of real time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Platform/Audio/AudioDevice.h"
#include "Platform/Audio/Mixer.h"
#include "Platform/Audio/SoundBuffer.h"
#include "Tools/ContentBuilder/Writers/Tone.h"

using namespace Platform;

namespace {

const int kVoices = 46;
const uint32_t kOutputFrames = Mixer::kOutputRate;

struct SVoice {
  WaveFormat format;
  std::vector<int16_t> samples;  // interleaved
};

// One second of a tone per voice, mono and stereo in turn, at three rates.
std::vector<SVoice> MakeVoices() {
  const uint32_t kRates[] = {22050, 32000, 48000};
  std::vector<SVoice> voices;
  for (int i = 0; i < kVoices; ++i) {
    const uint16_t channels = static_cast<uint16_t>(1 + i % 2);
    const uint32_t rate = kRates[i % 3];
    const std::vector<int16_t> tone = MakeTone(200 + 37 * i, 1.0, rate, 0.02);
    voices.push_back({MakePcmFormat(channels, rate, 16), channels == 2 ? Interleave(tone, tone) : tone});
  }
  return voices;
}

void ReportAudioSeconds(benchmark::State& state) {
  state.counters["cpu_per_audio_second"] = benchmark::Counter(
      static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

static void BM_Mix46Voices(benchmark::State& state) {
  SelectAudioOutput(AudioOutput::Memory);
  AudioDevice* device = nullptr;
  CreateAudioDevice(&device);
  std::vector<SoundBuffer*> buffers;
  for (const SVoice& voice : MakeVoices()) {
    const uint32_t bytes = static_cast<uint32_t>(voice.samples.size() * 2);
    SoundBuffer* buffer = nullptr;
    device->CreateSoundBuffer({kBufferCtrlFrequency | kBufferCtrlPan | kBufferCtrlVolume, bytes, &voice.format},
                              &buffer);
    void* memory;
    uint32_t locked;
    buffer->Lock(0, 0, &memory, &locked, nullptr, nullptr, kLockEntireBuffer);
    memcpy(memory, voice.samples.data(), locked);
    buffer->Unlock(memory, locked, nullptr, 0);
    buffer->SetVolume(-static_cast<int32_t>(buffers.size()) * 20);
    buffer->SetPan(static_cast<int32_t>(buffers.size()) * 400 - 9000);
    buffer->Play(kPlayLooping);
    buffers.push_back(buffer);
  }
  std::vector<int16_t> output(kOutputFrames * 2);
  for (auto _ : state) {
    device->MixInto(output.data(), kOutputFrames);
    benchmark::DoNotOptimize(output.data());
  }
  ReportAudioSeconds(state);
  for (SoundBuffer* buffer : buffers) buffer->Release();
  device->Release();
}
BENCHMARK(BM_Mix46Voices)->Unit(benchmark::kMillisecond);

static void BM_Mix46Voices_Baseline(benchmark::State& state) {
  const std::vector<SVoice> voices = MakeVoices();
  std::vector<float> sum(kOutputFrames * 2);
  std::vector<int16_t> output(kOutputFrames * 2);
  for (auto _ : state) {
    std::fill(sum.begin(), sum.end(), 0.0f);
    for (const SVoice& voice : voices) {
      const size_t frames = voice.samples.size() / voice.format.channels;
      const size_t right = voice.format.channels - 1u;
      for (size_t i = 0; i < kOutputFrames; ++i) {
        const size_t frame = (i % frames) * voice.format.channels;
        sum[i * 2] += voice.samples[frame];
        sum[i * 2 + 1] += voice.samples[frame + right];
      }
    }
    for (size_t i = 0; i < sum.size(); ++i) output[i] = static_cast<int16_t>(std::clamp(sum[i], -32768.0f, 32767.0f));
    benchmark::DoNotOptimize(output.data());
  }
  ReportAudioSeconds(state);
}
BENCHMARK(BM_Mix46Voices_Baseline)->Unit(benchmark::kMillisecond);
