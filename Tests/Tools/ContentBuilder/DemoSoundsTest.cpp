#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "Fulcra/Sound/AudioFileCallbacks.h"
#include "Fulcra/Sound/COggDecoder.h"
#include "Fulcra/Sound/CWaveReader.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/DemoSounds.h"
#include "Tools/ContentBuilder/Writers/Tone.h"

namespace {

int Peak(const std::vector<int16_t>& samples) {
  int peak = 0;
  for (int16_t sample : samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
  return peak;
}

}  // namespace

TEST(DemoSounds, EffectsAreShortAudibleWaveSamplesAt44100Hz) {
  int effects = 0;
  for (const SArchiveFile& file : MakeDemoSounds()) {
    if (!file.m_szPath.ends_with(".wav")) continue;
    ++effects;
    CWaveReader reader;
    ASSERT_TRUE(reader.OpenMemory(file.m_aData)) << file.m_szPath;
    EXPECT_EQ(reader.GetFormat().samplesPerSec, 44100u) << file.m_szPath;
    EXPECT_EQ(reader.GetFormat().bitsPerSample, 16u) << file.m_szPath;
    const uint32_t frames = reader.GetSize() / reader.GetFormat().blockAlign;
    EXPECT_GT(frames, 44100u / 100) << file.m_szPath;
    EXPECT_LT(frames, 44100u / 2) << file.m_szPath;
    std::vector<int16_t> samples(reader.GetSize() / 2);
    reader.Read(reinterpret_cast<uint8_t*>(samples.data()), reader.GetSize());
    EXPECT_GT(Peak(samples), 8000) << file.m_szPath;
  }
  EXPECT_GE(effects, 4);
}

// The tracks are read as the game reads them: through the file system, from an archive.
TEST(DemoSounds, MusicTracksAreSmallOggFilesOfAFewSeconds) {
  CVfsFolder folder;
  std::map<std::string, size_t> sizes;
  for (const SArchiveFile& file : MakeDemoSounds()) {
    folder.Add(file.m_szPath, std::string(file.m_aData.begin(), file.m_aData.end()));
    sizes[file.m_szPath] = file.m_aData.size();
  }
  folder.Pack();
  folder.Mount(true);
  AudioFileCallbacks callbacks;
  SetVfsAudioCallbacks(&callbacks);
  for (const char* track : {"Music/menu.ogg", "Music/cook1.ogg", "Music/cook2.ogg", "Music/cook3.ogg"}) {
    ASSERT_EQ(sizes.count(track), 1u) << track;
    EXPECT_LT(sizes[track], 24u * 1024) << track;
    COggDecoder decoder(callbacks);
    ASSERT_TRUE(decoder.Open(track)) << track;
    int channels = 0, rate = 0;
    decoder.GetInfo(&channels, &rate);
    std::vector<int16_t> pcm(rate * channels * 10);
    const int bytes = decoder.Decode(pcm.data(), static_cast<int>(pcm.size() * 2));
    const double seconds = bytes / 2.0 / channels / rate;
    EXPECT_NEAR(seconds, 4.0, 0.1) << track;
    pcm.resize(bytes / 2);
    EXPECT_GT(Peak(pcm), 8000) << track;
  }
}

TEST(DemoSounds, NoiseBurstIsRepeatableAndDiesAway) {
  const std::vector<int16_t> burst = MakeNoiseBurst(0.1, 44100, 0.5, 7);
  EXPECT_EQ(burst, MakeNoiseBurst(0.1, 44100, 0.5, 7));
  EXPECT_NE(burst, MakeNoiseBurst(0.1, 44100, 0.5, 8));
  ASSERT_EQ(burst.size(), 4410u);
  EXPECT_GT(Peak(std::vector<int16_t>(burst.begin(), burst.begin() + 441)), 14000);
  EXPECT_LT(Peak(std::vector<int16_t>(burst.end() - 44, burst.end())), 200);
}
