#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Fulcra/Sound/CWaveReader.h"
#include "Support/LoopSeam.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/DemoSounds.h"
#include "Tools/ContentBuilder/Writers/Tone.h"
#include "Tools/ContentBuilder/Writers/Tune.h"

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

// The tracks are read as the game reads them, through the file system from an archive: each
// is a tune of 30 to 60 seconds in a tempo and key of its own, whose end runs into its start.
TEST(DemoSounds, MusicTracksAreTunesOfHalfAMinuteOrMoreThatLoopWithoutASeam) {
  CVfsFolder folder;
  std::map<std::string, size_t> sizes;
  for (const SArchiveFile& file : MakeDemoSounds()) {
    folder.Add(file.m_szPath, std::string(file.m_aData.begin(), file.m_aData.end()));
    sizes[file.m_szPath] = file.m_aData.size();
  }
  folder.Pack();
  folder.Mount(true);
  std::set<size_t> lengths;
  for (const char* track : {"Music/menu.ogg", "Music/cook1.ogg", "Music/cook2.ogg", "Music/cook3.ogg"}) {
    ASSERT_EQ(sizes.count(track), 1u) << track;
    EXPECT_LT(sizes[track], 512u * 1024) << track;
    int channels = 0, rate = 0;
    const std::vector<int16_t> pcm = DecodeOggFile(track, &channels, &rate);
    ASSERT_EQ(channels, 1) << track;
    const double seconds = static_cast<double>(pcm.size()) / rate;
    EXPECT_GE(seconds, 30.0) << track;
    EXPECT_LE(seconds, 60.0) << track;
    lengths.insert(pcm.size());
    EXPECT_GT(Peak(pcm), 8000) << track;
    const SLoopSeam seam = MeasureLoopSeam(pcm, static_cast<size_t>(rate) / 50);
    EXPECT_TRUE(IsSeamless(seam)) << track << ": a step of " << seam.m_nStep << " beside at most "
                                  << seam.m_nLargestNearStep << ", loudness " << seam.m_fEndLoudness << " to "
                                  << seam.m_fStartLoudness;
  }
  EXPECT_EQ(lengths.size(), 4u) << "each track has a length of its own";
}

// The seam check hears what a repeating sound would: a tone cut off mid-cycle clicks, a burst
// that dies away drops out; a tone of whole cycles runs on.
TEST(DemoSounds, TheSeamCheckHearsACutAndAFade) {
  const size_t window = 22050 / 50;
  EXPECT_TRUE(IsSeamless(MeasureLoopSeam(MakeTone(200, 1.0, 22050, 0.5), window)));
  EXPECT_FALSE(IsSeamless(MeasureLoopSeam(MakeTone(200, 1.00125, 22050, 0.5), window)));
  EXPECT_FALSE(IsSeamless(MeasureLoopSeam(MakeNoiseBurst(1.0, 22050, 0.5, 3), window)));
}

// A tune's notes follow its key: a major and a minor tune on one root differ, and the same
// tune is the same every time.
TEST(DemoSounds, TunesAreRepeatableAndFollowTheirKeyAndTempo) {
  const STune major{
      .m_nRoot = 60, .m_bMinor = false, .m_fBeatsPerMinute = 120, .m_nBars = 4, .m_nSeed = 5, .m_bDrums = false};
  STune minor = major;
  minor.m_bMinor = true;
  STune quicker = major;
  quicker.m_fBeatsPerMinute = 240;
  const std::vector<int16_t> tune = ComposeTune(major, 22050);
  EXPECT_EQ(tune.size(), size_t(8 * 22050));
  EXPECT_EQ(tune, ComposeTune(major, 22050));
  EXPECT_NE(tune, ComposeTune(minor, 22050));
  EXPECT_EQ(ComposeTune(quicker, 22050).size(), size_t(4 * 22050));
  EXPECT_DOUBLE_EQ(TuneSeconds(quicker), 4.0);
}

TEST(DemoSounds, NoiseBurstIsRepeatableAndDiesAway) {
  const std::vector<int16_t> burst = MakeNoiseBurst(0.1, 44100, 0.5, 7);
  EXPECT_EQ(burst, MakeNoiseBurst(0.1, 44100, 0.5, 7));
  EXPECT_NE(burst, MakeNoiseBurst(0.1, 44100, 0.5, 8));
  ASSERT_EQ(burst.size(), 4410u);
  EXPECT_GT(Peak(std::vector<int16_t>(burst.begin(), burst.begin() + 441)), 14000);
  EXPECT_LT(Peak(std::vector<int16_t>(burst.end() - 44, burst.end())), 200);
}
