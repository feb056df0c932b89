/*
 * Exercises sound buffers made by a MemoryAudioDevice: which PCM formats and byte counts creation
 * accepts, how Lock splits a range that runs past the end, what duplicates share, which controls
 * the creation flags allow, and how lost buffers behave until restored. Buffers are filled through
 * MakeFilledBuffer with Ramp data, so later reads can tell original bytes from ones a test wrote
 * or the device cleared. Between a Lock and its Unlock a second Lock is refused, and each test
 * releases what it created.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Support/AudioTestKit.h"

using namespace Platform;

namespace {
// Buffers created with all three flags accept volume, pan and frequency calls; with none of them
// the same calls return ControlUnavailable.
constexpr uint32_t kAllControls = kBufferCtrlFrequency | kBufferCtrlPan | kBufferCtrlVolume;

// Byte i holds (i × 7 + 1) mod 256, so bytes 0 to 3 are 1, 8, 15, 22 and the first zero comes at
// index 73; overwritten or cleared bytes near the front stand out.
std::vector<uint8_t> Ramp(size_t bytes) {
  std::vector<uint8_t> data(bytes);
  for (size_t i = 0; i < bytes; ++i) data[i] = static_cast<uint8_t>(i * 7 + 1);
  return data;
}
}  // namespace

// A format it can't play is described, for messages that say why a sound is silent.
TEST(SoundBuffer, CreationRefusesWhatTheMixerCannotPlay) {
  MemoryAudioDevice device;
  struct Case {
    WaveFormat format;
    uint32_t bytes;
    AudioResult result;
    const char* why;  // of the format
  };
  // Only the format tag differs from a playable mono format, so the tag alone is what gets it
  // refused.
  WaveFormat adpcm = MakePcmFormat(1, 22050, 16);
  adpcm.formatTag = 2;
  // Stereo 16-bit needs 4-byte blocks; a block size of 3 is refused though every other field comes
  // from a playable format.
  WaveFormat badAlign = MakePcmFormat(2, 22050, 16);
  badAlign.blockAlign = 3;
  // The byte count must be a whole number of blocks: 3 bytes of 4-byte stereo frames is refused
  // while its format plays, so that case has no description. The pairs 99/100 and 200000/200001
  // show the rate range is inclusive at both ends.
  const Case kCases[] = {
      {MakePcmFormat(1, 22050, 8), 1, AudioResult::Ok, ""},
      {MakePcmFormat(2, 44100, 16), 4, AudioResult::Ok, ""},
      {MakePcmFormat(1, 100, 16), 2, AudioResult::Ok, ""},
      {MakePcmFormat(1, 200000, 16), 2, AudioResult::Ok, ""},
      {MakePcmFormat(2, 44100, 16), 3, AudioResult::InvalidParam, ""},
      {MakePcmFormat(3, 44100, 16), 600, AudioResult::InvalidParam, "3 channels (mono and stereo play)"},
      {MakePcmFormat(6, 44100, 16), 600, AudioResult::InvalidParam, "6 channels (mono and stereo play)"},
      {MakePcmFormat(1, 44100, 24), 600, AudioResult::InvalidParam, "24 bits a sample (8 and 16 play)"},
      {MakePcmFormat(1, 99, 16), 600, AudioResult::InvalidParam, "a rate of 99 Hz (100 to 200000 Hz play)"},
      {MakePcmFormat(1, 200001, 16), 600, AudioResult::InvalidParam, "a rate of 200001 Hz (100 to 200000 Hz play)"},
      {adpcm, 600, AudioResult::InvalidParam, "format tag 2 (only PCM plays)"},
      {badAlign, 600, AudioResult::InvalidParam, "blocks of 3 bytes (4 for its channels and samples)"},
  };
  for (const Case& c : kCases) {
    SoundBuffer* buffer = nullptr;
    EXPECT_EQ(device->CreateSoundBuffer({kAllControls, c.bytes, &c.format}, &buffer), c.result)
        << c.format.channels << " " << c.format.bitsPerSample << " " << c.format.samplesPerSec << " " << c.bytes;
    // The description is checked for every case, accepted ones included, and does not depend on
    // the byte count.
    EXPECT_EQ(DescribeUnplayablePcm(c.format), c.why) << c.why;
    if (buffer) buffer->Release();
  }
}

TEST(SoundBuffer, LockWholePartAndAcrossTheEnd) {
  MemoryAudioDevice device;
  const std::vector<uint8_t> data = Ramp(64);
  SoundBuffer* buffer = MakeFilledBuffer(device.Get(), MakePcmFormat(1, 22050, 16), data);

  void *part1, *part2;
  uint32_t bytes1, bytes2;
  // 8 bytes from offset 16 lie inside the 64, so they come back as one part and the second part is
  // null with 0 bytes.
  ASSERT_EQ(buffer->Lock(16, 8, &part1, &bytes1, &part2, &bytes2, 0), AudioResult::Ok);
  EXPECT_EQ(bytes1, 8u);
  EXPECT_EQ(part2, nullptr);
  EXPECT_EQ(bytes2, 0u);
  EXPECT_EQ(memcmp(part1, data.data() + 16, 8), 0);
  memset(part1, 0xAA, 8);
  EXPECT_EQ(buffer->Lock(0, 4, &part1, &bytes1, nullptr, nullptr, 0), AudioResult::InvalidParam) << "locked twice";
  ASSERT_EQ(buffer->Unlock(part1, 8, nullptr, 0), AudioResult::Ok);

  // 8 bytes from offset 60 wrap: bytes 60 to 63 are the first part (4 bytes) and the buffer's
  // first 4 bytes the second.
  ASSERT_EQ(buffer->Lock(60, 8, &part1, &bytes1, &part2, &bytes2, 0), AudioResult::Ok);
  EXPECT_EQ(bytes1, 4u);
  EXPECT_EQ(bytes2, 4u);
  EXPECT_EQ(memcmp(part2, data.data(), 4), 0);
  memset(part2, 0x55, 4);
  ASSERT_EQ(buffer->Unlock(part1, bytes1, part2, bytes2), AudioResult::Ok);

  // With kLockEntireBuffer the offset and size are ignored and all 64 bytes come back, showing
  // both earlier writes: byte 0 from the wrapped part and byte 16 from the first lock, while bytes
  // 4 and 24, just past each write, still hold Ramp data.
  ASSERT_EQ(buffer->Lock(0, 0, &part1, &bytes1, nullptr, nullptr, kLockEntireBuffer), AudioResult::Ok);
  const uint8_t* bytes = static_cast<const uint8_t*>(part1);
  EXPECT_EQ(bytes1, 64u);
  EXPECT_EQ(bytes[0], 0x55);
  EXPECT_EQ(bytes[4], data[4]);
  EXPECT_EQ(bytes[16], 0xAA);
  EXPECT_EQ(bytes[24], data[24]);
  EXPECT_EQ(buffer->Unlock(nullptr, 0, nullptr, 0), AudioResult::InvalidParam) << "not the locked memory";
  EXPECT_EQ(buffer->Unlock(part1, 0, nullptr, 0), AudioResult::Ok);
  EXPECT_EQ(buffer->Unlock(part1, 0, nullptr, 0), AudioResult::InvalidParam) << "not locked";

  // An offset equal to the size, a size one byte too big, and a range that would wrap when no
  // second part is asked for are each refused.
  EXPECT_EQ(buffer->Lock(64, 1, &part1, &bytes1, nullptr, nullptr, 0), AudioResult::InvalidParam);
  EXPECT_EQ(buffer->Lock(0, 65, &part1, &bytes1, &part2, &bytes2, 0), AudioResult::InvalidParam);
  EXPECT_EQ(buffer->Lock(60, 8, &part1, &bytes1, nullptr, nullptr, 0), AudioResult::InvalidParam);
  buffer->Release();
}

TEST(SoundBuffer, DuplicatesShareMemoryNotCursors) {
  MemoryAudioDevice device;
  SoundBuffer* original = MakeFilledBuffer(device.Get(), MakePcmFormat(1, 44100, 16), Ramp(4000));
  // The volume is set before duplicating to show the duplicate starts with the original's
  // settings.
  original->SetVolume(-300);
  SoundBuffer* duplicate = nullptr;
  ASSERT_EQ(device->DuplicateSoundBuffer(original, &duplicate), AudioResult::Ok);
  int32_t volume = 0;
  duplicate->GetVolume(&volume);
  EXPECT_EQ(volume, -300);

  void* memory;
  uint32_t bytes;
  original->Lock(0, 2, &memory, &bytes, nullptr, nullptr, 0);
  memset(memory, 0x11, 2);
  original->Unlock(memory, 2, nullptr, 0);
  // The original goes first, showing the shared memory stays alive while the duplicate holds it;
  // byte 1 was 8 in Ramp and now reads 0x11.
  original->Release();
  duplicate->Lock(0, 2, &memory, &bytes, nullptr, nullptr, 0);
  EXPECT_EQ(static_cast<uint8_t*>(memory)[1], 0x11) << "the duplicate outlives the original's memory";
  duplicate->Unlock(memory, 2, nullptr, 0);

  duplicate->Play(0);
  // The cursor moves 200 bytes, which is 100 frames of 2 bytes each for mono 16-bit.
  device->Advance(100);
  uint32_t cursor = 0;
  duplicate->GetCurrentPosition(&cursor, nullptr);
  EXPECT_EQ(cursor, 200u);
  duplicate->Release();
}

TEST(SoundBuffer, ControlsNeedTheirCreationFlags) {
  MemoryAudioDevice device;
  const WaveFormat format = MakePcmFormat(1, 44100, 16);
  SoundBuffer* buffer = nullptr;
  // Flags of 0: the buffer is made, but each volume, pan and frequency call, get or set, is
  // refused.
  ASSERT_EQ(device->CreateSoundBuffer({0, 100, &format}, &buffer), AudioResult::Ok);
  int32_t value;
  uint32_t frequency;
  EXPECT_EQ(buffer->SetVolume(-100), AudioResult::ControlUnavailable);
  EXPECT_EQ(buffer->GetVolume(&value), AudioResult::ControlUnavailable);
  EXPECT_EQ(buffer->SetPan(100), AudioResult::ControlUnavailable);
  EXPECT_EQ(buffer->GetPan(&value), AudioResult::ControlUnavailable);
  EXPECT_EQ(buffer->SetFrequency(22050), AudioResult::ControlUnavailable);
  EXPECT_EQ(buffer->GetFrequency(&frequency), AudioResult::ControlUnavailable);
  buffer->Release();

  buffer = MakeFilledBuffer(device.Get(), format, Ramp(100));
  // Volume runs from -10000 to 0 and pan from -10000 to 10000; one step past either end is
  // refused.
  EXPECT_EQ(buffer->SetVolume(-10001), AudioResult::InvalidParam);
  EXPECT_EQ(buffer->SetVolume(1), AudioResult::InvalidParam);
  EXPECT_EQ(buffer->SetPan(10001), AudioResult::InvalidParam);
  EXPECT_EQ(buffer->SetPan(-10001), AudioResult::InvalidParam);
  // Position 100 is the end of this 100-byte buffer and is refused; 51 falls inside the 2-byte
  // frame at 50 and is rounded down to it.
  EXPECT_EQ(buffer->SetCurrentPosition(100), AudioResult::InvalidParam);
  EXPECT_EQ(buffer->SetCurrentPosition(51), AudioResult::Ok);
  uint32_t cursor;
  buffer->GetCurrentPosition(&cursor, nullptr);
  EXPECT_EQ(cursor, 50u) << "cursors stay on whole frames";
  buffer->Release();
}

TEST(SoundBuffer, LostBufferRefusesToPlayUntilRestored) {
  MemoryAudioDevice device;
  SoundBuffer* buffer = MakeFilledBuffer(device.Get(), MakePcmFormat(1, 44100, 16), Ramp(400));
  SoundBuffer* duplicate = nullptr;
  device->DuplicateSoundBuffer(buffer, &duplicate);
  // The buffer is playing in a loop when the device loses buffers; its status afterwards equals
  // the lost flag alone, so the playing state went with the memory.
  buffer->Play(kPlayLooping);
  device->LoseBuffers();

  uint32_t status = 0;
  buffer->GetStatus(&status);
  EXPECT_EQ(status, kStatusBufferLost);
  void* memory;
  uint32_t bytes;
  EXPECT_EQ(buffer->Play(0), AudioResult::BufferLost);
  EXPECT_EQ(buffer->Lock(0, 0, &memory, &bytes, nullptr, nullptr, kLockEntireBuffer), AudioResult::BufferLost);

  // After Restore the buffer locks and plays again, but byte 1 reads 0 where Ramp had 8, so the
  // owner must fill it again before playing.
  EXPECT_EQ(buffer->Restore(), AudioResult::Ok);
  ASSERT_EQ(buffer->Lock(0, 0, &memory, &bytes, nullptr, nullptr, kLockEntireBuffer), AudioResult::Ok);
  EXPECT_EQ(static_cast<uint8_t*>(memory)[1], 0) << "lost memory must be filled again";
  buffer->Unlock(memory, bytes, nullptr, 0);
  EXPECT_EQ(buffer->Play(0), AudioResult::Ok);
  EXPECT_EQ(duplicate->Play(0), AudioResult::BufferLost) << "each buffer is restored on its own";
  duplicate->Release();
  buffer->Release();
}
