/*
 * Checks the wave reader and the streamed music player against images built by the content-builder
 * writers. WriteToneWave saves a stereo, 22050 Hz, 16-bit tone of 500 Hz at half amplitude into
 * the scratch folder. The MusicStream tests open that file on a MemoryAudioDevice, whose Mix calls
 * pull the stream forward, and read positions and durations between mixes. The ParseWave tests
 * feed it one good image, then copies of it with a single 32-bit field overwritten or with the end
 * cut off.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Audio/MusicStream.h"
#include "Platform/Audio/WaveFile.h"
#include "Support/AudioTestKit.h"
#include "Tools/ContentBuilder/Writers/ByteBuffer.h"
#include "Tools/ContentBuilder/Writers/Tone.h"
#include "Tools/ContentBuilder/Writers/WaveWriter.h"
#include "Support/ScratchFolder.h"

using namespace Platform;

namespace {

std::string WriteToneWave(const char* name, double seconds) {
  const std::string path = TestScratchFolder() + name;
  EXPECT_TRUE(SaveBytes(path.c_str(), MakeWave(2, 22050, 16, ToPcm(MakeTone(500, seconds, 22050, 0.5), 2, 16))));
  return path;
}

// Writes the value little-endian, lowest byte first, over the four bytes starting at at; the image
// must already hold those bytes.
void Put32(std::vector<uint8_t>& image, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) image[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

TEST(WaveFile, ParsesWhatTheWriterMakes) {
  const std::vector<uint8_t> samples = ToPcm(MakeTone(500, 0.01, 11025, 0.5), 1, 8);
  WaveFormat format;
  std::vector<uint8_t> read;
  ASSERT_TRUE(ParseWave(MakeWave(1, 11025, 8, samples), &format, &read));
  EXPECT_EQ(read, samples);
  EXPECT_EQ(format.samplesPerSec, 11025u);
  EXPECT_EQ(format.bitsPerSample, 8);
  EXPECT_EQ(format.channels, 1);
}

TEST(WaveFile, RefusesDamagedImages) {
  const std::vector<uint8_t> good = MakeWave(1, 11025, 16, std::vector<uint8_t>(100, 1));
  struct Case {
    const char* what;
    size_t at;
    uint32_t value;
  };
  // Offsets: 4 RIFF size, 8 form type, 12 "fmt ", 16 its size, 20 format tag, 36 "data", 40 its size.
  const Case kCases[] = {
      {"not RIFF", 0, 0x46464952 + 1}, {"not WAVE", 8, 0},
      {"fmt too big", 16, 1000},       {"not PCM", 20, 2},
      {"data too big", 40, 101},       {"no data", 36, 0x61746164 + 1},
  };
  // Each case starts from an unchanged copy, so only one field is wrong at a time and a failure
  // names that field.
  for (const Case& c : kCases) {
    std::vector<uint8_t> image = good;
    Put32(image, c.at, c.value);
    WaveFormat format;
    std::vector<uint8_t> samples;
    EXPECT_FALSE(ParseWave(image, &format, &samples)) << c.what;
  }
  // Prefixes of 0, 7, 14 … bytes, all shorter than the whole image, must each be refused; stepping
  // by 7 lands some cuts inside the header and some inside the data.
  for (size_t length = 0; length < good.size(); length += 7) {
    WaveFormat format;
    std::vector<uint8_t> samples;
    EXPECT_FALSE(ParseWave(std::vector<uint8_t>(good.begin(), good.begin() + length), &format, &samples)) << length;
  }
}

TEST(MusicStream, PlaysToItsEndAndReportsTheDuration) {
  MemoryAudioDevice device;
  const std::string path = WriteToneWave("music.wav", 0.5);
  MusicStream* music = nullptr;
  ASSERT_EQ(MusicStream::Open(device.Get(), path.c_str(), &music), AudioResult::Ok);
  int64_t duration = 0, position = -1;
  music->GetDuration(&duration);
  // Durations are in units of 100 ns: 0.5 s gives 0.5 × 10^7 = 5000000.
  EXPECT_EQ(duration, 5000000);
  music->GetCurrentPosition(&position);
  EXPECT_EQ(position, 0);

  EXPECT_EQ(music->Run(), AudioResult::Ok);
  // 44100 / 4 = 11025 frames at the device's 44100 frames a second is a quarter second, so the
  // position should reach 2500000.
  std::vector<int16_t> out = device.Mix(44100 / 4);
  // Half amplitude on a 16-bit scale peaks near 0.5 × 32768 = 16384; the frequency is measured on
  // the other channel.
  EXPECT_NEAR(PeakOf(out, 0), 16384, 40);
  EXPECT_NEAR(FrequencyOf(out, 1), 500.0, 5.0);
  music->GetCurrentPosition(&position);
  // One frame of the 22050 Hz file lasts 10^7 / 22050 ≈ 453.5 units, so 454 lets the position stop
  // up to one source frame short.
  EXPECT_NEAR(position, 2500000, 454) << "within one frame";

  EXPECT_EQ(music->SetVolume(kVolumeSilent), AudioResult::Ok);
  EXPECT_EQ(PeakOf(device.Mix(100), 0), 0);
  EXPECT_EQ(music->SetVolume(kVolumeFull), AudioResult::Ok);
  // Full right pan must silence channel 0 and leave channel 1 playing.
  EXPECT_EQ(music->SetBalance(kPanRight), AudioResult::Ok);
  out = device.Mix(100);
  EXPECT_EQ(PeakOf(out, 0), 0);
  EXPECT_GT(PeakOf(out, 1), 0);
  int32_t balance = 0;
  music->GetBalance(&balance);
  EXPECT_EQ(balance, kPanRight);

  // A whole second of mixing runs past the 0.5 s end, so the position must stop at the duration
  // rather than beyond it.
  device.Mix(44100);
  music->GetCurrentPosition(&position);
  EXPECT_EQ(position, duration);
  music->Stop();
  music->GetCurrentPosition(&position);
  EXPECT_EQ(position, duration) << "an ended stream stays at its end";
  // Seeking to 0 rewinds the ended stream; 4410 frames at 44100 a second then move it 0.1 s, to
  // 1000000.
  EXPECT_EQ(music->SetCurrentPosition(0), AudioResult::Ok);
  music->Run();
  device.Mix(4410);
  music->GetCurrentPosition(&position);
  EXPECT_EQ(position, 1000000);
  music->Release();
}

TEST(MusicStream, StopKeepsThePosition) {
  MemoryAudioDevice device;
  const std::string path = WriteToneWave("music2.wav", 1.0);
  MusicStream* music = nullptr;
  ASSERT_EQ(MusicStream::Open(device.Get(), path.c_str(), &music), AudioResult::Ok);
  music->Run();
  device.Mix(4410);
  music->Stop();
  // Mixing after Stop must not move the position: only the first 4410 frames (0.1 s) count.
  device.Mix(4410);
  int64_t position = 0;
  music->GetCurrentPosition(&position);
  EXPECT_EQ(position, 1000000);
  // 10000000 is this file's full 1 s duration, and a seek to exactly that position is refused.
  EXPECT_EQ(music->SetCurrentPosition(10000000), AudioResult::InvalidParam);
  music->Release();
}

TEST(MusicStream, MissingOrDamagedFilesDoNotOpen) {
  MemoryAudioDevice device;
  MusicStream* music = nullptr;
  EXPECT_EQ(MusicStream::Open(device.Get(), (TestScratchFolder() + "absent.wav").c_str(), &music), AudioResult::Fail);
  const std::string path = TestScratchFolder() + "text.wav";
  // Seven bytes, a RIFF tag and three more, too short to hold a wave header.
  SaveBytes(path.c_str(), {'R', 'I', 'F', 'F', 1, 2, 3});
  EXPECT_EQ(MusicStream::Open(device.Get(), path.c_str(), &music), AudioResult::Fail);
  // A failed open leaves the out pointer null.
  EXPECT_EQ(music, nullptr);
}
