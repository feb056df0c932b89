/*
 * Tests COggDecoder on Ogg Vorbis files built by the content-builder writers and saved to the
 * scratch folder. The tests cover opening, stream info, decoding in bytes, rewinding, open-failure
 * texts, and how damaged pages end or shorten decoding. Pages parses raw Ogg page headers, so a
 * test can damage one chosen page and limit how much sound may be lost. The fixture gives the
 * decoder disk callbacks and routes ErrorHandler to a counter, so each test can check how many
 * assertions a call raised.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Fulcra/Core/Error.h"
#include "Fulcra/Sound/COggDecoder.h"
#include "Tools/ContentBuilder/Writers/ByteBuffer.h"
#include "Tools/ContentBuilder/Writers/OggWriter.h"
#include "Tools/ContentBuilder/Writers/Tone.h"
#include "Support/OggTestKit.h"
#include "Support/ScratchFolder.h"

namespace {

// Saves the bytes under the scratch folder; a failed save is reported as a test failure, but the
// path is still returned.
std::string WriteTemp(const char* name, const std::vector<uint8_t>& bytes) {
  const std::string path = TestScratchFolder() + name;
  EXPECT_TRUE(SaveBytes(path.c_str(), bytes));
  return path;
}

// One page of an Ogg file: where it lies and the sample position at its end.
struct SOggPage {
  size_t offset;
  size_t size;
  int64_t granule;
};

// Walks the pages from offset 0. Byte 26 of each 27-byte header counts the segment table, and the
// page spans header plus table plus the sum of the segment lengths. A tail shorter than a header
// is not read.
std::vector<SOggPage> Pages(const std::vector<uint8_t>& ogg) {
  std::vector<SOggPage> pages;
  const size_t kHeader = 27;
  for (size_t at = 0; at + kHeader <= ogg.size();) {
    EXPECT_EQ(std::string(ogg.begin() + at, ogg.begin() + at + 4), "OggS") << at;
    const uint8_t segments = ogg[at + 26];
    size_t size = kHeader + segments;
    for (uint8_t i = 0; i < segments; ++i) size += ogg[at + kHeader + i];
    int64_t granule = 0;
    // Bytes 6 to 13 hold the granule little-endian, so the loop starts at byte 13 and shifts each
    // lower byte in.
    for (int i = 7; i >= 0; --i) granule = granule << 8 | ogg[at + 6 + i];
    pages.push_back({at, size, granule});
    at += size;
  }
  return pages;
}

// The most samples one page holds.
int64_t LargestPage(const std::vector<SOggPage>& pages) {
  int64_t largest = 0;
  // Header pages have granule 0, so the difference for the first audio page is its whole granule.
  for (size_t i = 1; i < pages.size(); ++i) largest = std::max(largest, pages[i].granule - pages[i - 1].granule);
  return largest;
}

int g_nAssertions = 0;
// Installed as ErrorHandler, so every raised assertion counts instead of stopping the test.
void CountAssertion(const char*, int, const char*) { ++g_nAssertions; }

class OggDecoder : public testing::Test {
 protected:
  void SetUp() override {
    // m_Callbacks must be filled before any decoder is built from it.
    SetDiskAudioCallbacks(&m_Callbacks);
    g_nAssertions = 0;
    ErrorHandler = CountAssertion;
  }
  // Unhooks the counter, so the global handler never points into a finished test.
  void TearDown() override { ErrorHandler = nullptr; }
  AudioFileCallbacks m_Callbacks;
};

}  // namespace

TEST_F(OggDecoder, DecodesTheWholeStreamAndRewinds) {
  const std::string path = WriteTemp("tone.ogg", EncodeToneOgg(0.5, 2));
  COggDecoder decoder(m_Callbacks);
  ASSERT_TRUE(decoder.Open(path.c_str()));
  int channels = 0, rate = 0;
  decoder.GetInfo(&channels, &rate);
  EXPECT_EQ(channels, 2);
  EXPECT_EQ(rate, 44100);

  std::vector<int16_t> pcm(44100 * 2);
  // Decode takes a byte count: 88200 samples are 176400 bytes, room for one second of stereo.
  const int bytes = decoder.Decode(pcm.data(), static_cast<int>(pcm.size() * 2));
  // Half a second of 16-bit stereo is 22050 frames of 4 bytes, so the whole stream arrives in this
  // one call.
  EXPECT_EQ(bytes, 22050 * 4);
  EXPECT_TRUE(decoder.IsAtEnd());
  int peak = 0;
  for (int i = 0; i < bytes / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(pcm[i])));
  // The tone is expected to peak near half of full scale; the 1200 margin allows for lossy coding.
  EXPECT_NEAR(peak, 16384, 1200);
  const int16_t early = pcm[1000];

  // Rewind must give back the same samples: 4000 bytes are 2000 samples, which covers pcm[1000].
  decoder.Rewind();
  EXPECT_FALSE(decoder.IsAtEnd());
  EXPECT_EQ(decoder.Decode(pcm.data(), 4000), 4000);
  // A zero-byte request returns 0 without error.
  EXPECT_EQ(decoder.Decode(pcm.data(), 0), 0);
  EXPECT_EQ(pcm[1000], early);
  EXPECT_EQ(g_nAssertions, 0);
}

// Each says why, naming the file.
TEST_F(OggDecoder, FilesThatAreNotOggDoNotOpen) {
  COggDecoder decoder(m_Callbacks);
  const std::string absent = TestScratchFolder() + "absent.ogg";
  EXPECT_FALSE(decoder.Open(absent.c_str()));
  // A missing file fails with a text only and raises no assertion.
  EXPECT_EQ(decoder.GetOpenFailure(), "No such file: " + absent);
  EXPECT_EQ(g_nAssertions, 0);
  const std::string text = WriteTemp("text.ogg", std::vector<uint8_t>(300, 'x'));
  EXPECT_FALSE(decoder.Open(text.c_str()));
  EXPECT_EQ(decoder.GetOpenFailure(), text + ": not an Ogg Vorbis stream (damaged, or of another kind)");
  // A file that exists but is not Ogg raises exactly one assertion.
  EXPECT_EQ(g_nAssertions, 1) << "failed ov_open_callbacks";
  EXPECT_FALSE(decoder.IsOpen());
  char pcm[64];
  // After a failed open the decoder counts as closed: Decode gives 0 bytes and GetInfo gives 0
  // channels.
  EXPECT_EQ(decoder.Decode(pcm, sizeof(pcm)), 0);
  int channels = -1, rate = -1;
  decoder.GetInfo(&channels, &rate);
  EXPECT_EQ(channels, 0);
  decoder.GetInfo(nullptr, &rate);
  // One more assertion is counted across the two GetInfo calls on the closed decoder.
  EXPECT_EQ(g_nAssertions, 2);
}

TEST_F(OggDecoder, DamagedStreamEndsDecoding) {
  std::vector<uint8_t> ogg = EncodeToneOgg(4.0, 1);
  // The damage hits the last page of audio.
  for (size_t i = ogg.size() - 100; i < ogg.size() - 50; ++i) ogg[i] ^= 0x5A;
  const std::string path = WriteTemp("damaged.ogg", ogg);
  COggDecoder decoder(m_Callbacks);
  ASSERT_TRUE(decoder.Open(path.c_str()));
  // Room for four seconds of 16-bit mono: 352800 bytes.
  std::vector<char> pcm(44100 * 2 * 4);
  const int bytes = decoder.Decode(pcm.data(), static_cast<int>(pcm.size()));
  // More than one second (88200 bytes) decodes before the damage, but not all four seconds.
  EXPECT_GT(bytes, 44100 * 2);
  EXPECT_LT(bytes, 44100 * 2 * 4);
  EXPECT_TRUE(decoder.IsAtEnd());
}

// Decodes to the end in blocks; the end of the stream is only reached at its last block.
int DecodeWhole(COggDecoder& decoder) {
  const int kBlock = 4096;
  std::vector<char> block(kBlock);
  int total = 0;
  // The loop continues while each call fills the whole block; a short block, zero included, ends
  // it.
  for (int got = kBlock; got == kBlock;) {
    got = decoder.Decode(block.data(), kBlock);
    total += got;
    EXPECT_EQ(decoder.IsAtEnd(), got < kBlock) << "after " << total << " bytes";
  }
  return total;
}

// A damaged page loses its own sound, and what follows it still plays.
TEST_F(OggDecoder, ADamagedPageInTheMiddleLosesOnlyItsSound) {
  // The stream is 3.3 seconds of mono noise at 44100 Hz, giving enough audio pages to damage one
  // in the middle.
  const std::vector<uint8_t> ogg = EncodeOggVorbis(MakeNoiseBurst(3.3, 44100, 0.5, 7), 1, 44100);
  COggDecoder decoder(m_Callbacks);
  ASSERT_TRUE(decoder.Open(WriteTemp("whole.ogg", ogg).c_str()));
  const int whole = DecodeWhole(decoder);
  const std::vector<SOggPage> pages = Pages(ogg);
  // Header pages carry granule 0; the first page with a positive granule starts the audio.
  const auto firstAudio = std::find_if(pages.begin(), pages.end(), [](const SOggPage& p) { return p.granule > 0; });
  const size_t audioPages = static_cast<size_t>(pages.end() - firstAudio);
  ASSERT_GE(audioPages, 5u);
  for (const double at : {0.4, 0.6}) {
    // Takes the pages 40% and 60% into the audio; with 10 audio pages, for example, these are
    // indices 4 and 6.
    const SOggPage& page = firstAudio[static_cast<ptrdiff_t>(at * audioPages)];
    std::vector<uint8_t> damaged = ogg;
    // One changed byte mid-page makes the page fail its Ogg checksum.
    damaged[page.offset + page.size / 2] ^= 0x5A;
    // Open on the same decoder replaces the file it had open.
    ASSERT_TRUE(decoder.Open(WriteTemp("damaged-page.ogg", damaged).c_str())) << at;
    const int decoded = DecodeWhole(decoder);
    EXPECT_LT(decoded, whole) << at;
    const int64_t kBytesPerSample = 2;
    // The loss may be at most the largest page's samples times two bytes per mono sample.
    EXPECT_GE(decoded, whole - LargestPage(pages) * kBytesPerSample) << "more than one page lost at " << at;
  }
}

TEST_F(OggDecoder, AFileOfNothingButDamageEnds) {
  std::vector<uint8_t> ogg = EncodeToneOgg(1.0, 2);
  for (const SOggPage& page : Pages(ogg)) {
    // Only audio pages are damaged; the header pages stay whole, so the file still opens.
    if (page.granule > 0) ogg[page.offset + page.size / 2] ^= 0x5A;
  }
  COggDecoder decoder(m_Callbacks);
  ASSERT_TRUE(decoder.Open(WriteTemp("all-damaged.ogg", ogg).c_str()));
  // Less than one block comes out, so DecodeWhole stops after its first call.
  EXPECT_LT(DecodeWhole(decoder), 4096);
  EXPECT_TRUE(decoder.IsAtEnd());
}

TEST_F(OggDecoder, ReopeningClosesTheFirstFile) {
  const std::string path = WriteTemp("tone-a.ogg", EncodeToneOgg(0.1, 1));
  COggDecoder decoder(m_Callbacks);
  ASSERT_TRUE(decoder.Open(path.c_str()));
  ASSERT_TRUE(decoder.Open(path.c_str()));
  decoder.Close();
  EXPECT_FALSE(decoder.IsOpen());
  // Close on a decoder that is already closed is allowed.
  decoder.Close();
}
