#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Sound/CSoundManager.h"
#include "Fulcra/Sound/IAudioSystem.h"
#include "Fulcra/Sound/dsutil.h"
#include "Support/AudioTestKit.h"
#include "Support/OggTestKit.h"
#include "Tools/ContentBuilder/Writers/ByteWriter.h"
#include "Tools/ContentBuilder/Writers/Tone.h"
#include "Tools/ContentBuilder/Writers/WaveWriter.h"

using namespace Platform;

// The main thread plays and stops while the idle sensor's thread updates the manager and
// the mixer runs on; every shared list and buffer must be taken under a lock.
TEST(SoundThreads, ManagerPlaysStopsAndUpdatesFromTwoThreads) {
  CVFS::SetArchiveMode(false);
  SelectAudioOutput(AudioOutput::Memory);
  const std::string path = testing::TempDir() + "thread-tone.wav";
  ASSERT_TRUE(WriteBinaryFile(path.c_str(), MakeWave(1, 44100, 16, ToPcm(MakeTone(440, 0.05, 44100, 0.5), 1, 16))));
  CSoundManager* manager = CSoundManager::Create();
  manager->Flush();
  manager->SetStealMode(1);
  SoundSample* sample = manager->LoadSample((testing::TempDir() + "thread-tone").c_str(), false);

  std::atomic<bool> done{false};
  std::thread idle([&] {
    while (!done) {
      manager->Update();
      GetDirectSound()->Advance(441);
    }
  });
  for (int i = 0; i < 2000; ++i) {
    manager->Play(sample, 1.0f, 0.5f, 1.0f + (i % 3) * 0.25f);
    if (i % 7 == 0) manager->StopVoice(g_nVoiceSequence);
    if (i % 50 == 0) manager->StopAll();
  }
  done = true;
  idle.join();
  manager->FreeSample(sample);
  CSoundManager::Destroy(manager);
  CVFS::SetArchiveMode(true);
}

// The game's sound thread refills and polls sounds that the main thread starts and stops.
TEST(SoundThreads, OggSoundsPlayAndStopWhileAnotherThreadUpdates) {
  MemoryAudioDevice device;
  AudioFileCallbacks callbacks;
  SetStdioAudioCallbacks(&callbacks);
  IAudioSystem* system = nullptr;
  CreateAudioSystem(&system, device.Get(), callbacks);
  ISoundOGG* stream = system->CreateSound(WriteToneOgg("thread-stream.ogg", 1.0, 2).c_str(), false, 1);
  ISoundOGG* effect = system->CreateSound(WriteToneOgg("thread-effect.ogg", 0.1, 1).c_str(), true, 4);

  std::atomic<bool> done{false};
  std::thread updater([&] {
    while (!done) {
      stream->Update();
      effect->Update();
      device.Mix(2048);
    }
  });
  for (int i = 0; i < 300; ++i) {
    stream->Play(true);
    effect->Play(false);
    if (i % 3 == 0) stream->Stop();
    if (i % 5 == 0) effect->Stop();
    stream->SetVolume(0.5f);
    effect->IsPlaying();
  }
  done = true;
  updater.join();
  system->DestroySound(stream);
  system->DestroySound(effect);
  DestroyAudioSystem(system);
}
