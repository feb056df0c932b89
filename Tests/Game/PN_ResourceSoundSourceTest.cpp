#include "Src/Game/PN_ResourceSoundSource.h"

#include <gtest/gtest.h>

#include "Framework/Resources/ResourceTypes/ksResourceSoundOGG.h"
#include "Fulcra/Sound/dsutil.h"
#include "Platform/Audio/AudioDevice.h"
#include "Src/Game/PN_SoundIds.h"
#include "Src/Game/PN_SoundPlayer.h"
#include "Support/FrameworkResources.h"
#include "Support/SourceFile.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/DemoGameSounds.h"
#include "Tools/ContentBuilder/Writers/DemoSounds.h"

using Kestrom::GetSoundOGGResource;
using Pannato::CResourceSoundSource;
using Pannato::CSoundPlayer;
using Pannato::GetEffectSoundName;
using Pannato::kEffectSoundCount;

namespace {

// The game's sound list with its sounds and the music, loose or packed, loaded into
// resources of their own; the sound players play on a device that mixes into memory.
class ResourceSoundSource : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    for (const SArchiveFile& file : MakeDemoGameSounds()) m_Folder.Add(file.m_szPath, file.m_aData);
    for (const SArchiveFile& file : MakeDemoSounds()) {
      if (file.m_szPath.rfind("Music/", 0) == 0) m_Folder.Add(file.m_szPath, file.m_aData);
    }
    m_Folder.Add("App/Configs/GameSounds.xml", ReadSourceFile("Content/App/Configs/GameSounds.xml"));
    if (GetParam()) m_Folder.Pack();
    m_Folder.Mount(GetParam());
    m_Resources.LoadList("App/Configs/GameSounds.xml");
    Platform::SelectAudioOutput(Platform::AudioOutput::Memory);
    ASSERT_TRUE(Platform::Succeeded(InitDirectSound()));
  }
  void TearDown() override { ReleaseDirectSound(); }

  ISoundOGG* Resource(const char* name) { return GetSoundOGGResource(&m_Resources.Manager(), name)->GetSound(); }

  CVfsFolder m_Folder;
  TestSupport::CFrameworkResources m_Resources;
};

}  // namespace

TEST_P(ResourceSoundSource, GivesEachEffectItsLoadedResourceAndNothingForAnotherName) {
  const CResourceSoundSource source(m_Resources.Manager());
  for (int32_t id = 0; id < kEffectSoundCount; ++id) {
    ISoundOGG* sound = nullptr;
    ASSERT_TRUE(source.FindSound(GetEffectSoundName(id), &sound)) << GetEffectSoundName(id);
    EXPECT_NE(sound, nullptr) << GetEffectSoundName(id);
    EXPECT_EQ(sound, Resource(GetEffectSoundName(id)));
  }
  ISoundOGG* untouched = Resource("sound_credits");
  EXPECT_FALSE(source.FindSound("sound_nothing", &untouched));
  EXPECT_EQ(untouched, Resource("sound_credits"));
  // An unloaded resource is a silent slot; loaded again, it sounds again.
  GetSoundOGGResource(&m_Resources.Manager(), "SOUND_CREDITS")->Unload();
  ISoundOGG* sound = untouched;
  EXPECT_TRUE(source.FindSound("sound_credits", &sound));
  EXPECT_EQ(sound, nullptr);
  GetSoundOGGResource(&m_Resources.Manager(), "sound_credits")->Load();
  EXPECT_TRUE(source.FindSound("sound_credits", &sound));
  EXPECT_NE(sound, nullptr);
}

// The game's and the menu's players fill every effect slot from the resources and play them,
// and open their tracks: the game's three, the menu's own and the first of the game's.
TEST_P(ResourceSoundSource, TheSoundPlayersFillTheirSlotsFromTheResources) {
  const CResourceSoundSource source(m_Resources.Manager());
  for (const bool inGame : {true, false}) {
    CSoundPlayer player;
    player.Init("Music/", inGame, source);
    for (int32_t id = 0; id < kEffectSoundCount; ++id) {
      EXPECT_EQ(player.GetEffectSound(id), Resource(GetEffectSoundName(id))) << GetEffectSoundName(id);
    }
    for (int32_t slot = 0; slot < CSoundPlayer::kMusicSlotCount; ++slot) {
      EXPECT_EQ(player.GetMusic(slot) != nullptr, inGame ? slot >= 1 : slot <= 1) << "slot " << slot;
    }
    const int32_t kMoney = 16;
    player.PlaySound(kMoney, false, true, false);
    EXPECT_TRUE(Resource(GetEffectSoundName(kMoney))->IsPlaying());
    EXPECT_EQ(player.GetWorker()->GetCount(), 1u);
    player.StopSound(kMoney);
  }
}

INSTANTIATE_TEST_SUITE_P(LooseAndPacked, ResourceSoundSource, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Packed" : "Loose"; });
