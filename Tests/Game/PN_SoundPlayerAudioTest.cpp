/*
 * Drives CSoundPlayer over a memory audio output, stepping the mix a tenth of a second at a time.
 * It checks how music tracks follow each other in the game and loop in the menu, and that music
 * streams from loose files and from the archive. It also checks that pausing for the pause menu,
 * an inactive window or the idle callback leaves sounds paused but still listed with the player's
 * worker. Each step advances the device, lets the worker service its sounds, then runs the
 * player's frame update. The folder is mounted, packed or loose, in MakePlayer just before the
 * player is created with the fixture's sound table.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Fulcra/Sound/IAudioSystem.h"
#include "Fulcra/Sound/dsutil.h"
#include "Game/SoundPlayerKit.h"
#include "Platform/Audio/AudioDevice.h"
#include "Src/Game/PN_SoundPlayer.h"
#include "Support/AudioTestKit.h"
#include "Support/OggTestKit.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/OggWriter.h"
#include "Tools/ContentBuilder/Writers/Tone.h"

using Pannato::CSoundPlayer;

namespace {

// Effect ids that the table maps to the test's own sounds: the one-shot sits at kMoney and the
// loop at kCoffeeLoop.
const int32_t kMoney = 16;
const int32_t kCoffeeLoop = 35;
const uint32_t kStepFrames = 4410;  // 0.1 s of the mix

// Four-second tracks under the music's names in a file system over loose files or the
// archive (the player's turns and loops come round quickly), a memory sound device
// and decoded effect sounds of an audio system of their own, as the resources would hold
// them.
class SoundPlayerWithAudio : public testing::Test {
 protected:
  void SetUp() override {
    Platform::SelectAudioOutput(Platform::AudioOutput::Memory);
    ASSERT_TRUE(Platform::Succeeded(InitDirectSound()));
    // Each track is a tone 1.25 times higher than the last (275, about 344, 430 and 537 Hz), so
    // the four tracks differ.
    double pitch = 220;
    for (const char* track : {"menu.ogg", "cook1.ogg", "cook2.ogg", "cook3.ogg"}) {
      m_Folder.Add(std::string("Music/") + track,
                   EncodeOggVorbis(MakeTone(pitch *= 1.25, 4.0, 22050, 0.5, true), 1, 22050));
    }
    AudioFileCallbacks callbacks;
    SetDiskAudioCallbacks(&callbacks);
    CreateAudioSystem(&m_pEffectAudio, GetDirectSound(), callbacks);
    m_pEffect = m_pEffectAudio->CreateSound(WriteToneOgg("player-effect.ogg", 2.0, 1).c_str(), true, 4);
    m_pLoop = m_pEffectAudio->CreateSound(WriteToneOgg("player-loop.ogg", 0.5, 1).c_str(), true, 1);
    m_Table.Set(kMoney, m_pEffect);
    m_Table.Set(kCoffeeLoop, m_pLoop);
    // The fixture starts active, so nothing is paused for lost focus until a test clears the flag.
    SetAppActive(true);
  }
  void TearDown() override {
    SetAppActive(false);
    // The player is destroyed before the sounds its table points to. The audio system goes after
    // its sounds, and DirectSound is released last.
    m_pPlayer.reset();
    m_pEffectAudio->DestroySound(m_pEffect);
    m_pEffectAudio->DestroySound(m_pLoop);
    DestroyAudioSystem(m_pEffectAudio);
    ReleaseDirectSound();
    Pannato::g_bIdleRan = false;
  }

  CSoundPlayer& MakePlayer(bool inGame, bool packed = false) {
    if (packed) m_Folder.Pack();
    m_Folder.Mount(packed);
    m_pPlayer = std::make_unique<CSoundPlayer>();
    m_pPlayer->Init("Music/", inGame, m_Table);
    return *m_pPlayer;
  }

  // A tenth of a second of the mix, then a pass of the worker and a frame's update.
  void Step() {
    GetDirectSound()->Advance(kStepFrames);
    m_pPlayer->GetWorker()->ServiceSounds();
    m_pPlayer->Update();
  }

  int PeakOfNextStep() {
    // The buffer is sized for two 16-bit samples per frame.
    std::vector<int16_t> mix(kStepFrames * 2);
    GetDirectSound()->MixInto(mix.data(), kStepFrames);
    return PeakOf(mix, 0);
  }

  CVfsFolder m_Folder;
  IAudioSystem* m_pEffectAudio = nullptr;
  ISoundOGG* m_pEffect = nullptr;
  ISoundOGG* m_pLoop = nullptr;
  CSoundTable m_Table;
  std::unique_ptr<CSoundPlayer> m_pPlayer;
};

std::vector<bool> SlotsHeld(const CSoundPlayer& player) {
  std::vector<bool> held;
  // Gives one flag per music slot, true where a track is loaded. The tests expect slots 1 to 3 in
  // the game, and slots 0 and 1 in the menu.
  for (int32_t slot = 0; slot < CSoundPlayer::kMusicSlotCount; ++slot) held.push_back(player.GetMusic(slot) != nullptr);
  return held;
}

TEST_F(SoundPlayerWithAudio, InTheGameTheTracksFollowEachOther) {
  CSoundPlayer& player = MakePlayer(true);
  EXPECT_EQ(SlotsHeld(player), (std::vector<bool>{false, true, true, true}));
  player.PlayMusic(1, false);
  std::vector<int32_t> order = {player.GetCurrentMusicSlot()};
  // 400 steps of 0.1 s make 40 s, far more than three four-second tracks need. The loop stops once
  // four slots are seen, the last being the wrap back to slot 1.
  for (int step = 0; step < 400 && order.size() < 4; ++step) {
    Step();
    if (player.GetCurrentMusicSlot() != order.back()) order.push_back(player.GetCurrentMusicSlot());
  }
  EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 3, 1}));
}

TEST_F(SoundPlayerWithAudio, NextTrackStopsTheTrackAndStartsTheNext) {
  CSoundPlayer& player = MakePlayer(true);
  player.PlayMusic(1, false);
  Step();
  player.NextTrack();
  EXPECT_FALSE(player.GetMusic(1)->IsPlaying());
  EXPECT_TRUE(player.GetMusic(2)->IsPlaying());
  EXPECT_EQ(player.GetCurrentMusicSlot(), 2);
  EXPECT_EQ(player.GetTrack(), 1);
}

TEST_F(SoundPlayerWithAudio, TheMenuStopsTheGameTrackAndLoopsItsOwn) {
  CSoundPlayer& player = MakePlayer(false);
  EXPECT_EQ(SlotsHeld(player), (std::vector<bool>{true, true, false, false}));
  player.PlayMusic(1, false);
  Step();
  EXPECT_FALSE(player.GetMusic(1)->IsPlaying());
  EXPECT_EQ(player.GetCurrentMusicSlot(), CSoundPlayer::kMenuMusicSlot);
  // 100 steps are 10 s, well past the four-second menu track, so it can only still be playing by
  // looping.
  for (int step = 0; step < 100; ++step) Step();
  EXPECT_TRUE(player.GetMusic(CSoundPlayer::kMenuMusicSlot)->IsPlaying()) << "past its end it loops";
  EXPECT_EQ(player.GetCurrentMusicSlot(), CSoundPlayer::kMenuMusicSlot);
}

TEST_F(SoundPlayerWithAudio, MusicIsReadFromLooseFilesAndTheArchive) {
  for (bool packed : {false, true}) {
    CSoundPlayer& player = MakePlayer(true, packed);
    player.PlayMusic(1, false);
    EXPECT_GT(PeakOfNextStep(), 1000) << "packed " << packed;
    // The player is destroyed before the next pass packs and remounts the folder.
    m_pPlayer.reset();
  }
}

TEST_F(SoundPlayerWithAudio, EffectsPausedForThePauseMenuStayListedAndPlayOn) {
  CSoundPlayer& player = MakePlayer(true);
  player.PlaySound(kMoney, false, true, false);
  Step();
  // After PauseAll(true), neither the steps nor the focus loss and return that follow may resume
  // the effect or drop it from the worker's list. PauseAll(false) then resumes it at once.
  player.PauseAll(true);
  EXPECT_FALSE(m_pEffect->IsPlaying());
  // Neither a pass nor a focus loss and return lets go of what the pause menu holds.
  for (int step = 0; step < 5; ++step) Step();
  SetAppActive(false);
  Step();
  SetAppActive(true);
  Step();
  EXPECT_FALSE(m_pEffect->IsPlaying());
  EXPECT_TRUE(player.GetWorker()->IsListed(m_pEffect));
  player.PauseAll(false);
  EXPECT_TRUE(m_pEffect->IsPlaying());
  Step();
  EXPECT_TRUE(player.GetWorker()->IsListed(m_pEffect));
}

TEST_F(SoundPlayerWithAudio, AnInactiveWindowPausesEverythingAndActivationResumesIt) {
  CSoundPlayer& player = MakePlayer(true);
  player.PlayMusic(1, false);
  player.PlaySound(kMoney, false, true, false);
  player.PlaySound(kCoffeeLoop, true, false, false);
  Step();
  ISoundOGG* music = player.GetMusic(1);
  SetAppActive(false);
  for (int step = 0; step < 5; ++step) Step();
  for (ISoundOGG* sound : {music, m_pEffect, m_pLoop}) {
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_TRUE(player.GetWorker()->IsListed(sound));
  }
  // A silent mix shows nothing reaches the device while inactive. After reactivation, one worker
  // pass resumes each sound without a player update.
  EXPECT_EQ(PeakOfNextStep(), 0);
  EXPECT_EQ(player.GetCurrentMusicSlot(), 1) << "a paused track is not over";
  SetAppActive(true);
  player.GetWorker()->ServiceSounds();
  for (ISoundOGG* sound : {music, m_pEffect, m_pLoop}) EXPECT_TRUE(sound->IsPlaying());
}

TEST_F(SoundPlayerWithAudio, MusicPausedWhileIdleWaitsForANormalFrame) {
  CSoundPlayer& player = MakePlayer(true);
  player.PlayMusic(1, false);
  Step();
  Pannato::g_bIdleRan = true;
  // PauseMusic is called from another thread while g_bIdleRan is set, as the idle callback would
  // be. An update must not resume the music while that flag is set or the app is inactive, only on
  // an ordinary active frame.
  std::thread([&player] { player.PauseMusic(); }).join();
  ISoundOGG* music = player.GetMusic(1);
  EXPECT_TRUE(music->IsPaused());
  for (int step = 0; step < 3; ++step) Step();
  EXPECT_TRUE(music->IsPaused()) << "not while the idle callback runs";
  EXPECT_TRUE(player.GetWorker()->IsListed(music));
  Pannato::g_bIdleRan = false;
  SetAppActive(false);
  player.Update();
  EXPECT_TRUE(music->IsPaused()) << "not while the window is inactive";
  SetAppActive(true);
  player.Update();
  EXPECT_TRUE(music->IsPlaying());
}

}  // namespace
