/*
 * Runs sound work from two threads at once to check that state shared between threads is taken
 * under locks. Each test starts a second thread that updates and mixes in a loop until an atomic
 * flag is set. Meanwhile the main thread plays and stops sounds, or reads files. The flag is set
 * and the thread joined before anything is freed. The tests check only that this ends without a
 * crash, except that file bytes read on the main thread must come back intact.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Sound/CSoundManager.h"
#include "Fulcra/Sound/IAudioSystem.h"
#include "Fulcra/Sound/dsutil.h"
#include "Support/AudioTestKit.h"
#include "Support/OggTestKit.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/ByteBuffer.h"
#include "Tools/ContentBuilder/Writers/OggWriter.h"
#include "Tools/ContentBuilder/Writers/Tone.h"
#include "Tools/ContentBuilder/Writers/WaveWriter.h"
#include "Support/ScratchFolder.h"

using namespace Platform;

// The main thread plays and stops while the idle sensor's thread updates the manager and
// the mixer runs on; every shared list and buffer must be taken under a lock.
TEST(SoundThreads, ManagerPlaysStopsAndUpdatesFromTwoThreads) {
  // Loose-file mode lets the sample load from the scratch folder on disk; the mode is set back to
  // archive at the end.
  CVFS::SetArchiveMode(false);
  // With memory output the device only advances when `Advance` is called.
  SelectAudioOutput(AudioOutput::Memory);
  const std::string path = TestScratchFolder() + "thread-tone.wav";
  ASSERT_TRUE(SaveBytes(path.c_str(), MakeWave(1, 44100, 16, ToPcm(MakeTone(440, 0.05, 44100, 0.5), 1, 16))));
  CSoundManager* manager = CSoundManager::Create();
  manager->Flush();
  manager->SetStealMode(1);
  // The sample is named without its `.wav` ending.
  SoundSample* sample = manager->LoadSample((TestScratchFolder() + "thread-tone").c_str(), false);

  std::atomic<bool> done{false};
  // Each pass updates the manager and then advances the device by 441 frames.
  std::thread idle([&] {
    while (!done) {
      manager->Update();
      GetDirectSound()->Advance(441);
    }
  });
  for (int i = 0; i < 2000; ++i) {
    // The last argument cycles through 1.0, 1.25 and 1.5.
    manager->Play(sample, 1.0f, 0.5f, 1.0f + (i % 3) * 0.25f);
    // Every seventh pass stops the voice named by `g_nVoiceSequence`, while the other thread may
    // be working on it.
    if (i % 7 == 0) manager->StopVoice(g_nVoiceSequence);
    if (i % 50 == 0) manager->StopAll();
  }
  done = true;
  // The updater must finish before the sample and the manager are freed.
  idle.join();
  manager->FreeSample(sample);
  CSoundManager::Destroy(manager);
  CVFS::SetArchiveMode(true);
}

// The game's sound thread refills and polls sounds that the main thread starts and stops.
TEST(SoundThreads, OggSoundsPlayAndStopWhileAnotherThreadUpdates) {
  MemoryAudioDevice device;
  AudioFileCallbacks callbacks;
  SetDiskAudioCallbacks(&callbacks);
  IAudioSystem* system = nullptr;
  CreateAudioSystem(&system, device.Get(), callbacks);
  ISoundOGG* stream = system->CreateSound(WriteToneOgg("thread-stream.ogg", 1.0, 2).c_str(), false, 1);
  // The effect is decoded whole with four voices; the stream is refilled by the updater.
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
    // The result is ignored; the call only reads the sound's state while the other thread changes
    // it.
    effect->IsPlaying();
  }
  done = true;
  updater.join();
  system->DestroySound(stream);
  system->DestroySound(effect);
  DestroyAudioSystem(system);
}

// A stream refills through the file system on the sound thread while the main thread
// reads other files through it.
TEST(SoundThreads, StreamsReadThroughTheFileSystemBesideTheMainThread) {
  CVfsFolder folder;
  const std::vector<int16_t> tone = MakeTone(440, 2.0, 44100, 0.5);
  const std::vector<uint8_t> ogg = EncodeOggVorbis(Interleave(tone, tone), 2, 44100);
  folder.Add("Music/tone.ogg", std::string(ogg.begin(), ogg.end()));
  // The main thread reads this file while the stream reads its own.
  folder.Add("Data/other.bin", PatternBytes(20000, 3));
  folder.Pack();
  CVFS& vfs = folder.Mount(true);
  MemoryAudioDevice device;
  AudioFileCallbacks callbacks;
  SetVfsAudioCallbacks(&callbacks);
  IAudioSystem* system = nullptr;
  CreateAudioSystem(&system, device.Get(), callbacks);
  ISoundOGG* stream = system->CreateSound("Music/tone.ogg", false, 1);
  stream->Play(true);

  std::atomic<bool> done{false};
  std::thread updater([&] {
    while (!done) {
      stream->Update();
      // The other thread mixes 16384 frames per pass, so the 2 s stream needs frequent refills
      // from the archive.
      device.Mix(16384);
    }
  });
  for (int i = 0; i < 200; ++i) {
    SVFSFile* file = vfs.Open("Data/other.bin", EContentKind::Sound);
    // Every read on the main thread must return exactly the stored pattern, even while the stream
    // reads at the same time.
    EXPECT_EQ(ReadAll(vfs, file), PatternBytes(20000, 3));
    vfs.Close(file);
    if (i % 50 == 0) stream->Stop();
    stream->Play(true);
  }
  done = true;
  updater.join();
  system->DestroySound(stream);
  DestroyAudioSystem(system);
}
