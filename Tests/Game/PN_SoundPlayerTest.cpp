/*
 * Checks how the sound player handles effect playback against a sound table with no audio device.
 * Each effect slot holds a recording sound whose log shows the calls the player made. The tests
 * cover the enabled switch, random variants, restart and loop conventions, volume limits, and the
 * worker's list of playing sounds. The tests drive the worker's passes themselves through
 * ServiceSounds. Out-of-range ids and a missing named sound are reported, and the missing sound is
 * fatal.
 */
#include "Src/Game/PN_SoundPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Fulcra/Math/RandFloat.h"
#include "Fulcra/Sound/dsutil.h"
#include "Game/SoundPlayerKit.h"
#include "Support/CaughtAssertions.h"

using Pannato::CSoundPlayer;

namespace {

// An effect id with its own recorder in the fixture; the refill test also uses the next id.
const int32_t kSoundMoney = 16;
// An empty log; comparing against it asserts that no call reached the sound.
const std::vector<std::string> kNothing;

// A player without a sound device (its music is silent) whose effect slots hold recording
// sounds; the test runs the worker's passes itself.
class SoundPlayerWithFakes : public testing::Test {
 protected:
  // The device is released before Init so music has nothing to play on, and every effect id gets
  // its own recorder.
  void SetUp() override {
    ReleaseDirectSound();
    SetAppActive(true);
    for (int32_t id = 0; id < Pannato::kEffectSoundCount; ++id) m_Table.Set(id, &m_Sounds[id]);
    m_Player.Init("Music/", true, m_Table);
  }
  void TearDown() override { SetAppActive(false); }

  CRecordingSound m_Sounds[Pannato::kEffectSoundCount];
  CSoundTable m_Table;
  CSoundPlayer m_Player;
};

// Both an unlooped and a looped request are dropped, and neither enters the worker's list.
TEST_F(SoundPlayerWithFakes, NothingPlaysWithSoundDisabled) {
  m_Player.SetSoundEnabled(false);
  m_Player.PlaySound(kSoundMoney, false, true, false);
  m_Player.PlaySound(kSoundMoney, true, false, false);
  EXPECT_EQ(m_Sounds[kSoundMoney].m_Log, kNothing);
  EXPECT_EQ(m_Player.GetWorker()->GetCount(), 0u);
}

TEST_F(SoundPlayerWithFakes, VariantsFollowTheEngineSequence) {
  // Seed 1 draws 41, 18467, 6334, 26500, 19169, 15724, 11478.
  const struct {
    int32_t id;
    std::vector<int32_t> played;
  } kCases[] = {
      {31, {33, 33, 32, 32, 33, 32, 31}},
      {37, {38, 38, 37, 37, 38, 37, 37}},
      {48, {49, 49, 48, 48, 49, 48, 48}},
  };
  // Reseeding before each row makes the row's seven successive plays pick the listed slots from
  // the same draw sequence.
  for (const auto& c : kCases) {
    SeedRandom(1);
    for (int32_t expected : c.played) {
      for (CRecordingSound& sound : m_Sounds) sound.m_Log.clear();
      m_Player.PlaySound(c.id, false, true, false);
      EXPECT_EQ(m_Sounds[expected].m_Log, std::vector<std::string>{"Play"}) << c.id << " -> " << expected;
    }
  }
  // RandInt returning the first draw of seed 1 proves GetRandomVariant consumed no number for an
  // id without variants.
  SeedRandom(1);
  EXPECT_EQ(CSoundPlayer::GetRandomVariant(kSoundMoney), kSoundMoney);
  EXPECT_EQ(RandInt(), 41) << "no number drawn for a sound without variants";
}

// Each case uses a fresh player whose sound already reports playing, so only the flags decide
// between restarting, stopping first, or leaving it alone.
TEST_F(SoundPlayerWithFakes, CallerConventionsOnAPlayingSound) {
  const struct {
    bool loop, allowRestart, stopFirst;
    std::vector<std::string> calls;
    size_t listed;
  } kCases[] = {
      {false, true, false, {"Play"}, 1},         // an ordinary effect
      {false, true, true, {"Stop", "Play"}, 1},  // from its start
      {false, false, false, {}, 0},              // left alone while it plays
      {true, false, false, {}, 0},               // a device's loop already going
  };
  for (const auto& c : kCases) {
    CSoundPlayer player;
    CRecordingSound sound;
    CSoundTable table;
    table.Set(kSoundMoney, &sound);
    player.Init("Music/", true, table);
    sound.m_bPlaying = true;
    player.PlaySound(kSoundMoney, c.loop, c.allowRestart, c.stopFirst);
    EXPECT_EQ(sound.m_Log, c.calls) << c.loop << c.allowRestart << c.stopFirst;
    EXPECT_EQ(player.GetWorker()->GetCount(), c.listed);
  }
  // The fixture's sound is not playing, so a loop without restart still starts and is logged with
  // its loop flag.
  m_Player.PlaySound(kSoundMoney, true, false, false);
  EXPECT_EQ(m_Sounds[kSoundMoney].m_Log, std::vector<std::string>{"Play(loop)"}) << "a silent loop starts";
}

TEST_F(SoundPlayerWithFakes, VolumesAreLimitedOnEverySlot) {
  // Volumes are clamped into 0 to 1, and in-range values pass through unchanged.
  const struct { float set, expected; } kCases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}};
  for (const auto& c : kCases) {
    m_Player.SetSoundVolume(c.set);
    for (CRecordingSound& sound : m_Sounds) EXPECT_EQ(sound.m_fVolume, c.expected) << c.set;
    m_Player.SetMusicVolume(c.set);
    // Music slots are checked from 1; for a set of 0.25, each stream reports pow(0.25, 0.25),
    // about 0.707.
    for (int32_t slot = 1; slot < CSoundPlayer::kMusicSlotCount; ++slot) {
      // A stream keeps the fourth root of its gain.
      EXPECT_FLOAT_EQ(m_Player.GetMusic(slot)->GetVolume(), std::pow(c.expected, 0.25f)) << c.set;
    }
  }
}

// A sound at a tiny volume gets no Update in a pass, while one at its default volume does; both
// stay listed until they stop playing.
TEST_F(SoundPlayerWithFakes, APassRefillsAudibleSoundsAndDropsEndedOnes) {
  CRecordingSound& quiet = m_Sounds[kSoundMoney];
  CRecordingSound& loud = m_Sounds[kSoundMoney + 1];
  quiet.m_fVolume = 0.0001f;
  m_Player.PlaySound(kSoundMoney, false, true, false);
  m_Player.PlaySound(kSoundMoney + 1, false, true, false);
  m_Player.GetWorker()->ServiceSounds();
  EXPECT_EQ(quiet.m_Log, std::vector<std::string>{"Play"}) << "too quiet to refill";
  EXPECT_EQ(loud.m_Log, (std::vector<std::string>{"Play", "Update"}));
  EXPECT_TRUE(m_Player.GetWorker()->IsListed(&quiet)) << "listed while it plays";

  // Once the quiet sound stops playing, the next pass logs a Stop for it and removes only it from
  // the list.
  quiet.m_bPlaying = false;
  m_Player.GetWorker()->ServiceSounds();
  EXPECT_EQ(quiet.m_Log, (std::vector<std::string>{"Play", "Stop"}));
  EXPECT_FALSE(m_Player.GetWorker()->IsListed(&quiet));
  EXPECT_TRUE(m_Player.GetWorker()->IsListed(&loud));
}

// Two plays of one sound give two list entries, and a single pass removes both once the sound has
// ended.
TEST_F(SoundPlayerWithFakes, ASoundPlayedTwiceIsListedTwiceAndDroppedOnceEnded) {
  m_Player.PlaySound(kSoundMoney, false, true, false);
  m_Player.PlaySound(kSoundMoney, false, true, false);
  EXPECT_EQ(m_Player.GetWorker()->GetCount(), 2u);
  m_Sounds[kSoundMoney].m_bPlaying = false;
  m_Player.GetWorker()->ServiceSounds();
  EXPECT_EQ(m_Player.GetWorker()->GetCount(), 0u);
}

// Both -1 and kEffectSoundCount (57 in the messages) are reported on play and on stop.
// kMusicSlotCount (4) is reported for music, and nothing is listed.
TEST_F(SoundPlayerWithFakes, IdsOutsideTheTableAreReportedAndPlayNothing) {
  SCaughtAssertions caught;
  for (int32_t id : {-1, Pannato::kEffectSoundCount}) {
    m_Player.PlaySound(id, false, true, false);
    m_Player.StopSound(id);
  }
  m_Player.PlayMusic(CSoundPlayer::kMusicSlotCount, false);
  EXPECT_EQ(caught.messages, (std::vector<std::string>{"No effect sound -1", "No effect sound -1", "No effect sound 57",
                                                       "No effect sound 57", "No music slot 4"}));
  EXPECT_EQ(m_Player.GetWorker()->GetCount(), 0u);
}

// FindSoundId searches the table by pointer and yields -1 for a sound not in it and for null.
TEST_F(SoundPlayerWithFakes, EffectsAreFoundByTheirSound) {
  EXPECT_EQ(m_Player.FindSoundId(&m_Sounds[45]), 45);
  CRecordingSound other;
  EXPECT_EQ(m_Player.FindSoundId(&other), -1);
  EXPECT_EQ(m_Player.FindSoundId(nullptr), -1);
  EXPECT_EQ(m_Player.GetEffectSound(45), &m_Sounds[45]);
}

// With an empty table, every call is a no-op on a null slot and the effect lookup returns null.
TEST(SoundPlayer, ASlotWithoutSoundStaysSilent) {
  ReleaseDirectSound();
  CSoundPlayer player;
  CSoundTable table;
  player.Init("Music/", false, table);
  player.PlaySound(kSoundMoney, false, true, false);
  player.StopSound(kSoundMoney);
  player.SetSoundVolume(0.5f);
  player.PauseAll(true);
  player.PauseAll(false);
  EXPECT_EQ(player.GetEffectSound(kSoundMoney), nullptr);
  EXPECT_EQ(player.GetWorker()->GetCount(), 0u);
}

// The expected output must name PN_SoundPlayer.cpp with a line number in parentheses, followed by
// the missing sound's name.
TEST(SoundPlayerDeathTest, AMissingEffectSoundIsFatalNamingIt) {
  EXPECT_EXIT(
      {
        ReleaseDirectSound();
        CSoundPlayer player;
        CSoundTable table;
        table.m_Missing.insert("sound_achievement");
        player.Init("Music/", true, table);
      },
      testing::ExitedWithCode(1), "(^|/)PN_SoundPlayer\\.cpp\\([0-9]+\\): No such sound: sound_achievement");
}

}  // namespace
