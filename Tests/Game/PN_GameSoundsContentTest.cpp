#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

#include "Fulcra/Sound/IAudioSystem.h"
#include "Src/Game/PN_SoundIds.h"
#include "Support/AudioTestKit.h"
#include "Support/SourceFile.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/DemoGameSounds.h"

namespace {

// Every effect sound of the game's table is written, in id order, and decodes.
TEST(GameSoundsContent, EveryEffectHasItsFileAndItDecodes) {
  const std::vector<SArchiveFile> files = MakeDemoGameSounds();
  ASSERT_EQ(files.size(), size_t(Pannato::kEffectSoundCount));
  CVfsFolder folder;
  for (const SArchiveFile& file : files) folder.Add(file.m_szPath, file.m_aData);
  folder.Pack();
  folder.Mount(true);
  MemoryAudioDevice device;
  AudioFileCallbacks callbacks;
  SetVfsAudioCallbacks(&callbacks);
  IAudioSystem* system = nullptr;
  CreateAudioSystem(&system, device.Get(), callbacks);
  for (int32_t id = 0; id < Pannato::kEffectSoundCount; ++id) {
    const std::string path = std::string("Sounds/Game/") + Pannato::GetEffectSoundName(id) + ".ogg";
    EXPECT_EQ(files[size_t(id)].m_szPath, path);
    ISoundOGG* sound = system->CreateSound(path.c_str(), true, 1);
    EXPECT_NE(sound, nullptr) << path;
    system->DestroySound(sound);
  }
  DestroyAudioSystem(system);
}

// The list names each sound by the game's name and its file; the game's list includes it.
TEST(GameSoundsContent, TheResourceListNamesEveryEffect) {
  TiXmlDocument list;
  ASSERT_TRUE(list.Parse(ReadSourceFile("Content/App/Configs/GameSounds.xml").c_str()));
  int32_t id = 0;
  for (const TiXmlElement* sound = list.RootElement()->FirstChildElement("Directory")->FirstChildElement("SoundOGG");
       sound; sound = sound->NextSiblingElement("SoundOGG"), ++id) {
    const char* name = Pannato::GetEffectSoundName(id);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(sound->Attribute("Name"), name);
    EXPECT_EQ(std::string(sound->Attribute("FileName")), std::string("Sounds\\Game\\") + name);
  }
  EXPECT_EQ(id, Pannato::kEffectSoundCount);
  EXPECT_NE(ReadSourceFile("Content/App/Configs/Pannato_Resources.xml").find("<Include Value=\"App/Configs/GameSounds.xml\"/>"),
            std::string::npos);
}

}  // namespace
