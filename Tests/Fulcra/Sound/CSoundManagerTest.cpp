/*
 * Tests CSoundManager on the memory-mixed audio output, plus the GainToDirectSound mapping.
 * Samples are WAV tones written as loose files, and time advances only when a test pulls frames
 * through MixInto. Areas covered: voice allocation and stealing in the fixed VoicePool, per-sample
 * buffer reuse, sharing by name, Update freeing finished voices, and reports for bad files. Also
 * covered: loops resuming under the frame timer, and music muting while idle or not rendering.
 * Flush must come after Create and before any play; the death tests show that skipping it exits
 * the process. TearDown checks that Destroy clears the global manager and the device.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Program/CFrameTimer.h"
#include "Fulcra/Program/CIdleSensor.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Sound/CMusicStream.h"
#include "Fulcra/Sound/CSoundDX.h"
#include "Fulcra/Sound/CSoundManager.h"
#include "Fulcra/Sound/dsutil.h"
#include "Platform/Audio/SoundBuffer.h"
#include "Platform/System/Rand.h"
#include "Support/AudioTestKit.h"
#include "Support/CaughtAssertions.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/ByteBuffer.h"
#include "Tools/ContentBuilder/Writers/Tone.h"
#include "Tools/ContentBuilder/Writers/WaveWriter.h"
#include "Support/ScratchFolder.h"

using namespace Platform;

// Volume follows the louder of the two gains, clamped to 0..1, with -10000 for silence. Pan leans
// toward the louder side, e.g. 0.5 and 0.25 give -5000, and reaches ±10000 when the other side is
// zero.
TEST(GainToDirectSound, VolumeAndPanLaw) {
  struct Case {
    float left, right;
    int32_t volume, pan;
  };
  const Case kCases[] = {
      {0.0f, 0.0f, -10000, 0}, {1.0f, 0.0f, 0, -10000}, {0.5f, 0.5f, -670, 0},    {0.5f, 0.25f, -670, -5000},
      {0.1f, 0.1f, -2057, 0},  {1.0f, 1.0f, 0, 0},      {2.0f, -1.0f, 0, -10000}, {0.0f, 0.5f, -670, 10000},
  };
  for (const Case& c : kCases) {
    // Both outputs start at 1, so a value the call failed to write would show.
    int32_t volume = 1, pan = 1;
    GainToDirectSound(true, c.left, c.right, &volume, &pan);
    EXPECT_EQ(volume, c.volume) << c.left << " " << c.right;
    EXPECT_EQ(pan, c.pan) << c.left << " " << c.right;
  }
}

namespace {

// A manager on a memory-mixed device, its samples read from loose files of the test's
// temporary folder.
class SoundManager : public testing::Test {
 protected:
  void SetUp() override {
    // Loose-file mode lets LoadSample read the WAVs written to the scratch folder.
    CVFS::SetArchiveMode(false);
    // The output must be chosen before Create so the manager's device mixes into memory.
    SelectAudioOutput(AudioOutput::Memory);
    m_pManager = CSoundManager::Create();
    m_pManager->SetBaseDirectory(TestScratchFolder().c_str());
    // Play and PlayMusic exit the process unless Flush has run.
    m_pManager->Flush();
    // Both master volumes are reset because tests change them.
    g_fSampleMasterVolume = 1.0f;
    g_fMusicMasterVolume = 1.0f;
  }
  void TearDown() override {
    CSoundManager::Destroy(m_pManager);
    EXPECT_EQ(g_pSoundManager, nullptr);
    EXPECT_EQ(GetDirectSound(), nullptr);
    // Archive mode goes back on for the tests that follow.
    CVFS::SetArchiveMode(true);
  }

  // Writes a 1000 Hz tone of amplitude 0.5 at 44100 Hz as name.wav, with the given channel count
  // and bit depth.
  static void WriteTone(const char* name, double seconds, uint16_t channels = 1, uint16_t bits = 16) {
    const std::string path = TestScratchFolder() + name + ".wav";
    ASSERT_TRUE(SaveBytes(path.c_str(),
                          MakeWave(channels, 44100, bits, ToPcm(MakeTone(1000, seconds, 44100, 0.5), channels, bits))));
  }

  // Returns interleaved stereo, two samples per frame; this is the only thing that moves the
  // voices forward.
  std::vector<int16_t> Mix(uint32_t frames) {
    std::vector<int16_t> out(frames * 2);
    GetDirectSound()->MixInto(out.data(), frames);
    return out;
  }

  CSoundManager* m_pManager = nullptr;
};

}  // namespace

TEST_F(SoundManager, PlaysAtTheGainsPanAndPitchAsked) {
  WriteTone("tone", 1.0);
  SoundSample* sample = m_pManager->LoadSample("tone", false);
  ASSERT_NE(sample->sound, nullptr);
  // Play returns 0 on success and 1 when no voice is free; g_nVoiceSequence holds the id of the
  // last voice started.
  EXPECT_EQ(m_pManager->Play(sample, 1.0f, -1.0f, 1.0f), 0);
  SoundVoice* voice = m_pManager->FindVoice(g_nVoiceSequence);
  ASSERT_NE(voice, nullptr);
  EXPECT_EQ(voice->volume, 0);
  EXPECT_EQ(voice->pan, 0) << "a negative right gain takes the left one";
  EXPECT_EQ(voice->frequency, 44100u);
  std::vector<int16_t> out = Mix(4410);
  // At full gains the half-scale tone peaks at 16384 in both channels.
  EXPECT_NEAR(PeakOf(out, 0), 16384, 2);
  EXPECT_NEAR(PeakOf(out, 1), 16384, 2);
  m_pManager->StopAll();

  // Pitch 0.5 halves the playback rate to 22050 Hz, so the 1000 Hz tone sounds at 500 Hz. A right
  // gain of 0 pans fully left.
  m_pManager->Play(sample, 1.0f, 0.0f, 0.5f);
  voice = m_pManager->FindVoice(g_nVoiceSequence);
  EXPECT_EQ(voice->frequency, 22050u);
  EXPECT_EQ(voice->pan, -10000);
  out = Mix(22050);
  EXPECT_EQ(PeakOf(out, 1), 0);
  EXPECT_NEAR(FrequencyOf(out, 0), 500.0, 4.0);
  m_pManager->StopAll();

  m_pManager->SetSampleVolume(0.5f);
  m_pManager->Play(sample, 1.0f, 1.0f, 1.0f);
  // A sample volume of 0.5, applied twice, becomes 0.25, which maps to -1295.
  EXPECT_EQ(m_pManager->FindVoice(g_nVoiceSequence)->volume, -1295) << "the sample master counts twice: 0.25";
  m_pManager->FreeSample(sample);
}

TEST_F(SoundManager, FortySeventhPlayFailsOrStealsTheOldestOneShot) {
  WriteTone("long", 1.0);
  WriteTone("loop", 1.0);
  SoundSample* once = m_pManager->LoadSample("long", false);
  SoundSample* looped = m_pManager->LoadSample("loop", true);
  m_pManager->Play(looped, 1.0f, 1.0f, 1.0f);
  const uint32_t loopId = g_nVoiceSequence;
  // The loop holds one voice and quiet one-shots fill the rest of the pool.
  for (int i = 1; i < VoicePool::kVoiceCount; ++i) ASSERT_EQ(m_pManager->Play(once, 0.1f, 0.1f, 1.0f), 0) << i;
  const uint32_t lastId = g_nVoiceSequence;
  // With stealing off and no free voice, Play fails and starts nothing, so the sequence does not
  // move.
  EXPECT_EQ(m_pManager->Play(once, 1.0f, 1.0f, 1.0f), 1);
  EXPECT_EQ(g_nVoiceSequence, lastId);

  // Steal mode 1 takes the oldest one-shot. Ids are given out in order, so loopId + 1 is the first
  // one-shot.
  m_pManager->SetStealMode(1);
  EXPECT_EQ(m_pManager->Play(once, 1.0f, 1.0f, 1.0f), 0);
  EXPECT_NE(m_pManager->FindVoice(loopId), nullptr) << "looping voices are never taken";
  EXPECT_EQ(m_pManager->FindVoice(loopId + 1), nullptr) << "the oldest one-shot went";
  EXPECT_NE(m_pManager->FindVoice(loopId + 2), nullptr);
  EXPECT_NE(m_pManager->FindVoice(g_nVoiceSequence), nullptr);
  m_pManager->FreeSample(once);
  m_pManager->FreeSample(looped);
}

TEST_F(SoundManager, StealModeFailsWhenEveryVoiceLoops) {
  WriteTone("loop", 0.2);
  SoundSample* looped = m_pManager->LoadSample("loop", true);
  m_pManager->SetStealMode(1);
  // Every voice holds a loop, so even steal mode finds nothing to take.
  for (int i = 0; i < VoicePool::kVoiceCount; ++i) m_pManager->Play(looped, 1.0f, 1.0f, 1.0f);
  EXPECT_EQ(m_pManager->Play(looped, 1.0f, 1.0f, 1.0f), 1);
  m_pManager->FreeSample(looped);
  EXPECT_EQ(m_pManager->Play(m_pManager->LoadSample("loop", true), 1.0f, 1.0f, 1.0f), 0)
      << "freeing the sample gave its voices back";
}

TEST_F(SoundManager, EleventhPlayReusesARandomBuffer) {
  WriteTone("ten", 1.0);
  SoundSample* sample = m_pManager->LoadSample("ten", false);
  for (int i = 0; i < 10; ++i) {
    // The first ten plays of a sample each take a new buffer, at indices 0 to 9.
    m_pManager->Play(sample, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(sample->sound->GetChosenIndex(), static_cast<uint32_t>(i));
  }
  // Once all ten buffers exist, the next play picks Rand() % 10; seeding with 7 before the play
  // makes that pick known.
  SeedRand(7);
  const uint32_t expected = static_cast<uint32_t>(Rand()) % 10;
  SeedRand(7);
  m_pManager->Play(sample, 1.0f, 1.0f, 1.0f);
  EXPECT_EQ(sample->sound->GetChosenIndex(), expected);
  // No eleventh buffer is ever made.
  EXPECT_EQ(sample->sound->GetBuffer(10), nullptr);
  m_pManager->FreeSample(sample);
}

TEST_F(SoundManager, SamplesAreSharedByNameAndCounted) {
  WriteTone("shared", 0.1);
  SoundSample* first = m_pManager->LoadSample("shared", false);
  // Names match regardless of case, so both loads return one sample with a count of 2.
  SoundSample* second = m_pManager->LoadSample("SHARED", false);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->refCount, 2);
  m_pManager->FreeSample(first);
  EXPECT_EQ(m_pManager->GetSampleCount(), 1u);
  // After one free the sample is still loaded and can play.
  EXPECT_EQ(m_pManager->Play(first, 1.0f, 1.0f, 1.0f), 0);
  m_pManager->FreeSample(first);
  // The last free unloads the sample and stops its voice as well.
  EXPECT_EQ(m_pManager->GetSampleCount(), 0u);
  EXPECT_EQ(m_pManager->FindVoice(g_nVoiceSequence), nullptr);
}

TEST_F(SoundManager, UpdateFreesFinishedOneShotsAndKeepsLoops) {
  WriteTone("short", 0.05);
  SoundSample* once = m_pManager->LoadSample("short", false);
  SoundSample* looped = m_pManager->LoadSample("short2", true);
  WriteTone("short2", 0.05);
  m_pManager->Play(once, 1.0f, 1.0f, 1.0f);
  const uint32_t onceId = g_nVoiceSequence;
  m_pManager->Play(looped, 1.0f, 1.0f, 1.0f);
  // An Update before any mixing keeps the one-shot, which is still playing.
  m_pManager->Update();
  EXPECT_NE(m_pManager->FindVoice(onceId), nullptr);
  // 4410 frames, a tenth of a second, outlast the 0.05-second tone, so the next Update gives the
  // voice back.
  Mix(4410);
  m_pManager->Update();
  EXPECT_EQ(m_pManager->FindVoice(onceId), nullptr);
  EXPECT_NE(m_pManager->FindVoice(g_nVoiceSequence), nullptr);
  // StopVoice frees the voice at once, without an Update.
  m_pManager->StopVoice(g_nVoiceSequence);
  EXPECT_EQ(m_pManager->FindVoice(g_nVoiceSequence), nullptr);
  m_pManager->FreeSample(once);
  m_pManager->FreeSample(looped);
}

// A file that is there but can't be played is reported, naming it and why; a missing one
// (loose) is silent without a word.
TEST_F(SoundManager, MissingOrDamagedFilesGiveSilentSamples) {
  std::vector<uint8_t> damaged = MakeWave(1, 44100, 16, std::vector<uint8_t>(100, 1));
  damaged[40] = 0xFF;  // the data chunk claims more than the file holds
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;  // none: no file
    const char* report;          // after the file's path; none: no report
  } kCases[] = {
      {"absent", {}, nullptr},
      {"damaged", damaged, ": no RIFF WAVE file with a whole format and data chunk; it plays silent"},
      {"six-channels", MakeWave(6, 44100, 16, std::vector<uint8_t>(1200, 1)),
       ": 6 channels (mono and stereo play); it plays silent"},
      {"no-data", MakeWave(1, 44100, 16, {}), ": no sound in its data; it plays silent"},
  };
  for (const auto& c : kCases) {
    const std::string path = TestScratchFolder() + c.name + ".wav";
    if (!c.bytes.empty()) SaveBytes(path.c_str(), c.bytes);
    // Collects the assertion messages raised while it lives, here those from the load.
    SCaughtAssertions caught;
    SoundSample* sample = m_pManager->LoadSample(c.name, false);
    EXPECT_EQ(sample->sound, nullptr) << c.name;
    // A report is the sample's path followed by the reason.
    const std::string told = std::string(sample->path) + (c.report ? c.report : "");
    EXPECT_EQ(caught.messages, c.report ? std::vector<std::string>{told} : std::vector<std::string>{}) << c.name;
    // A silent sample still plays with a result of 0, and the next Update frees its voice.
    EXPECT_EQ(m_pManager->Play(sample, 1.0f, 1.0f, 1.0f), 0) << c.name;
    m_pManager->Update();
    EXPECT_EQ(m_pManager->FindVoice(g_nVoiceSequence), nullptr) << c.name;
    m_pManager->FreeSample(sample);
  }
}

TEST_F(SoundManager, ResumeLoopsPlaysLoopingVoicesAgain) {
  WriteTone("hum", 0.5, 2, 8);
  SoundSample* looped = m_pManager->LoadSample("hum", true);
  m_pManager->Play(looped, 1.0f, 1.0f, 1.0f);
  // Stops the loop's buffer directly, so ResumeLoops has something to restart.
  looped->sound->GetBuffer(0)->Stop();
  CFrameTimer timer;
  timer.Pause();
  // ResumeLoops consults this global timer; while it is paused, loops stay stopped.
  g_pFrameTimer = &timer;
  m_pManager->ResumeLoops();
  EXPECT_FALSE(looped->sound->IsPlaying()) << "not while the frame timer is paused";
  timer.Resume();
  m_pManager->ResumeLoops();
  EXPECT_TRUE(looped->sound->IsPlaying());
  g_pFrameTimer = nullptr;
  m_pManager->FreeSample(looped);
}

TEST_F(SoundManager, MusicPlaysToItsEndAndFallsSilentWhileIdleOrNotRendering) {
  WriteTone("music", 0.5, 2);
  // Starts with one suspension, so the ResumeRendering call lifts it.
  g_Display.m_nSuspendCount = 1;
  ResumeRendering();
  m_pManager->SetMusicVolume(0.5f);
  m_pManager->PlayMusic((TestScratchFolder() + "music").c_str());
  ASSERT_TRUE(m_pManager->IsMusicPlaying());
  EXPECT_FALSE(m_pManager->IsMusicPaused());
  EXPECT_EQ(g_nMusicVolume, -1295) << "the music master counts twice: 0.25";
  // At volume -1295 the tone is expected to peak near 16384 × 0.2255, within 30.
  EXPECT_NEAR(PeakOf(Mix(4410), 0), 16384 * 0.2255, 30);

  CIdleSensor sensor;
  g_pIdleSensor = &sensor;
  // A last pump time of 0 lies far in the past.
  g_nLastPumpTime = 0;
  sensor.Run();  // over a second since the last pump: idle, and the sensor runs the update
  EXPECT_TRUE(g_bMusicMuted);
  EXPECT_EQ(PeakOf(Mix(441), 0), 0);
  sensor.ClearIdle();
  // After the idle state is cleared, the next Update unmutes the music.
  m_pManager->Update();
  EXPECT_FALSE(g_bMusicMuted);
  EXPECT_GT(PeakOf(Mix(441), 0), 3600);
  g_pIdleSensor = nullptr;

  SuspendRendering();  // the application went inactive
  m_pManager->Update();
  EXPECT_TRUE(g_bMusicMuted);
  EXPECT_EQ(PeakOf(Mix(441), 0), 0);
  ResumeRendering();
  m_pManager->Update();
  EXPECT_FALSE(g_bMusicMuted);
  EXPECT_GT(PeakOf(Mix(441), 0), 3600);

  // A full second of mixing runs past the half-second piece, so Update finds it ended.
  Mix(44100);
  m_pManager->Update();
  EXPECT_FALSE(m_pManager->IsMusicPlaying());
  m_pManager->StopMusic();
  // StopMusic releases the stream.
  EXPECT_EQ(m_pManager->GetMusicStream(), nullptr);
  // Restores the rendering state for the tests that follow.
  g_Display.m_nSuspendCount = 1;
  g_bReadyToRender = false;
}

// The player switched away while a new piece was being loaded: it must not sound until
// the program is audible again, and then at the volume set meanwhile.
TEST_F(SoundManager, MusicStartedOrChangedWhileSilencedStaysSilent) {
  WriteTone("music", 0.5, 2);
  g_Display.m_nSuspendCount = 1;
  ResumeRendering();
  m_pManager->PlayMusic((TestScratchFolder() + "music").c_str());
  SuspendRendering();
  m_pManager->Update();
  ASSERT_TRUE(g_bMusicMuted);

  // Starting a piece while muted leaves it muted.
  m_pManager->PlayMusic((TestScratchFolder() + "music").c_str());
  EXPECT_EQ(PeakOf(Mix(441), 0), 0) << "a new piece";
  m_pManager->SetMusicVolume(0.5f);
  EXPECT_EQ(PeakOf(Mix(441), 0), 0) << "a new volume";

  ResumeRendering();
  // Only the Update after rendering resumes unmutes the music, at the 0.5 volume set in the
  // meantime.
  m_pManager->Update();
  EXPECT_NEAR(PeakOf(Mix(441), 0), 16384 * 0.2255, 30);
  m_pManager->StopMusic();
  g_Display.m_nSuspendCount = 1;
  g_bReadyToRender = false;
}

TEST_F(SoundManager, IdleCallbacksUpdateTheManager) {
  WriteTone("blip", 0.01);
  SoundSample* sample = m_pManager->LoadSample("blip", false);
  m_pManager->Play(sample, 1.0f, 1.0f, 1.0f);
  Mix(4410);
  // The idle callbacks run the manager's update, which frees the 0.01-second voice after a tenth
  // of a second of mixing.
  RunIdleCallbacks();
  EXPECT_EQ(m_pManager->FindVoice(g_nVoiceSequence), nullptr) << "the finished voice went back to the pool";
  m_pManager->FreeSample(sample);
}

TEST(SoundManagerDeathTest, PlayingBeforeFlushIsFatal) {
  SelectAudioOutput(AudioOutput::Memory);
  EXPECT_EXIT(
      {
        CSoundManager* manager = CSoundManager::Create();
        manager->Play(manager->LoadSample("any", false), 1.0f, 1.0f, 1.0f);
      },
      testing::ExitedWithCode(1), "CSoundManager\\.cpp\\([0-9]+\\): Call Flush\\(\\) first");
  // PlayMusic exits the same way, with its own wording.
  EXPECT_EXIT(CSoundManager::Create()->PlayMusic("any"), testing::ExitedWithCode(1),
              "CSoundManager\\.cpp\\([0-9]+\\): call Flush before");
}

// From the archive, a missing sample is fatal, whereas a missing loose file gives a silent sample.
TEST(SoundManagerDeathTest, AMissingSampleInTheArchiveIsFatal) {
  CVfsFolder folder;
  folder.Add("Sounds/present.wav", "RIFF");
  folder.Pack();
  folder.Mount(true);
  SelectAudioOutput(AudioOutput::Memory);
  CSoundManager* manager = CSoundManager::Create();
  manager->SetBaseDirectory("Sounds");
  // The reported path joins the base directory and the name with a backslash, then adds .wav.
  EXPECT_EXIT(manager->LoadSample("absent", false), testing::ExitedWithCode(1),
              "dsutil\\.cpp\\([0-9]+\\): Sound Sounds\\\\absent\\.wav not found");
  CSoundManager::Destroy(manager);
}
