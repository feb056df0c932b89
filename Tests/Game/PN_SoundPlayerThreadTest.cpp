#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "Fulcra/Sound/IAudioSystem.h"
#include "Fulcra/Sound/dsutil.h"
#include "Game/SoundPlayerKit.h"
#include "Platform/Audio/AudioDevice.h"
#include "Src/Game/PN_SoundPlayer.h"
#include "Support/OggTestKit.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/DemoSounds.h"

using Pannato::CSoundPlayer;

// The main thread plays, stops, pauses, sets volumes and changes tracks while the worker
// services the list and the idle sensor's thread pauses the music; the player then goes
// with its worker still running (the idle callback is gone by then, as in the game).
TEST(SoundPlayerThreads, MainThreadWorkerAndIdleThreadShareThePlayer) {
  Platform::SelectAudioOutput(Platform::AudioOutput::Memory);
  ASSERT_TRUE(Platform::Succeeded(InitDirectSound()));
  CVfsFolder folder;
  for (const SArchiveFile& file : MakeDemoSounds()) {
    if (file.m_szPath.rfind("Music/", 0) == 0) folder.Add(file.m_szPath, file.m_aData);
  }
  folder.Mount(false);
  AudioFileCallbacks callbacks;
  SetDiskAudioCallbacks(&callbacks);
  IAudioSystem* effects = nullptr;
  CreateAudioSystem(&effects, GetDirectSound(), callbacks);
  ISoundOGG* effect = effects->CreateSound(WriteToneOgg("threads-effect.ogg", 0.2, 1).c_str(), true, 4);
  CSoundTable table;
  for (int32_t id = 0; id < Pannato::kEffectSoundCount; ++id) table.Set(id, effect);
  SetAppActive(true);

  auto player = std::make_unique<CSoundPlayer>();
  player->Init("Music/", true, table);
  std::atomic<bool> done{false};
  std::thread idle([&] {
    while (!done) {
      Pannato::g_bIdleRan = true;
      player->PauseMusic();
      std::this_thread::yield();
    }
  });
  for (int i = 0; i < 300; ++i) {
    player->PlaySound(i % Pannato::kEffectSoundCount, i % 4 == 0, true, i % 3 == 0);
    if (i % 5 == 0) player->StopSound(i % Pannato::kEffectSoundCount);
    if (i % 7 == 0) player->PauseAll(i % 14 == 0);
    if (i % 11 == 0) player->SetSoundVolume((i % 3) * 0.5f);
    if (i % 13 == 0) player->SetMusicVolume((i % 4) * 0.3f);
    if (i % 40 == 0) player->NextTrack();
    if (i % 17 == 0) SetAppActive(i % 34 != 0);
    Pannato::g_bIdleRan = false;
    player->Update();
    GetDirectSound()->Advance(2048);
  }
  done = true;
  idle.join();
  EXPECT_TRUE(player->GetWorker()->IsActive());
  player.reset();

  SetAppActive(false);
  effects->DestroySound(effect);
  DestroyAudioSystem(effects);
  ReleaseDirectSound();
  Pannato::g_bIdleRan = false;
}
