#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fulcra/Core/Error.h"
#include "Fulcra/Sound/COggDecoder.h"
#include "Tools/ContentBuilder/Writers/ByteBuffer.h"
#include "Tools/ContentBuilder/Writers/OggWriter.h"
#include "Tools/ContentBuilder/Writers/Tone.h"
#include "Support/ScratchFolder.h"

namespace {

std::vector<uint8_t> ToneOgg(double seconds, uint16_t channels) {
  const std::vector<int16_t> tone = MakeTone(1000, seconds, 44100, 0.5);
  return EncodeOggVorbis(channels == 2 ? Interleave(tone, tone) : tone, channels, 44100);
}

std::string WriteTemp(const char* name, const std::vector<uint8_t>& bytes) {
  const std::string path = TestScratchFolder() + name;
  EXPECT_TRUE(SaveBytes(path.c_str(), bytes));
  return path;
}

int g_nAssertions = 0;
void CountAssertion(const char*, int, const char*) { ++g_nAssertions; }

class OggDecoder : public testing::Test {
 protected:
  void SetUp() override {
    SetStdioAudioCallbacks(&m_Callbacks);
    g_nAssertions = 0;
    ErrorHandler = CountAssertion;
  }
  void TearDown() override { ErrorHandler = nullptr; }
  AudioFileCallbacks m_Callbacks;
};

}  // namespace

TEST_F(OggDecoder, DecodesTheWholeStreamAndRewinds) {
  const std::string path = WriteTemp("tone.ogg", ToneOgg(0.5, 2));
  COggDecoder decoder(m_Callbacks);
  ASSERT_TRUE(decoder.Open(path.c_str()));
  int channels = 0, rate = 0;
  decoder.GetInfo(&channels, &rate);
  EXPECT_EQ(channels, 2);
  EXPECT_EQ(rate, 44100);

  std::vector<int16_t> pcm(44100 * 2);
  const int bytes = decoder.Decode(pcm.data(), static_cast<int>(pcm.size() * 2));
  EXPECT_EQ(bytes, 22050 * 4);
  EXPECT_TRUE(decoder.IsAtEnd());
  int peak = 0;
  for (int i = 0; i < bytes / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(pcm[i])));
  EXPECT_NEAR(peak, 16384, 1200);
  const int16_t early = pcm[1000];

  decoder.Rewind();
  EXPECT_FALSE(decoder.IsAtEnd());
  EXPECT_EQ(decoder.Decode(pcm.data(), 4000), 4000);
  EXPECT_EQ(decoder.Decode(pcm.data(), 0), 0);
  EXPECT_EQ(pcm[1000], early);
  EXPECT_EQ(g_nAssertions, 0);
}

TEST_F(OggDecoder, FilesThatAreNotOggDoNotOpen) {
  COggDecoder decoder(m_Callbacks);
  EXPECT_FALSE(decoder.Open((TestScratchFolder() + "absent.ogg").c_str()));
  EXPECT_EQ(g_nAssertions, 0);
  const std::string text = WriteTemp("text.ogg", std::vector<uint8_t>(300, 'x'));
  EXPECT_FALSE(decoder.Open(text.c_str()));
  EXPECT_EQ(g_nAssertions, 1) << "failed ov_open_callbacks";
  EXPECT_FALSE(decoder.IsOpen());
  char pcm[64];
  EXPECT_EQ(decoder.Decode(pcm, sizeof(pcm)), 0);
  int channels = -1, rate = -1;
  decoder.GetInfo(&channels, &rate);
  EXPECT_EQ(channels, 0);
  decoder.GetInfo(nullptr, &rate);
  EXPECT_EQ(g_nAssertions, 2);
}

TEST_F(OggDecoder, DamagedStreamEndsDecoding) {
  std::vector<uint8_t> ogg = ToneOgg(4.0, 1);
  // The damage hits the last page of audio.
  for (size_t i = ogg.size() - 100; i < ogg.size() - 50; ++i) ogg[i] ^= 0x5A;
  const std::string path = WriteTemp("damaged.ogg", ogg);
  COggDecoder decoder(m_Callbacks);
  ASSERT_TRUE(decoder.Open(path.c_str()));
  std::vector<char> pcm(44100 * 2 * 4);
  const int bytes = decoder.Decode(pcm.data(), static_cast<int>(pcm.size()));
  EXPECT_GT(bytes, 44100 * 2);
  EXPECT_LT(bytes, 44100 * 2 * 4);
  EXPECT_TRUE(decoder.IsAtEnd());
}

TEST_F(OggDecoder, ReopeningClosesTheFirstFile) {
  const std::string path = WriteTemp("tone-a.ogg", ToneOgg(0.1, 1));
  COggDecoder decoder(m_Callbacks);
  ASSERT_TRUE(decoder.Open(path.c_str()));
  ASSERT_TRUE(decoder.Open(path.c_str()));
  decoder.Close();
  EXPECT_FALSE(decoder.IsOpen());
  decoder.Close();
}
