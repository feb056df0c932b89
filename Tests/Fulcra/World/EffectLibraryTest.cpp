/*
 * Loads effect libraries from XML and checks what the loader and the parameter lookups give back.
 * Each fixture is read from the source tree and added to a virtual folder, which serves it either
 * loose or packed. The text is parsed with TinyXML and handed to LoadEffectLibrary. Each entry's
 * name and description are then read back and turned into text summaries for comparison.
 * Descriptions taken out of the library belong to the test, which wraps them in unique_ptr or
 * deletes them itself after the library is emptied.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

#include "Fulcra/World/CEffectDesc.h"
#include "Fulcra/World/EffectLibrary.h"
#include "Support/EffectSystem.h"
#include "Support/VfsFolder.h"

namespace {

// Reads a fixture's bytes from the Effects folder beside this test and turns them into a string,
// the form the virtual folder takes.
std::string FixtureBytes(const char* name) {
  const std::vector<uint8_t> bytes =
      CVFS::ReadWholeFile(std::string(PANNATO_SOURCE_DIR "/Tests/Fulcra/World/Effects/").append(name).c_str(), -1);
  return std::string(bytes.begin(), bytes.end());
}

// Turns each description into one string: its sections as name:kind joined by commas, then its
// int, float and text parameter counts. For example, "StandardSize:4 i0 f2 t0" is one section of
// kind 4 holding two floats.
std::vector<std::string> Names(const std::vector<std::unique_ptr<CEffectDesc>>& descs) {
  std::vector<std::string> names;
  for (const std::unique_ptr<CEffectDesc>& desc : descs) {
    std::string sections;
    for (size_t i = 0; i < desc->m_aSectionNames.size(); ++i) {
      // The comma goes only before the second and later sections.
      sections += (i ? "," : "") + std::string(desc->m_aSectionNames[i].GetText()) + ":" +
                  std::to_string(desc->m_aSectionKinds[i]);
    }
    names.push_back(sections + " i" + std::to_string(desc->m_aInts.size()) + " f" +
                    std::to_string(desc->m_aFloats.size()) + " t" + std::to_string(desc->m_aTexts.size()));
  }
  return names;
}

// Each test gets its own effect system, built fresh by the fixture.
class EffectLibraryTest : public ::testing::Test {
 protected:
  CEffectSystem m_System;
};

}  // namespace

// Every fixture is read twice, once loose and once from the archive, and both reads must give the
// same entries and summaries.
TEST_F(EffectLibraryTest, FixturesReadTheSameLooseAndPacked) {
  const struct {
    const char* file;
    std::vector<std::string> names;    // of the library entries
    std::vector<std::string> effects;  // sections and parameter counts
  } kCases[] = {
      {"Canonical.xml",
       {"Sparkle", "Smoke"},
       {"StandartEmiter:0,StandardMaterial:2 i1 f2 t3", "StandardSize:4 i0 f2 t0"}},
      {"Rootless.xml", {"First", "Second"}, {"StandartGravity:3 i0 f1 t0", "StandardSpin:5 i0 f1 t0"}},
      {"Malformed.xml", {"Odd"}, {"Future:7,StandardMaterial:2 i2 f1 t1"}},
      {"Splines.xml", {"Ribbon"}, {"StandartEmiter:0,StandardMaterial:2 i6 f3 t6"}},
  };
  // All four fixtures are added before Pack, so the archive holds every case.
  CVfsFolder folder;
  for (const auto& c : kCases) folder.Add(std::string("Effects/") + c.file, FixtureBytes(c.file));
  folder.Pack();
  for (bool archive : {false, true}) {
    // With false the folder serves the loose files, and with true it serves the packed archive.
    folder.Mount(archive);
    for (const auto& c : kCases) {
      const std::string path = std::string("Effects/") + c.file;
      TiXmlDocument document;
      document.Parse(ReadAll(*CVFS::Get(), CVFS::Get()->Open(path.c_str(), EContentKind::Document)).c_str());
      ASSERT_FALSE(document.Error()) << path;
      LoadEffectLibrary(document, path.c_str());
      std::vector<std::string> names;
      std::vector<std::unique_ptr<CEffectDesc>> descs;
      // Each description is put in a unique_ptr at once, because clearing the library does not
      // free it; the pointers release it at the end of the case.
      for (uint32_t i = 0; i < GetEffectLibraryCount(); ++i) {
        names.push_back(GetEffectLibraryEntry(i)->m_szName);
        descs.emplace_back(GetEffectLibraryEntry(i)->m_pDesc);
      }
      // The library is emptied before the expectations run, so a failing case leaves nothing
      // behind for the next path.
      ClearEffectLibraryEntries();
      EXPECT_EQ(names, c.names) << path << (archive ? " packed" : " loose");
      EXPECT_EQ(Names(descs), c.effects) << path << (archive ? " packed" : " loose");
    }
  }
}

TEST_F(EffectLibraryTest, MalformedPiecesAddNothingAndNumbersAreLeadingDecimals) {
  CVfsFolder folder;
  folder.Add("Malformed.xml", FixtureBytes("Malformed.xml"));
  folder.Mount(false);
  const CEffectDesc& desc = *m_System.ReadFile("Malformed.xml").at(0);
  EXPECT_EQ(desc.m_aEntryLog, (std::vector<uint32_t>{4, 3, 0, 4, 3, 0, 1, 2}));
  // The outputs start at marker values, so a lookup that fails can be seen to leave its output
  // untouched: rows stays -1.
  int32_t columns = 0, rows = -1;
  float changeTime = -1;
  const char* blend = nullptr;
  EXPECT_TRUE(CEffectParams::GetInt(desc, "StandardMaterial", "column_count", columns));
  EXPECT_EQ(columns, 4);
  EXPECT_FALSE(CEffectParams::GetInt(desc, "StandardMaterial", "row_count", rows));
  EXPECT_EQ(rows, -1);
  // The key is found, and the value read from it is 0.
  EXPECT_TRUE(CEffectParams::GetFloat(desc, "StandardMaterial", "texture_changetime", changeTime));
  EXPECT_EQ(changeTime, 0.0f);
  EXPECT_FALSE(CEffectParams::GetText(desc, "StandardMaterial", "Texture", blend));
  EXPECT_TRUE(CEffectParams::GetText(desc, "StandardMaterial", "BlendType", blend));
  EXPECT_STREQ(blend, "Add");
  // The unknown section of kind 7 still counts as a section; asking for index 2, one past the
  // count, gives -1.
  EXPECT_EQ(CEffectParams::CountSections(desc), 2u);
  EXPECT_EQ(CEffectParams::GetSectionKind(desc, 0), 7);
  EXPECT_EQ(CEffectParams::GetSectionKind(desc, 2), -1);
}

// The section holds two keys that differ only in case, and a second section repeats the first's
// name in another case. The lookups must match either spelling and take the earliest match.
TEST_F(EffectLibraryTest, LookupsIgnoreCaseAndTheFirstOfTwoEqualKeysWins) {
  CEffectDesc& desc = m_System.ReadOne(EffectFile(Section("StandartEmiter", 0,
                                                          IntParam("ParticleCount", 5) + IntParam("particlecount", 9) +
                                                              FloatParam("LifeTime", 1) + FloatParam("LIFETIME", 2)) +
                                                  Section("standartemiter", 0, IntParam("BirthRate", 3))));
  int32_t count = 0, rate = 0;
  EXPECT_TRUE(CEffectParams::GetInt(desc, "STANDARTEMITER", "particleCOUNT", count));
  EXPECT_EQ(count, 5);
  // BirthRate lives only in the second section, so a lookup keeps going past a section of the same
  // name that lacks the key.
  EXPECT_TRUE(CEffectParams::GetInt(desc, "StandartEmiter", "birthrate", rate));
  EXPECT_EQ(rate, 3);
  CEffectParams::SetFloat(desc, "standartemiter", "lifetime", 7);
  float lifeTime = 0;
  CEffectParams::GetFloat(desc, "StandartEmiter", "LifeTime", lifeTime);
  EXPECT_EQ(lifeTime, 7.0f);
  EXPECT_EQ(desc.m_aFloats[1].m_Value, 2.0f);  // only the first match changes
  // Setting a key that no section holds adds nothing, so two floats remain.
  CEffectParams::SetFloat(desc, "StandartEmiter", "Missing", 1);
  EXPECT_EQ(desc.m_aFloats.size(), 2u);
}

// A 600-character name comes back cut to its first 511 characters. An index past the count gives
// nullptr, and the two descriptions get ids one apart.
TEST_F(EffectLibraryTest, TheLibraryHoldsTheLatestFileWithNamesCutToTheirField) {
  const std::string longName(600, 'n');
  TiXmlDocument document;
  document.Parse(("<Effect name=\"" + longName + "\"/><Effect name=\"b\"/>").c_str());
  LoadEffectLibrary(document, "effects");
  ASSERT_EQ(GetEffectLibraryCount(), 2u);
  EXPECT_EQ(std::string(GetEffectLibraryEntry(0)->m_szName), longName.substr(0, 511));
  EXPECT_EQ(GetEffectLibraryEntry(2), nullptr);
  std::vector<CEffectDesc*> descs = {GetEffectLibraryEntry(0)->m_pDesc, GetEffectLibraryEntry(1)->m_pDesc};
  EXPECT_EQ(descs[1]->m_nId, descs[0]->m_nId + 1);
  TiXmlDocument empty;
  // Loading a file with no Effect elements leaves the library empty, so each load replaces the
  // previous contents rather than adding to them.
  empty.Parse("<Effects/>");
  LoadEffectLibrary(empty, "empty");
  EXPECT_EQ(GetEffectLibraryCount(), 0u);
  for (CEffectDesc* desc : descs) delete desc;  // emptying the library leaves them to their taker
}
