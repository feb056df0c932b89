/*
 * Runs the render engine with audio going to memory. It checks that the engine's start opens the
 * sound device reached through GetDirectSound and its shutdown releases it, and that each
 * EngineUpdate updates the sound manager. The sound test writes a short wave file to the scratch
 * folder and turns archive mode off, so the sample is read from that loose file; archive mode is
 * turned back on afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Program/Engine.h"
#include "Fulcra/Sound/CSoundManager.h"
#include "Fulcra/Sound/dsutil.h"
#include "Platform/Audio/AudioDevice.h"
#include "Support/RenderEngine.h"
#include "Tools/ContentBuilder/Writers/ByteBuffer.h"
#include "Tools/ContentBuilder/Writers/Tone.h"
#include "Tools/ContentBuilder/Writers/WaveWriter.h"
#include "Support/ScratchFolder.h"

using namespace Platform;

TEST(EngineSound, InitStartsTheSoundDeviceAndDeinitReleasesIt) {
  SelectAudioOutput(AudioOutput::Memory);
  AudioDevice* device = nullptr;
  RunRenderEngine([&] { device = GetDirectSound(); });
  EXPECT_NE(device, nullptr);
  // Once the engine has shut down, the device is gone.
  EXPECT_EQ(GetDirectSound(), nullptr);
}

TEST(EngineSound, EachEnginePassUpdatesTheSoundManager) {
  SelectAudioOutput(AudioOutput::Memory);
  CVFS::SetArchiveMode(false);
  const std::string name = TestScratchFolder() + "engine-blip";
  // A 10 ms, 1000 Hz mono 16-bit tone at 44100 Hz holds 441 sample frames.
  ASSERT_TRUE(
      SaveBytes((name + ".wav").c_str(), MakeWave(1, 44100, 16, ToPcm(MakeTone(1000, 0.01, 44100, 0.5), 1, 16))));
  RunRenderEngine([&] {
    AudioDevice* device = GetDirectSound();
    CSoundManager* manager = CSoundManager::Create();
    EXPECT_EQ(GetDirectSound(), device) << "the manager plays on the engine's device";
    manager->Flush();
    SoundSample* sample = manager->LoadSample(name.c_str(), false);
    manager->Play(sample, 1.0f, 1.0f, 1.0f);
    EXPECT_TRUE(EngineUpdate());
    EXPECT_NE(manager->FindVoice(g_nVoiceSequence), nullptr);
    // 4410 frames, 0.1 s, runs well past the 441-frame sample, so the next update finds its voice
    // finished.
    device->Advance(4410);
    EXPECT_TRUE(EngineUpdate());
    EXPECT_EQ(manager->FindVoice(g_nVoiceSequence), nullptr) << "the finished voice went back to the pool";
    manager->FreeSample(sample);
    CSoundManager::Destroy(manager);
  });
  CVFS::SetArchiveMode(true);
}
