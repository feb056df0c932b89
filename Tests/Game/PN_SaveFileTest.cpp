/*
 * Checks that a played profile saved through the recording memory card reaches disk as the
 * record's exact bytes plus a checksum trailer, and that it loads back unchanged with no message
 * shown. It also checks that one flipped bit makes the load fail with a corruption message. The
 * fixture points APPDATA at a temporary folder, so the save path lives under it, and fixes LANG so
 * the shown text is English.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Fulcra/Save/SaveChecksum.h"
#include "Src/Game/PN_DataIniter.h"
#include "Src/Game/PN_SaveData.h"
#include "Support/Game/SaveFileKit.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TempFolder.h"

using namespace Pannato;

namespace {

class SaveFileTest : public testing::Test {
 protected:
  std::string SavePath() const { return m_Temp.GetPath() + "/Pannato/Saves/savegame.sav"; }

  CTempFolder m_Temp;
  // Declared after m_Temp because members are built in declaration order, so the folder exists
  // when its path is read here.
  CScopedEnvironment m_AppData{"APPDATA", m_Temp.GetPath().c_str()};
  CScopedEnvironment m_Language{"LANG", "en_GB.UTF-8"};
};

TEST_F(SaveFileTest, APlayedProfileIsReadBackByteForByte) {
  void* written = nullptr;
  CRecordingMemCard card(&written);
  CDataIniter initer;
  initer.SetRecord(written);
  initer.InitDefaults();
  SSaveData* save = static_cast<SSaveData*>(written);
  PlayProfile(*save);
  ASSERT_TRUE(card.Save());

  ASSERT_EQ(std::filesystem::file_size(SavePath()), 3352u);
  std::string file = m_Temp.Read("Pannato/Saves/savegame.sav");
  EXPECT_EQ(memcmp(file.data(), written, sizeof(SSaveData)), 0);
  // Stamped again from 0, the trailer gets the value the file holds.
  std::vector<uint8_t> stamped(file.begin(), file.end());
  // The test treats the four bytes at 3344 as the trailer; it zeroes them before stamping the copy
  // again.
  memset(stamped.data() + 3344, 0, 4);
  EXPECT_FALSE(SaveChecksum(stamped.data(), uint32_t(stamped.size())));
  EXPECT_EQ(memcmp(stamped.data() + 3344, file.data() + 3344, 4), 0);

  void* read = nullptr;
  CRecordingMemCard reader(&read);
  ASSERT_TRUE(reader.Load());
  EXPECT_EQ(memcmp(read, written, sizeof(SSaveData)), 0);
  EXPECT_TRUE(reader.m_aShown.empty());

  // The bit is flipped after the trailer was stamped, so the stored checksum no longer matches the
  // data.
  file[1040 + 12 + 24] ^= 0x01;  // profile 1's reached level
  m_Temp.Write("Pannato/Saves/savegame.sav", file);
  ASSERT_FALSE(reader.Load());
  ASSERT_EQ(reader.m_aShown.size(), 1u);
  EXPECT_EQ(reader.m_aShown[0].rfind("Data file is corrupted!", 0), 0u) << reader.m_aShown[0];
}

}  // namespace
