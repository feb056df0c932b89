/*
 * Tests the file callbacks that read through the engine's file system. Each test runs once with
 * loose files and once with a packed archive, chosen by the test parameter. The tests check that
 * decoding through these callbacks gives the same PCM as decoding the same bytes from disk. They
 * also check the `fread`-style read counts, every seek origin, closing, and playback of both
 * decoded and streamed sounds. A separate death test checks that an unknown seek origin ends the
 * process.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Fulcra/Sound/AudioFileCallbacks.h"
#include "Fulcra/Sound/COggDecoder.h"
#include "Fulcra/Sound/IAudioSystem.h"
#include "Support/AudioTestKit.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/ByteBuffer.h"
#include "Tools/ContentBuilder/Writers/OggWriter.h"
#include "Tools/ContentBuilder/Writers/Tone.h"
#include "Support/ScratchFolder.h"

namespace {

// The same tone is used for both channels, so the stereo stream has identical left and right
// channels.
std::vector<uint8_t> ToneOgg(double seconds) {
  const std::vector<int16_t> tone = MakeTone(1000, seconds, 44100, 0.5);
  return EncodeOggVorbis(Interleave(tone, tone), 2, 44100);
}

std::string AsText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The whole PCM of an OGG file and its channels and rate, read through the callbacks.
struct SDecoded {
  std::vector<char> pcm;
  int channels = 0;
  int rate = 0;
};

// Calls `Decode` into a 64 KiB block until it returns 0, keeping only the bytes each call says it
// wrote.
SDecoded DecodeAll(const AudioFileCallbacks& callbacks, const char* name) {
  SDecoded decoded;
  COggDecoder decoder(callbacks);
  EXPECT_TRUE(decoder.Open(name)) << name;
  decoder.GetInfo(&decoded.channels, &decoded.rate);
  std::vector<char> block(65536);
  while (int bytes = decoder.Decode(block.data(), static_cast<int>(block.size()))) {
    decoded.pcm.insert(decoded.pcm.end(), block.begin(), block.begin() + bytes);
  }
  return decoded;
}

// The same content as loose files below the file system's root and packed as an archive.
class VfsCallbacks : public testing::TestWithParam<bool> {
 protected:
  // Files are added and packed before mounting, so either mode sees the same content. The
  // callbacks are set up only after the mount.
  void SetUp() override {
    m_Folder.Add("Music/tone.ogg", AsText(m_Ogg));
    m_Folder.Add("Data/ten.bin", "0123456789");
    m_Folder.Pack();
    m_Folder.Mount(GetParam());
    SetVfsAudioCallbacks(&m_Callbacks);
  }

  // Members are built before `SetUp` runs, so the tone is ready when it is added.
  const std::vector<uint8_t> m_Ogg = ToneOgg(0.5);
  CVfsFolder m_Folder;
  AudioFileCallbacks m_Callbacks;
};

std::string ModeName(const testing::TestParamInfo<bool>& info) { return info.param ? "Archive" : "LooseFiles"; }

}  // namespace

INSTANTIATE_TEST_SUITE_P(Modes, VfsCallbacks, testing::Bool(), ModeName);

TEST_P(VfsCallbacks, DecodeTheSameSoundAsTheDiskFile) {
  const std::string disk = TestScratchFolder() + "vfs-tone.ogg";
  ASSERT_TRUE(SaveBytes(disk.c_str(), m_Ogg));
  AudioFileCallbacks diskFiles;
  SetDiskAudioCallbacks(&diskFiles);
  const SDecoded expected = DecodeAll(diskFiles, disk.c_str());
  const SDecoded decoded = DecodeAll(m_Callbacks, "Music/tone.ogg");
  EXPECT_EQ(decoded.channels, 2);
  EXPECT_EQ(decoded.rate, 44100);
  // 0.5 s at 44100 Hz is 22050 frames, and each frame is 2 channels × 2 bytes.
  EXPECT_EQ(decoded.pcm.size(), 22050u * 4);
  EXPECT_TRUE(decoded.pcm == expected.pcm);
}

TEST_P(VfsCallbacks, ReadLengthSeekAndClose) {
  // The handle starts non-null so the test can see that a failed open clears it.
  void* handle = reinterpret_cast<void*>(1);
  EXPECT_FALSE(m_Callbacks.open("Data/absent.bin", &handle));
  EXPECT_EQ(handle, nullptr);
  ASSERT_TRUE(m_Callbacks.open("Data/ten.bin", &handle));
  EXPECT_EQ(m_Callbacks.length(handle), 10);

  char bytes[16] = {};
  // Two elements of 4 bytes take 8 bytes, and the return value is 2.
  EXPECT_EQ(m_Callbacks.read(bytes, 4, 2, handle), 2u) << "whole elements, as fread counts them";
  EXPECT_EQ(std::string(bytes, 8), "01234567");
  // With 8 of 10 bytes read, the 2 left are less than one 4-byte element, so 0 is returned.
  EXPECT_EQ(m_Callbacks.read(bytes, 4, 2, handle), 0u) << "two bytes left make no element";
  EXPECT_EQ(m_Callbacks.read(bytes, 0, 5, handle), 0u);

  struct SeekCase {
    long offset;
    int origin;
    char next;
  };
  // Trace: SET 3 reads '3' and leaves the position at 4; CUR +2 moves to 6 and reads '6'; CUR −1
  // goes back from 7 to 6 and reads '6'; END −2 is 8 and reads '8'; SET 0 reads '0'.
  const SeekCase kSeeks[] = {
      {3, SEEK_SET, '3'}, {2, SEEK_CUR, '6'}, {-1, SEEK_CUR, '6'}, {-2, SEEK_END, '8'}, {0, SEEK_SET, '0'}};
  for (const SeekCase& c : kSeeks) {
    EXPECT_EQ(m_Callbacks.seek(handle, c.offset, c.origin), 0);
    ASSERT_EQ(m_Callbacks.read(bytes, 1, 1, handle), 1u);
    EXPECT_EQ(bytes[0], c.next) << c.offset << " from " << c.origin;
  }
  // `close` clears the handle, and the second call on that null handle must not fail.
  m_Callbacks.close(handle);
  EXPECT_EQ(handle, nullptr);
  m_Callbacks.close(handle);
}

TEST_P(VfsCallbacks, AudioSystemPlaysDecodedAndStreamedSoundsFromTheFileSystem) {
  MemoryAudioDevice device;
  IAudioSystem* system = nullptr;
  CreateAudioSystem(&system, device.Get(), m_Callbacks);
  // The same file is played once decoded whole and once streamed.
  for (const bool decodeFully : {true, false}) {
    ISoundOGG* sound = system->CreateSound("Music/tone.ogg", decodeFully, 1);
    ASSERT_NE(sound, nullptr);
    sound->Play(false);
    // The tone's amplitude is 0.5, so the peak is near 16384.
    EXPECT_NEAR(PeakOf(device.Mix(4410), 0), 16384, 1200) << decodeFully;
    system->DestroySound(sound);
  }
  EXPECT_EQ(system->CreateSound("Music/absent.ogg", true, 1), nullptr);
  DestroyAudioSystem(system);
}

TEST(VfsCallbacksDeathTest, AnUnknownSeekOriginIsFatal) {
  CVfsFolder folder;
  folder.Add("ten.bin", "0123456789");
  folder.Mount(false);
  AudioFileCallbacks callbacks;
  SetVfsAudioCallbacks(&callbacks);
  void* handle = nullptr;
  ASSERT_TRUE(callbacks.open("ten.bin", &handle));
  // Origin 3 is not one the callback handles. The child process must exit with code 1 and print a
  // message naming the source file and line.
  EXPECT_EXIT(callbacks.seek(handle, 0, 3), testing::ExitedWithCode(1), "FulcraCallbacks\\.cpp\\([0-9]+\\): wuts this");
  callbacks.close(handle);
}
