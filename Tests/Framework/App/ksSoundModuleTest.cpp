/*
 * Tests how CSoundModule plays its track list over a sound manager that mixes into memory. SetUp
 * writes two short tone WAV files under "Music/WAV/" in the temporary folder, mounts loose
 * content, selects the memory audio output, creates the manager and starts the module. TearDown
 * stops the module before it destroys the manager. PlayOut mixes a stretch longer than either
 * track, so the manager sees the current track as stopped and the module's next Update can move
 * on. The tests cover an empty list, advancing and wrapping, a list that ends without looping, and
 * how Stop resets the module.
 */
#include <gtest/gtest.h>

#include <string>

#include "Framework/App/ksSoundModule.h"
#include "Fulcra/Core/CVFS.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Sound/CSoundManager.h"
#include "Fulcra/Sound/dsutil.h"
#include "Platform/Audio/AudioDevice.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/Tone.h"
#include "Tools/ContentBuilder/Writers/WaveWriter.h"

using namespace Kestrom;

namespace {

// A running sound module over a sound manager on a memory-mixed device, with music tracks
// where loose content keeps them: "Music/WAV/" beside the content folder.
class SoundModule : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* track : {"first", "second"}) {
      const std::vector<uint8_t> wave = MakeWave(1, 44100, 16, ToPcm(MakeTone(440, 0.05, 44100, 0.5), 1, 16));
      m_Folder.GetTemp().Write(std::string("Music/WAV/") + track + ".wav", std::string(wave.begin(), wave.end()));
    }
    m_Folder.Add("System/Configs/SystemDictionary.xml", "<Dictionary/>");
    m_Folder.Mount(false);
    Platform::SelectAudioOutput(Platform::AudioOutput::Memory);
    m_pManager = CSoundManager::Create();
    m_pManager->Flush();
    m_Module.Start();
  }
  void TearDown() override {
    m_Module.Stop();
    CSoundManager::Destroy(m_pManager);
  }

  // Plays the mix to past the end of the current track and lets the manager see it.
  void PlayOut() {
    // The buffer holds two samples for each of the 44100 mixed frames.
    std::vector<int16_t> mixed(2 * 44100);
    GetDirectSound()->MixInto(mixed.data(), 44100);
    m_pManager->Update();
  }

  CVfsFolder m_Folder;
  CSoundManager* m_pManager = nullptr;
  CSoundModule m_Module;
};

}  // namespace

TEST_F(SoundModule, AnEmptyListPlaysNothing) {
  for (int frame = 0; frame < 3; ++frame) m_Module.Update();
  EXPECT_EQ(m_pManager->GetMusicStream(), nullptr);
  EXPECT_EQ(m_Module.GetCurrentIndex(), -1);
}

TEST_F(SoundModule, AStoppedTrackGivesWayToTheNextAndTheEndWrapsWhileLooping) {
  // Rendering is resumed from a suspend count of one. The end of the test suspends again and
  // restores the count and g_bReadyToRender.
  g_Display.m_nSuspendCount = 1;
  ResumeRendering();
  // Appending to an empty list starts that track at once, so the index is 0 and music plays before
  // any Update.
  m_Module.AppendTrack("first");
  m_Module.AppendTrack("second");
  EXPECT_EQ(m_Module.GetCurrentIndex(), 0);
  EXPECT_TRUE(m_pManager->IsMusicPlaying());
  m_Module.Update();
  EXPECT_EQ(m_Module.GetCurrentIndex(), 0) << "the track still plays";
  // Each played-out track gives way on the next Update, 0 to 1 to 0 to 1. The list wraps because
  // looping is on unless SetLoop(false) is called.
  for (const int32_t next : {1, 0, 1}) {
    PlayOut();
    EXPECT_FALSE(m_pManager->IsMusicPlaying());
    m_Module.Update();
    EXPECT_EQ(m_Module.GetCurrentIndex(), next);
    EXPECT_TRUE(m_pManager->IsMusicPlaying());
  }
  // With looping off, playing past the last track leaves index -1 and no music, and later Updates
  // do not restart the list.
  m_Module.SetLoop(false);
  PlayOut();
  m_Module.Update();
  EXPECT_EQ(m_Module.GetCurrentIndex(), -1);
  EXPECT_FALSE(m_pManager->IsMusicPlaying());
  m_Module.Update();
  EXPECT_EQ(m_Module.GetCurrentIndex(), -1) << "an ended list stays ended";
  SuspendRendering();
  g_Display.m_nSuspendCount = 1;
  g_bReadyToRender = false;
}

TEST_F(SoundModule, StoppingStopsTheMusicAndEmptiesTheList) {
  m_Module.AppendTrack("first");
  m_Module.SetLoop(false);
  ASSERT_NE(m_pManager->GetMusicStream(), nullptr);
  // Stop removes the music stream, empties the list, resets the index to -1 and turns looping back
  // on, even though it was set off.
  EXPECT_TRUE(m_Module.Stop());
  EXPECT_EQ(m_pManager->GetMusicStream(), nullptr);
  EXPECT_EQ(m_Module.GetTrackCount(), 0u);
  EXPECT_EQ(m_Module.GetCurrentIndex(), -1);
  EXPECT_TRUE(m_Module.GetLoop());
  EXPECT_FALSE(m_Module.Stop()) << "a repeated stop does nothing";
  // Restarts the module so that TearDown's Stop has a running module to stop.
  m_Module.Start();
}
