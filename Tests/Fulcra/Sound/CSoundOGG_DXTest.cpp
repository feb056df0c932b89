/*
 * Tests sounds that are streamed rather than decoded whole, played on an in-memory audio device.
 * Each test gets an audio system that reads files from disk and mixes into `m_Device`. `Run` mixes
 * 4410 frames and then calls `Update`, so each refill follows the audio it must replace. It
 * records the left channel's peak for each step. The tests cover looping past the file's end,
 * stopping at the end, pause and stop, how volume is stored and heard, and sounds that are silent
 * because the device refuses them or there is no device.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Fulcra/Sound/CSoundOGG_DX.h"
#include "Fulcra/Sound/IAudioSystem.h"
#include "Support/AudioTestKit.h"
#include "Support/OggTestKit.h"

namespace {

// Mixes in steps of 0.1 s with a refill after each, as the game's sound thread would.
class StreamedSound : public testing::Test {
 protected:
  void SetUp() override {
    AudioFileCallbacks callbacks;
    SetDiskAudioCallbacks(&callbacks);
    CreateAudioSystem(&m_pSystem, m_Device.Get(), callbacks);
  }
  void TearDown() override { DestroyAudioSystem(m_pSystem); }

  // The second argument false asks for a streamed sound rather than one decoded whole. The tone is
  // written in two channels.
  ISoundOGG* Create(const char* name, double seconds) {
    return m_pSystem->CreateSound(WriteToneOgg(name, seconds, 2).c_str(), false, 1);
  }

  // Peaks of the left channel, one per step.
  std::vector<int> Run(ISoundOGG* sound, int steps) {
    std::vector<int> peaks;
    for (int i = 0; i < steps; ++i) {
      // The mix comes before `Update`, so each step hears what the previous refill supplied.
      peaks.push_back(PeakOf(m_Device.Mix(4410), 0));
      sound->Update();
    }
    return peaks;
  }

  MemoryAudioDevice m_Device;
  IAudioSystem* m_pSystem = nullptr;
};

}  // namespace

TEST_F(StreamedSound, LoopingStreamKeepsPlayingAcrossRefills) {
  ISoundOGG* sound = Create("loop.ogg", 1.0);
  sound->Play(true);
  // 60 steps of 0.1 s is 6 s, so the 1 s loop wraps about six times and each wrap must stay loud.
  const std::vector<int> peaks = Run(sound, 60);
  for (size_t i = 0; i < peaks.size(); ++i) EXPECT_GT(peaks[i], 10000) << "step " << i;
  EXPECT_TRUE(sound->IsPlaying());
  m_pSystem->DestroySound(sound);
  // `DestroySound` also clears the caller's pointer, which this check relies on.
  EXPECT_EQ(sound, nullptr);
}

TEST_F(StreamedSound, NonLoopingStreamPlaysToItsEndThenStops) {
  ISoundOGG* sound = Create("once.ogg", 2.0);
  sound->Play(false);
  const std::vector<int> peaks = Run(sound, 50);
  // 2 s of tone: steps 0..19 sound, then silence until the cursor passes the silent half.
  for (int i = 0; i < 19; ++i) EXPECT_GT(peaks[i], 10000) << "step " << i;
  // Steps 19 and 20 fall in neither check, because the tone's end lands in them.
  for (int i = 21; i < 50; ++i) EXPECT_EQ(peaks[i], 0) << "step " << i;
  EXPECT_FALSE(sound->IsPlaying());
  // The state enum is only on the concrete class, hence the cast.
  EXPECT_EQ(static_cast<CSoundOGG_DX*>(sound)->GetState(), CSoundOGG_DX::kStopped);

  sound->Play(false);
  EXPECT_GT(Run(sound, 1)[0], 10000) << "playing again starts over";
  m_pSystem->DestroySound(sound);
}

TEST_F(StreamedSound, PauseKeepsThePlaceAndStopRewinds) {
  ISoundOGG* sound = Create("pause.ogg", 3.0);
  sound->Play(true);
  // Five steps take the cursor 0.5 s into the 3 s tone before the pause.
  Run(sound, 5);
  sound->Pause();
  EXPECT_TRUE(sound->IsPaused());
  EXPECT_FALSE(sound->IsPlaying());
  // While paused, every mixed step is silent and `Update` adds nothing.
  EXPECT_EQ(Run(sound, 3), std::vector<int>(3, 0));
  sound->Resume();
  EXPECT_FALSE(sound->IsPaused());
  EXPECT_TRUE(sound->IsPlaying());
  sound->Stop();
  EXPECT_FALSE(sound->IsPlaying());
  // After `Stop`, `Resume` has no effect; only `Play` starts the sound again.
  sound->Resume();
  EXPECT_FALSE(sound->IsPlaying()) << "only a paused sound resumes";
  m_pSystem->DestroySound(sound);
}

TEST_F(StreamedSound, VolumeIsStoredAsItsFourthRoot) {
  ISoundOGG* sound = Create("volume.ogg", 1.0);
  // 0.0625 is 0.5 to the fourth power, so the stored value read back is 0.5.
  sound->SetVolume(0.0625f);
  EXPECT_FLOAT_EQ(sound->GetVolume(), 0.5f);
  sound->Play(true);
  // Stored 0.5 plays about 50 dB down: 16384 × 0.00316 ≈ 52, where 16384 is the full-volume peak
  // checked below.
  EXPECT_NEAR(Run(sound, 1)[0], 16384 * 0.00316, 3) << "-5000 is -50 dB";
  // Values above 1 are clamped to 1.
  sound->SetVolume(2.0f);
  EXPECT_FLOAT_EQ(sound->GetVolume(), 1.0f);
  EXPECT_NEAR(Run(sound, 1)[0], 16384, 600);
  // A negative volume is heard as silence.
  sound->SetVolume(-1.0f);
  EXPECT_EQ(Run(sound, 1)[0], 0);
  // Going back to full volume first means the silence below comes from the not-a-number value and
  // not from the earlier negative one.
  sound->SetVolume(1.0f);
  sound->SetVolume(std::nanf(""));
  EXPECT_EQ(sound->GetVolume(), 0.0f) << "not a number is silence";
  EXPECT_EQ(Run(sound, 1)[0], 0);
  m_pSystem->DestroySound(sound);
}

// A stream the device can't play is there but silent, and the reason is told naming its file.
TEST_F(StreamedSound, AStreamTheDeviceRefusesIsSilentAndSaysWhy) {
  const std::string path = WriteToneOgg("six-channels.ogg", 0.5, 6, 0.5, kSixChannelToneRate);
  // The refusal is only printed to stderr, so stderr is captured around the creation to read it.
  testing::internal::CaptureStderr();
  ISoundOGG* sound = m_pSystem->CreateSound(path.c_str(), false, 1);
  const std::string told = testing::internal::GetCapturedStderr();
  // A refused stream still gives an object that can be played and destroyed.
  ASSERT_NE(sound, nullptr);
  EXPECT_NE(told.find("CreateSoundBuffer failed! " + path + ": 6 channels (mono and stereo play)"), std::string::npos)
      << told;
  sound->Play(true);
  EXPECT_FALSE(sound->IsPlaying());
  EXPECT_EQ(Run(sound, 1)[0], 0);
  m_pSystem->DestroySound(sound);
}

TEST(StreamedSoundWithoutDevice, IsSilentButThere) {
  AudioFileCallbacks callbacks;
  SetDiskAudioCallbacks(&callbacks);
  IAudioSystem* system = nullptr;
  // A null device makes every sound silent.
  CreateAudioSystem(&system, nullptr, callbacks);
  ISoundOGG* missing = system->CreateSound("no-such-file.ogg", false, 1);
  // Even a file that does not exist yields a streamed sound object here.
  ASSERT_NE(missing, nullptr);
  ISoundOGG* sound = system->CreateSound(WriteToneOgg("silent.ogg", 0.2, 1).c_str(), false, 1);
  sound->Play(true);
  EXPECT_FALSE(sound->IsPlaying());
  sound->Update();
  system->DestroySound(sound);
  system->DestroySound(missing);
  DestroyAudioSystem(system);
  // `DestroyAudioSystem` clears the caller's pointer too.
  EXPECT_EQ(system, nullptr);
}
