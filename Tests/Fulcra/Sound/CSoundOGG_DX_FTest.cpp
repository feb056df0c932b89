/*
 * Tests sounds decoded whole into memory and played through several voices on an in-memory device.
 * The fixture wraps the disk `open` callback so the test can count how often a file is opened.
 * This shows that one file name is decoded once and shared by its sounds. The tests also cover the
 * cap of eight voices, the length limit, end notices to listeners, pause and resume per voice, a
 * not-a-number volume, refusal messages, and having no device.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

#include "Fulcra/Sound/CSoundOGG_DX_F.h"
#include "Fulcra/Sound/IAudioSystem.h"
#include "Support/AudioTestKit.h"
#include "Support/CaughtAssertions.h"
#include "Support/OggTestKit.h"
#include "Support/ScratchFolder.h"
#include "Tools/ContentBuilder/Writers/ByteBuffer.h"
#include "Tools/ContentBuilder/Writers/OggWriter.h"

namespace {

// The callbacks are plain function pointers with no context argument. The count and the wrapped
// disk `open` must therefore live in globals.
int g_nOpens = 0;
bool (*g_pDiskOpen)(const char* name, void** handle) = nullptr;

bool CountingOpen(const char* name, void** handle) {
  ++g_nOpens;
  return g_pDiskOpen(name, handle);
}

// Adds 1 for each end with reason 0 and 100 for any other reason, so a wrong reason shows up as a
// large count. The destructor records when the last handle to it is released.
class EndCounter : public ISoundListener {
 public:
  EndCounter(int* ends, bool* destroyed) : m_pEnds(ends), m_pDestroyed(destroyed) {}
  ~EndCounter() override { *m_pDestroyed = true; }
  void OnSoundEnd(int reason) override { *m_pEnds += reason == 0 ? 1 : 100; }

 private:
  int* m_pEnds;
  bool* m_pDestroyed;
};

class DecodedSound : public testing::Test {
 protected:
  // Order matters: the disk callbacks are filled first, their `open` is saved and replaced by the
  // counting one, the count is reset, and only then is the system created so it reads through the
  // counter.
  void SetUp() override {
    SetDiskAudioCallbacks(&m_Callbacks);
    g_pDiskOpen = m_Callbacks.open;
    m_Callbacks.open = CountingOpen;
    g_nOpens = 0;
    CreateAudioSystem(&m_pSystem, m_Device.Get(), m_Callbacks);
  }
  void TearDown() override { DestroyAudioSystem(m_pSystem); }

  MemoryAudioDevice m_Device;
  AudioFileCallbacks m_Callbacks;
  IAudioSystem* m_pSystem = nullptr;
};

}  // namespace

TEST_F(DecodedSound, AtMostEightVoicesAndANinthPlayIsIgnored) {
  const std::string path = WriteToneOgg("quiet.ogg", 0.5, 1, 0.05);
  // Twelve voices are asked for; the check below shows eight are made.
  ISoundOGG* sound = m_pSystem->CreateSound(path.c_str(), true, 12);
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(static_cast<CSoundOGG_DX_F*>(sound)->GetVoiceCount(), 8);
  sound->Play(false);
  // The tone's amplitude is 0.05, so one voice peaks near 0.05 × 32768 ≈ 1638.
  const int one = PeakOf(m_Device.Mix(441), 0);
  EXPECT_NEAR(one, 1638, 150);
  sound->Stop();
  // `Stop` frees the voice, so all eight start together from the first `Play` calls and the ninth
  // finds none free.
  for (int i = 0; i < 9; ++i) sound->Play(false);
  // Voices in step add linearly. The quiet tone keeps 8 × 1638 ≈ 13107 well below clipping, so the
  // sum can be checked tightly.
  EXPECT_NEAR(PeakOf(m_Device.Mix(441), 0), 8 * one, 8) << "eight voices in step, the ninth ignored";
  m_pSystem->DestroySound(sound);
}

TEST_F(DecodedSound, OneNameDecodesOnceAndIsReleasedWithItsLastSound) {
  const std::string path = WriteToneOgg("shared.ogg", 0.2, 2);
  ISoundOGG* first = m_pSystem->CreateSound(path.c_str(), true, 1);
  ISoundOGG* second = m_pSystem->CreateSound(path.c_str(), true, 2);
  // Both sounds share one decode, so the second creation opens nothing.
  EXPECT_EQ(g_nOpens, 1);
  m_pSystem->DestroySound(first);
  second->Play(true);
  // Channel 1 is the right channel of the stereo tone.
  EXPECT_GT(PeakOf(m_Device.Mix(441), 1), 10000) << "the data outlive the first sound";
  m_pSystem->DestroySound(second);
  ISoundOGG* third = m_pSystem->CreateSound(path.c_str(), true, 1);
  // Creating the sound again after every sound is gone opens the file again.
  EXPECT_EQ(g_nOpens, 2) << "the last sound released the data";
  m_pSystem->DestroySound(third);
}

TEST_F(DecodedSound, LongSoundsAreCutAtTheScratchSize) {
  // 6.5 s of 16-bit stereo at 44100 Hz is 1,146,600 bytes, more than the 1,048,576-byte limit, so
  // the sound is cut short.
  const std::string path = WriteToneOgg("long.ogg", 6.5, 2);
  ISoundOGG* sound = m_pSystem->CreateSound(path.c_str(), true, 1);
  sound->Play(false);
  // 1048576 / 4 bytes per stereo frame is 262144 frames (about 5.94 s), so one frame before that
  // the sound still plays.
  m_Device.Mix(1048576 / 4 - 1);
  EXPECT_TRUE(sound->IsPlaying());
  m_Device.Mix(2);
  EXPECT_FALSE(sound->IsPlaying());
  m_pSystem->DestroySound(sound);
}

TEST_F(DecodedSound, ListenersHearTheEnd) {
  int ends = 0;
  bool destroyed = false;
  // 0.1 s of mono tone is 4410 frames.
  ISoundOGG* sound = m_pSystem->CreateSound(WriteToneOgg("end.ogg", 0.1, 1).c_str(), true, 2);
  {
    // The local handle ends with this block, so afterwards only the copies the sound holds keep
    // the listener alive.
    const SoundListenerHandle listener = std::make_shared<EndCounter>(&ends, &destroyed);
    // Ten adds of one handle plus a null one are stored as eight handles, as the count checked
    // below shows.
    for (int i = 0; i < 10; ++i) sound->AddListener(listener);
    sound->AddListener(nullptr);
  }
  sound->Play(false);
  sound->Update();
  // Half the tone has been mixed, so there is no end yet.
  m_Device.Mix(2205);
  sound->Update();
  EXPECT_EQ(ends, 0);
  m_Device.Mix(4410);
  // The end is reported on `Update`, once for each stored handle.
  sound->Update();
  EXPECT_EQ(ends, 8) << "each of the eight stored handles hears it once";
  // A further `Update` does not report the same end again.
  sound->Update();
  EXPECT_EQ(ends, 8);
  EXPECT_FALSE(destroyed);
  m_pSystem->DestroySound(sound);
  // Destroying the sound drops its handles, which destroys the listener.
  EXPECT_TRUE(destroyed);
}

TEST_F(DecodedSound, ResumeRestartsOnlyThePausedVoices) {
  ISoundOGG* sound = m_pSystem->CreateSound(WriteToneOgg("pause.ogg", 1.0, 1, 0.05).c_str(), true, 3);
  // Of three voices only one is started.
  sound->Play(true);
  const int one = PeakOf(m_Device.Mix(441), 0);
  sound->Pause();
  EXPECT_FALSE(sound->IsPlaying());
  // For a decoded sound `IsPaused` stays false after `Pause`; only `IsPlaying` changes.
  EXPECT_FALSE(sound->IsPaused());
  EXPECT_EQ(PeakOf(m_Device.Mix(441), 0), 0);
  sound->Resume();
  EXPECT_TRUE(sound->IsPlaying());
  EXPECT_NEAR(PeakOf(m_Device.Mix(441), 0), one, 150) << "one voice, not three";
  m_pSystem->DestroySound(sound);
}

TEST_F(DecodedSound, AVolumeThatIsNotANumberIsSilence) {
  ISoundOGG* sound = m_pSystem->CreateSound(WriteToneOgg("nan.ogg", 0.5, 1).c_str(), true, 2);
  sound->Play(true);
  sound->SetVolume(std::nanf(""));
  EXPECT_EQ(sound->GetVolume(), 0.0f);
  EXPECT_EQ(PeakOf(m_Device.Mix(441), 0), 0);
  m_pSystem->DestroySound(sound);
}

// A file the reader or the device can't take gives no sound, and the system tells why,
// naming the file; the next sound that is made is not refused for it.
TEST_F(DecodedSound, RefusedSoundsSayWhyNamingTheFile) {
  // The good tone is kept so its first 2000 bytes can stand for a file cut off in its headers.
  const std::vector<uint8_t> tone = EncodeToneOgg(0.5, 2);
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;  // none: no file
    const char* why;
  } kCases[] = {
      {"absent.ogg", {}, nullptr},
      {"six-channels.ogg", EncodeToneOgg(0.5, 6, 0.5, kSixChannelToneRate), "6 channels (mono and stereo play)"},
      {"fifty-hertz.ogg", EncodeToneOgg(0.5, 1, 0.5, 50), "a rate of 50 Hz (100 to 200000 Hz play)"},
      {"text.ogg", std::vector<uint8_t>(300, 'x'), "not an Ogg Vorbis stream (damaged, or of another kind)"},
      {"cut-in-its-headers.ogg", std::vector<uint8_t>(tone.begin(), tone.begin() + 2000),
       "not an Ogg Vorbis stream (damaged, or of another kind)"},
      {"headers-only.ogg", EncodeOggVorbis({}, 2, 44100), "no sound decodes from it (an empty or damaged stream)"},
  };
  SCaughtAssertions caught;
  for (const auto& c : kCases) {
    const std::string path = TestScratchFolder() + c.name;
    // An empty byte list writes no file, which gives the "No such file" refusal.
    if (!c.bytes.empty()) {
      ASSERT_TRUE(SaveBytes(path.c_str(), c.bytes)) << c.name;
    }
    EXPECT_EQ(m_pSystem->CreateSound(path.c_str(), true, 1), nullptr) << c.name;
    // A refusal reads as the path, ": " and the reason, or "No such file: " and the path when no
    // file exists.
    EXPECT_EQ(m_pSystem->GetRefusal(), c.why ? path + ": " + c.why : "No such file: " + path) << c.name;
  }
  // A good file right after the refusals is accepted, so a refusal does not carry over to the next
  // sound.
  ISoundOGG* sound = m_pSystem->CreateSound(WriteToneOgg("playable.ogg", 0.5, 1).c_str(), true, 1);
  ASSERT_NE(sound, nullptr);
  m_pSystem->DestroySound(sound);
}

TEST(DecodedSoundWithoutDevice, HasNoVoices) {
  AudioFileCallbacks callbacks;
  SetDiskAudioCallbacks(&callbacks);
  IAudioSystem* system = nullptr;
  CreateAudioSystem(&system, nullptr, callbacks);
  // With no device a decoded sound is returned even for a name that may not exist, but it has no
  // voices.
  ISoundOGG* sound = system->CreateSound("anything.ogg", true, 4);
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(static_cast<CSoundOGG_DX_F*>(sound)->GetVoiceCount(), 0);
  sound->Play(false);
  EXPECT_FALSE(sound->IsPlaying());
  system->DestroySound(sound);
  DestroyAudioSystem(system);
}
