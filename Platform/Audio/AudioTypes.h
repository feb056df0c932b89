#pragma once

#include <cstdint>

// Types and constants shared by the sound buffers, the mixer and the music stream.
// Flag and status values keep the numbers that callers and stored tables rely on.
namespace Platform {

enum class AudioResult {
  Ok,
  Fail,
  InvalidParam,
  OutOfMemory,
  BufferLost,
  ControlUnavailable,
};

inline bool Succeeded(AudioResult result) { return result == AudioResult::Ok; }

// Creation flags of a sound buffer.
constexpr uint32_t kBufferCtrlFrequency = 0x20;
constexpr uint32_t kBufferCtrlPan = 0x40;
constexpr uint32_t kBufferCtrlVolume = 0x80;
constexpr uint32_t kBufferGlobalFocus = 0x8000;
constexpr uint32_t kBufferLocDefer = 0x40000;

// Status bits of a sound buffer.
constexpr uint32_t kStatusPlaying = 0x1;
constexpr uint32_t kStatusBufferLost = 0x2;
constexpr uint32_t kStatusLooping = 0x4;

constexpr uint32_t kPlayLooping = 0x1;
constexpr uint32_t kLockEntireBuffer = 0x2;

// Volume in hundredths of a decibel, pan from full left to full right.
constexpr int32_t kVolumeSilent = -10000;
constexpr int32_t kVolumeFull = 0;
constexpr int32_t kPanLeft = -10000;
constexpr int32_t kPanRight = 10000;

// Frequency 0 means the buffer's own sample rate.
constexpr uint32_t kFrequencyOriginal = 0;
constexpr uint32_t kFrequencyMin = 100;
constexpr uint32_t kFrequencyMax = 200000;

constexpr uint16_t kWaveFormatPcm = 1;

// The layout of a WAVE file's format chunk, extra-size word included.
struct WaveFormat {
  uint16_t formatTag;
  uint16_t channels;
  uint32_t samplesPerSec;
  uint32_t avgBytesPerSec;
  uint16_t blockAlign;
  uint16_t bitsPerSample;
  uint16_t extraSize;
};

// PCM with the given channel count, rate and sample size; the extra size is 0.
WaveFormat MakePcmFormat(uint16_t channels, uint32_t rate, uint16_t bitsPerSample);

struct SoundBufferDesc {
  uint32_t flags;
  uint32_t bufferBytes;
  const WaveFormat* format;
};

}  // namespace Platform
