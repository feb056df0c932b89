/*
 * Checks that the demo game sounds are complete and usable. The archive files from
 * MakeDemoGameSounds are loaded into a packed, mounted CVfsFolder, and each effect id's sound is
 * then opened or decoded from there. The XML resource lists are compared against the id table.
 * Decoded samples are checked for length, loudness and loop seams. A final check confirms that
 * every food carrying a transformed sound is the Result of some Transformator in GameData.xml.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "Fulcra/Sound/IAudioSystem.h"
#include "Src/Game/PN_SoundIds.h"
#include "Support/AudioTestKit.h"
#include "Support/LoopSeam.h"
#include "Support/SourceFile.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/DemoGameSounds.h"

namespace {

// Every effect sound of the game's table is written, in id order, and decodes.
TEST(GameSoundsContent, EveryEffectHasItsFileAndItDecodes) {
  const std::vector<SArchiveFile> files = MakeDemoGameSounds();
  // One file per effect id, so files[id] below is always in range.
  ASSERT_EQ(files.size(), size_t(Pannato::kEffectSoundCount));
  CVfsFolder folder;
  for (const SArchiveFile& file : files) folder.Add(file.m_szPath, file.m_aData);
  // Pack comes before Mount; the loop below opens sounds by path, so the added files must be
  // reachable by then.
  folder.Pack();
  folder.Mount(true);
  MemoryAudioDevice device;
  AudioFileCallbacks callbacks;
  // The callbacks are filled in before CreateAudioSystem takes them by value or reference.
  SetVfsAudioCallbacks(&callbacks);
  IAudioSystem* system = nullptr;
  CreateAudioSystem(&system, device.Get(), callbacks);
  for (int32_t id = 0; id < Pannato::kEffectSoundCount; ++id) {
    // For example, an id named "x" gives "Sounds/Game/x.ogg"; the entry at the same index must
    // carry exactly that path.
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
    // Stops the test before the string checks if the list holds more sounds than the table names.
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(sound->Attribute("Name"), name);
    // The list's FileName uses backslashes and no extension, unlike the archive path.
    EXPECT_EQ(std::string(sound->Attribute("FileName")), std::string("Sounds\\Game\\") + name);
  }
  // The count matching the table means no effect is missing from the list.
  EXPECT_EQ(id, Pannato::kEffectSoundCount);
  EXPECT_NE(ReadSourceFile("Content/App/Configs/Pannato_Resources.xml")
                .find("<Include Value=\"App/Configs/GameSounds.xml\"/>"),
            std::string::npos);
}

// Every sound is short and heard; the cooking loops run into their own start without a seam,
// as a device repeats them for as long as it cooks.
TEST(GameSoundsContent, SoundsAreShortAndAudibleAndLoopsAreSeamless) {
  CVfsFolder folder;
  for (const SArchiveFile& file : MakeDemoGameSounds()) folder.Add(file.m_szPath, file.m_aData);
  folder.Pack();
  folder.Mount(true);
  int loops = 0;
  for (int32_t id = 0; id < Pannato::kEffectSoundCount; ++id) {
    const char* name = Pannato::GetEffectSoundName(id);
    int channels = 0, rate = 0;
    const std::vector<int16_t> samples =
        DecodeOggFile((std::string("Sounds/Game/") + name + ".ogg").c_str(), &channels, &rate);
    ASSERT_EQ(channels, 1) << name;
    // Mono, so samples.size() is the frame count: 22050 samples at 22050 Hz is 1.0 s.
    const double seconds = static_cast<double>(samples.size()) / rate;
    EXPECT_GE(seconds, 0.02) << name;
    EXPECT_LE(seconds, 2.0) << name;
    int peak = 0;
    // The cast to int comes before abs, so -32768 yields 32768 instead of overflowing int16_t.
    for (int16_t sample : samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    EXPECT_GT(peak, 10000) << name;
    if (!IsDemoGameSoundLoop(name)) continue;
    ++loops;
    EXPECT_GE(seconds, 1.0) << name << ": a loop long enough not to drone";
    // The window is 20 ms of samples, for example 22050 / 50 = 441.
    const SLoopSeam seam = MeasureLoopSeam(samples, static_cast<size_t>(rate) / 50);
    EXPECT_TRUE(IsSeamless(seam)) << name << ": a step of " << seam.m_nStep << " beside at most "
                                  << seam.m_nLargestNearStep << ", loudness " << seam.m_fEndLoudness << " to "
                                  << seam.m_fStartLoudness;
  }
  // Exactly six names must count as loops.
  EXPECT_EQ(loops, 6) << "meat, fries, soup, coffee and the two wines";
}

// A food's transformed sound plays when a device turns another food into it: a food that no
// device makes would never be heard.
TEST(GameSoundsContent, EveryTransformedSoundIsOnAFoodADeviceMakes) {
  TiXmlDocument data;
  ASSERT_TRUE(data.Parse(ReadSourceFile("Content/App/Configs/GameData.xml").c_str()));
  const TiXmlElement* foods = data.RootElement()->FirstChildElement("Ingredients");
  // Collects every Result name that any Transformator produces; these are the foods a device can
  // make.
  std::set<std::string> made;
  for (const TiXmlElement* food = foods->FirstChildElement("Ingredient"); food;
       food = food->NextSiblingElement("Ingredient")) {
    // A food without Preparation gives a null pointer, which ends the inner loop at once.
    const TiXmlElement* stages = food->FirstChildElement("Preparation");
    for (const TiXmlElement* stage = stages ? stages->FirstChildElement("Transformator") : nullptr; stage;
         stage = stage->NextSiblingElement("Transformator")) {
      made.insert(stage->Attribute("Result"));
    }
  }
  int sounds = 0;
  for (const TiXmlElement* food = foods->FirstChildElement("Ingredient"); food;
       food = food->NextSiblingElement("Ingredient")) {
    if (!food->Attribute("OnTransformedSound")) continue;
    ++sounds;
    EXPECT_TRUE(made.count(food->Attribute("Name"))) << food->Attribute("Name");
  }
  // At least one sound must be checked, so an empty list can't pass.
  EXPECT_GT(sounds, 0);
}

}  // namespace
