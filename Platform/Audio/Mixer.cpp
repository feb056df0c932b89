/*
 * Holds the registered buffers, lets each add itself into a float stereo accumulator, then turns
 * the sum into 16-bit samples.
 */
#include "Platform/Audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "Platform/Audio/SoundBuffer.h"

namespace Platform {

void Mixer::Add(SoundBuffer* buffer) { m_Buffers.push_back(buffer); }

void Mixer::Remove(SoundBuffer* buffer) { std::erase(m_Buffers, buffer); }

void Mixer::Mix(int16_t* output, uint32_t frames) {
  m_Accumulator.assign(static_cast<size_t>(frames) * kOutputChannels, 0.0f);
  for (SoundBuffer* buffer : m_Buffers) buffer->MixInto(m_Accumulator.data(), frames);
  for (size_t i = 0; i < m_Accumulator.size(); ++i) {
    // A sum of 1.0 maps to 32768 and is clamped to 32767, so loud mixes clip instead of wrapping.
    const float sample = std::round(m_Accumulator[i] * 32768.0f);
    output[i] = static_cast<int16_t>(std::clamp(sample, -32768.0f, 32767.0f));
  }
}

void Mixer::Advance(uint32_t frames) {
  for (SoundBuffer* buffer : m_Buffers) buffer->Advance(frames);
}

}  // namespace Platform
