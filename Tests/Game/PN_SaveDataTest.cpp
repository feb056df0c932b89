/*
 * Checks the save record through three paths: the defaults CDataIniter writes, the range checks a
 * loaded record passes through, and the name check for a new profile. Most tests build a record
 * with DefaultSave, change it, run the code under test and compare the whole record with memcmp,
 * so every byte counts. The first test reads fields at raw byte offsets through At, which pins the
 * record's layout as well as its values.
 */
#include "Src/Game/PN_SaveData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Src/Game/PN_DataIniter.h"

using namespace Pannato;

namespace {

// Damaged floats for the range cases; the checked record must hold finite defaults in their place.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInfinity = std::numeric_limits<float>::infinity();

// A record of the defaults, as a new save holds it.
SSaveData DefaultSave() {
  // Zeroed first, so bytes that InitDefaults does not write still compare equal between two
  // default records.
  SSaveData save{};
  CDataIniter initer;
  initer.SetRecord(&save);
  initer.InitDefaults();
  return save;
}

// memcpy reads a value at any byte offset, aligned or not, without casting the record's pointer.
template <typename T>
T At(const void* record, size_t offset) {
  T value;
  memcpy(&value, static_cast<const uint8_t*>(record) + offset, sizeof(value));
  return value;
}

TEST(SaveDefaults, FillTheRecordAndLeaveTheReservedBytesAlone) {
  // Filled with 0xAB so any byte InitDefaults leaves alone still shows it.
  std::vector<uint8_t> bytes(sizeof(SSaveData), 0xAB);
  CDataIniter initer;
  initer.SetRecord(bytes.data());
  initer.InitDefaults();

  EXPECT_EQ(At<float>(bytes.data(), 0), 1.0f);
  EXPECT_EQ(At<float>(bytes.data(), 4), 1.0f);
  EXPECT_EQ(bytes[8], 1);
  // Profiles start at 12 and take 1040 bytes each, so profile 2 ends at 12 + 3 × 1040 = 3132; the
  // two int32 values after the profiles sit at 3132 and 3136, and the reserved bytes follow from
  // 3140.
  EXPECT_EQ(At<int32_t>(bytes.data(), 3132), -1);
  EXPECT_EQ(At<int32_t>(bytes.data(), 3136), 0);
  for (size_t offset = 3140; offset < bytes.size(); ++offset) ASSERT_EQ(bytes[offset], 0xAB) << offset;

  for (size_t profile = 0; profile < 3; ++profile) {
    const uint8_t* record = bytes.data() + 12 + profile * 1040;
    EXPECT_STREQ(reinterpret_cast<const char*>(record), "Not Created");
    EXPECT_EQ(At<int32_t>(record, 332), -1);
    EXPECT_EQ(At<float>(record, 364), 1.0f);
    EXPECT_EQ(At<float>(record, 368), 1.0f);
    // Starts past the 20-byte name. Each four-byte field that holds a default is skipped by its
    // word index, e.g. byte 334 gives 334 / 4 = 83, the same as 332 / 4.
    for (size_t offset = 20; offset < 1040; ++offset) {
      if (offset / 4 == 332 / 4 || offset / 4 == 364 / 4 || offset / 4 == 368 / 4) continue;
      ASSERT_EQ(record[offset], 0) << "profile " << profile << " byte " << offset;
    }
  }
}

TEST(SaveDefaults, AnEmptiedProfileEqualsANewOneByteForByte) {
  const SSaveData fresh = DefaultSave();
  SProfile played;
  // Filled with 0x5A and given a name, so InitProfile must write every byte to match profile 1 of
  // a fresh save.
  memset(&played, 0x5A, sizeof(played));
  strcpy(played.m_szName, "Ada");
  CDataIniter::InitProfile(played);
  EXPECT_EQ(memcmp(&played, &fresh.m_aProfiles[1], sizeof(played)), 0);
}

TEST(SaveDefaults, AreAlreadyInRange) {
  const SSaveData fresh = DefaultSave();
  SSaveData checked = fresh;
  // A default record must pass through the range check unchanged.
  BringSaveIntoRange(checked);
  EXPECT_EQ(memcmp(&checked, &fresh, sizeof(checked)), 0);
}

struct SRangeCase {
  const char* what;
  std::function<void(SSaveData&)> damage;
  std::function<void(SSaveData&)> expect;  // applied to the defaults, gives the checked record
};

TEST(SaveAfterLoad, BringsTheRecordIntoRange) {
  const SRangeCase kCases[] = {
      {"profile 7", [](SSaveData& s) { s.m_nCurrentProfile = 7; }, [](SSaveData& s) { s.m_nCurrentProfile = -1; }},
      {"profile -2", [](SSaveData& s) { s.m_nCurrentProfile = -2; }, [](SSaveData& s) { s.m_nCurrentProfile = -1; }},
      {"profile 2", [](SSaveData& s) { s.m_nCurrentProfile = 2; }, [](SSaveData& s) { s.m_nCurrentProfile = 2; }},
      {"unterminated name", [](SSaveData& s) { memset(s.m_aProfiles[1].m_szName, 'x', 20); },
       [](SSaveData& s) {
         memset(s.m_aProfiles[1].m_szName, 'x', 19);
         s.m_aProfiles[1].m_szName[19] = '\0';
       }},
      {"in use 7", [](SSaveData& s) { s.m_aProfiles[0].m_bInUse = 7; },
       [](SSaveData& s) { s.m_aProfiles[0].m_bInUse = 1; }},
      {"reached 200", [](SSaveData& s) { s.m_aProfiles[2].m_nReachedLevel = 200; },
       [](SSaveData& s) { s.m_aProfiles[2].m_nReachedLevel = 75; }},
      {"reached -3", [](SSaveData& s) { s.m_aProfiles[2].m_nReachedLevel = -3; },
       [](SSaveData& s) { s.m_aProfiles[2].m_nReachedLevel = 0; }},
      {"avatar 9", [](SSaveData& s) { s.m_aProfiles[0].m_nAvatar = 9; },
       [](SSaveData& s) { s.m_aProfiles[0].m_nAvatar = -1; }},
      {"avatar 3", [](SSaveData& s) { s.m_aProfiles[0].m_nAvatar = 3; },
       [](SSaveData& s) { s.m_aProfiles[0].m_nAvatar = 3; }},
      {"place level 12", [](SSaveData& s) { s.m_aProfiles[1].m_aUpgrades[4][7 + 6] = 12; },
       [](SSaveData& s) { s.m_aProfiles[1].m_aUpgrades[4][7 + 6] = 3; }},
      {"environment level -5", [](SSaveData& s) { s.m_aProfiles[1].m_aUpgrades[0][14] = -5; },
       [](SSaveData& s) { s.m_aProfiles[1].m_aUpgrades[0][14] = 0; }},
      {"food 99 in a place", [](SSaveData& s) { s.m_aProfiles[1].m_aUpgrades[0][3] = 99; },
       [](SSaveData& s) { s.m_aProfiles[1].m_aUpgrades[0][3] = 99; }},
      {"volume NaN", [](SSaveData& s) { s.m_aProfiles[0].m_fMusicVolume = kNaN; },
       [](SSaveData& s) { s.m_aProfiles[0].m_fMusicVolume = 1.0f; }},
      {"volume 1.5 and -0.5",
       [](SSaveData& s) {
         s.m_aProfiles[0].m_fSoundVolume = 1.5f;
         s.m_fGlobalVolume1 = -0.5f;
       },
       [](SSaveData& s) {
         s.m_aProfiles[0].m_fSoundVolume = 1.0f;
         s.m_fGlobalVolume1 = 0.0f;
       }},
      {"global volume infinite", [](SSaveData& s) { s.m_fGlobalVolume0 = -kInfinity; },
       [](SSaveData& s) { s.m_fGlobalVolume0 = 1.0f; }},
      {"money and progress not finite",
       [](SSaveData& s) {
         s.m_aProfiles[2].m_afEnvironmentMoney[4] = kInfinity;
         s.m_aProfiles[2].m_afLevelProgress[74] = kNaN;
         s.m_aProfiles[2].m_aAchievements[18].m_fBestValue = kNaN;
       },
       [](SSaveData&) {}},
      {"money below 0 stays", [](SSaveData& s) { s.m_aProfiles[2].m_afEnvironmentMoney[0] = -12.5f; },
       [](SSaveData& s) { s.m_aProfiles[2].m_afEnvironmentMoney[0] = -12.5f; }},
  };
  // Each case damages a default record, runs AfterLoad on it and compares the result with the
  // defaults after the case's expect step. For example, a reached level of 200 comes back as 75
  // and -3 as 0; avatar 9 becomes -1 while 3 stays; a name of 20 'x' comes back as 19 'x' and a
  // terminator.
  for (const SRangeCase& c : kCases) {
    SSaveData loaded = DefaultSave();
    c.damage(loaded);
    CDataIniter initer;
    initer.SetRecord(&loaded);
    // AfterLoad is called through the base class's interface, the way a load reaches it.
    static_cast<Kestrom::CBaseDataIniter&>(initer).AfterLoad();
    SSaveData expected = DefaultSave();
    c.expect(expected);
    EXPECT_EQ(memcmp(&loaded, &expected, sizeof(loaded)), 0) << c.what;
  }
}

TEST(ProfileName, IsRefusedWhenEmptyOrTakenByAProfileInUse) {
  SSaveData save = DefaultSave();
  strcpy(save.m_aProfiles[0].m_szName, "Ada");
  save.m_aProfiles[0].m_bInUse = 1;
  strcpy(save.m_aProfiles[2].m_szName, "Bob");
  memset(save.m_aProfiles[1].m_szName, 'z', 20);  // not terminated, as a damaged file may hold it
  save.m_aProfiles[1].m_bInUse = 1;
  const struct {
    const char* name;
    int answer;
  } kCases[] = {
      {"", 1},
      {nullptr, 1},
      {"Ada", 2},
      {"ada", 0},
      {"ADA", 0},
      {"Ada ", 0},
      {"Bob", 0},
      {"Not Created", 0},
      {"zzzzzzzzzzzzzzzzzzzz", 0},
      {"zzzzzzzzzzzzzzzzzzzzz", 0},
  };
  // An empty or null name answers 1 and a name equal to an in-use profile's answers 2; all others
  // answer 0. "ada" and "ADA" pass, so the match is case-sensitive. "Bob" passes because its
  // profile is not in use, and the unterminated 'z' name matches neither the 20- nor the 21-letter
  // name.
  for (const auto& c : kCases) EXPECT_EQ(ValidateProfileName(c.name, save), c.answer) << (c.name ? c.name : "null");
}

}  // namespace
