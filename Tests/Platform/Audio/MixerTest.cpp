/*
 * Tests the gain law and the mixing of sound buffers into a MemoryAudioDevice, whose Mix renders
 * the given number of frames at 44100 Hz. The MixerTone fixture fills one looping 1 kHz tone.
 * PlayAndMix sets the volume, pan and frequency, then plays the buffer and mixes half a second,
 * and PeakOf and FrequencyOf measure one channel of the result. The other tests each build their
 * own device and buffer, covering other formats, stopping and rewinding, looping, two voices
 * summing past full scale, and moving cursors without sound.
 */
#include <gtest/gtest.h>

#include "Support/AudioTestKit.h"
#include "Platform/Audio/GainLaw.h"
#include "Tools/ContentBuilder/Writers/Tone.h"

using namespace Platform;

namespace {

constexpr uint32_t kRate = 44100;
// Half of 32768, the 16-bit value of the tone's 0.5 amplitude.
constexpr int kToneAmplitude = 16384;

// A looping one-second 1 kHz tone at half scale, 16-bit stereo.
class MixerTone : public testing::Test {
 protected:
  void SetUp() override {
    const WaveFormat format = MakePcmFormat(2, kRate, 16);
    m_pBuffer = MakeFilledBuffer(m_Device.Get(), format, ToPcm(MakeTone(1000, 1.0, kRate, 0.5), 2, 16));
    ASSERT_NE(m_pBuffer, nullptr);
  }
  void TearDown() override { m_pBuffer->Release(); }

  std::vector<int16_t> PlayAndMix(int32_t volume, int32_t pan, uint32_t frequency) {
    EXPECT_EQ(m_pBuffer->SetVolume(volume), AudioResult::Ok);
    EXPECT_EQ(m_pBuffer->SetPan(pan), AudioResult::Ok);
    EXPECT_EQ(m_pBuffer->SetFrequency(frequency), AudioResult::Ok);
    EXPECT_EQ(m_pBuffer->Play(kPlayLooping), AudioResult::Ok);
    // 22050 frames, half a second at the device's rate; the looping buffer never runs out within
    // it.
    return m_Device.Mix(kRate / 2);
  }

  MemoryAudioDevice m_Device;
  SoundBuffer* m_pBuffer = nullptr;
};

}  // namespace

TEST(GainLaw, DecibelsAndPan) {
  // Volume is in hundredths of a decibel: -600 is -6 dB, a gain of 10^(-6/20), about 0.501; -2000
  // is 0.1; and -10000 is exactly silent.
  EXPECT_FLOAT_EQ(VolumeToGain(0), 1.0f);
  EXPECT_NEAR(VolumeToGain(-600), 0.501f, 0.001f);
  EXPECT_NEAR(VolumeToGain(-2000), 0.1f, 0.0001f);
  EXPECT_EQ(VolumeToGain(-10000), 0.0f);
  // A pan lowers only the far side, by its value in hundredths of a decibel; the near side stays
  // at 1.
  EXPECT_EQ(PanToGains(0).left, 1.0f);
  EXPECT_EQ(PanToGains(0).right, 1.0f);
  EXPECT_EQ(PanToGains(-10000).right, 0.0f);
  EXPECT_EQ(PanToGains(-10000).left, 1.0f);
  EXPECT_NEAR(PanToGains(2000).left, 0.1f, 0.0001f);
  EXPECT_EQ(PanToGains(2000).right, 1.0f);
}

TEST_F(MixerTone, FullVolumeCentreKeepsTheAmplitudeOnBothSides) {
  const std::vector<int16_t> out = PlayAndMix(kVolumeFull, 0, kFrequencyOriginal);
  EXPECT_NEAR(PeakOf(out, 0), kToneAmplitude, 2);
  EXPECT_NEAR(PeakOf(out, 1), kToneAmplitude, 2);
  EXPECT_NEAR(FrequencyOf(out, 0), 1000.0, 4.0);
}

TEST_F(MixerTone, VolumeAndPanLaw) {
  struct Case {
    int32_t volume, pan;
    int left, right;
  };
  const Case kCases[] = {
      {kVolumeSilent, 0, 0, 0},         {-600, 0, 8211, 8211},  // -6 dB is about half
      {0, kPanLeft, kToneAmplitude, 0}, {0, kPanRight, 0, kToneAmplitude},
      {0, -2000, kToneAmplitude, 1638},  // the far side drops by 20 dB
  };
  for (const Case& c : kCases) {
    const std::vector<int16_t> out = PlayAndMix(c.volume, c.pan, kFrequencyOriginal);
    EXPECT_NEAR(PeakOf(out, 0), c.left, 3) << c.volume << " " << c.pan;
    EXPECT_NEAR(PeakOf(out, 1), c.right, 3) << c.volume << " " << c.pan;
  }
}

TEST_F(MixerTone, FrequencyResamples) {
  // Playing at half the buffer's rate turns the 1 kHz tone into 500 Hz, and double the rate turns
  // it into 2000 Hz.
  EXPECT_NEAR(FrequencyOf(PlayAndMix(0, 0, kRate / 2), 0), 500.0, 4.0);
  EXPECT_NEAR(FrequencyOf(PlayAndMix(0, 0, kRate * 2), 1), 2000.0, 4.0);
  uint32_t frequency = 0;
  // Reads back the last rate set, kRate * 2, not the buffer's original rate.
  EXPECT_EQ(m_pBuffer->GetFrequency(&frequency), AudioResult::Ok);
  EXPECT_EQ(frequency, kRate * 2);
  EXPECT_EQ(m_pBuffer->SetFrequency(99), AudioResult::InvalidParam);
  EXPECT_EQ(m_pBuffer->SetFrequency(200001), AudioResult::InvalidParam);
}

TEST(Mixer, OtherRatesAndLayoutsComeOutAtTheirPitch) {
  struct Case {
    uint16_t channels, bits;
    uint32_t rate;
  };
  // Each rate differs from the device's 44100 Hz, so every case needs resampling. The peak is read
  // on channel 1 even for mono, so a mono voice must reach both sides. The 8-bit cases get a 130
  // tolerance because each 8-bit step is 256 in 16-bit.
  const Case kCases[] = {{1, 8, 22050}, {1, 16, 11025}, {2, 8, 48000}, {2, 16, 32000}};
  for (const Case& c : kCases) {
    MemoryAudioDevice device;
    SoundBuffer* buffer = MakeFilledBuffer(device.Get(), MakePcmFormat(c.channels, c.rate, c.bits),
                                           ToPcm(MakeTone(440, 1.0, c.rate, 0.5), c.channels, c.bits));
    ASSERT_EQ(buffer->Play(kPlayLooping), AudioResult::Ok);
    const std::vector<int16_t> out = device.Mix(kRate / 2);
    EXPECT_NEAR(FrequencyOf(out, 0), 440.0, 4.0) << c.channels << " " << c.bits << " " << c.rate;
    EXPECT_NEAR(PeakOf(out, 1), kToneAmplitude, c.bits == 8 ? 130 : 40) << c.channels << " " << c.bits;
    buffer->Release();
  }
}

TEST(Mixer, NonLoopingBufferStopsAndRewinds) {
  MemoryAudioDevice device;
  SoundBuffer* buffer =
      MakeFilledBuffer(device.Get(), MakePcmFormat(1, kRate, 16), ToPcm(MakeTone(1000, 0.1, kRate, 0.5), 1, 16));
  ASSERT_EQ(buffer->Play(0), AudioResult::Ok);
  // 2205 of the tone's 4410 frames. The cursor counts bytes, 2 per mono 16-bit frame, so it reads
  // 4410.
  device.Mix(kRate / 20);
  uint32_t status = 0, cursor = 0;
  buffer->GetStatus(&status);
  buffer->GetCurrentPosition(&cursor, nullptr);
  EXPECT_EQ(status, kStatusPlaying);
  EXPECT_EQ(cursor, kRate / 20 * 2);

  // Only 2205 frames remain, so the buffer stops partway through this mix and rewinds to 0. From
  // index 4410 of the interleaved stereo output, which is frame 2205, channel 0 must be silent.
  const std::vector<int16_t> rest = device.Mix(kRate / 10);
  buffer->GetStatus(&status);
  buffer->GetCurrentPosition(&cursor, nullptr);
  EXPECT_EQ(status, 0u);
  EXPECT_EQ(cursor, 0u);
  EXPECT_EQ(PeakOf(std::vector<int16_t>(rest.begin() + kRate / 10, rest.end()), 0), 0);
  buffer->Release();
}

TEST(Mixer, LoopingWrapsAndKeepsPlaying) {
  MemoryAudioDevice device;
  SoundBuffer* buffer =
      MakeFilledBuffer(device.Get(), MakePcmFormat(1, kRate, 16), ToPcm(MakeTone(1000, 0.1, kRate, 0.5), 1, 16));
  ASSERT_EQ(buffer->Play(kPlayLooping), AudioResult::Ok);
  // 11025 frames pass two whole 4410-frame loops (8820 frames). The cursor ends at 2205 frames, or
  // 4410 bytes.
  const std::vector<int16_t> out = device.Mix(kRate / 4);
  uint32_t status = 0, cursor = 0;
  buffer->GetStatus(&status);
  buffer->GetCurrentPosition(&cursor, nullptr);
  EXPECT_EQ(status, kStatusPlaying | kStatusLooping);
  EXPECT_EQ(cursor, (kRate / 4 - kRate / 5) * 2);
  EXPECT_NEAR(FrequencyOf(out, 0), 1000.0, 5.0);
  buffer->Release();
}

TEST(Mixer, VoicesSumAndClip) {
  MemoryAudioDevice device;
  const WaveFormat format = MakePcmFormat(1, kRate, 16);
  // Two voices at 0.75 add up to 1.5 of full scale. The sum clips at the 16-bit limit, and a peak
  // of 32768 is the size of -32768.
  const std::vector<uint8_t> pcm = ToPcm(MakeTone(1000, 0.1, kRate, 0.75), 1, 16);
  SoundBuffer* first = MakeFilledBuffer(device.Get(), format, pcm);
  SoundBuffer* second = MakeFilledBuffer(device.Get(), format, pcm);
  first->Play(0);
  second->Play(0);
  const std::vector<int16_t> out = device.Mix(kRate / 20);
  EXPECT_EQ(PeakOf(out, 0), 32768);
  first->Release();
  second->Release();
}

TEST(Mixer, AdvanceMovesCursorsWithoutSound) {
  MemoryAudioDevice device;
  SoundBuffer* buffer =
      MakeFilledBuffer(device.Get(), MakePcmFormat(2, 22050, 16), ToPcm(MakeTone(1000, 1.0, 22050, 0.5), 2, 16));
  buffer->Play(0);
  // 22050 device frames is half a second. A 22050 Hz stereo 16-bit buffer therefore moves 11025
  // frames of 4 bytes each.
  device->Advance(kRate / 2);
  uint32_t cursor = 0;
  buffer->GetCurrentPosition(&cursor, nullptr);
  EXPECT_EQ(cursor, 22050 / 2 * 4);
  buffer->Release();
}
