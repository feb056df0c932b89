/*
 * Checks that WriteSave writes nothing while there is no save module, or while the module has no
 * data saver. With a saver present, it writes the saver's whole record. A field set in memory is
 * then read back by a separate CDataSaver built with the same name, size and flag.
 */
#include "Src/Game/PN_SaveModuleWriter.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "Framework/App/ksDataSaver.h"
#include "Framework/App/ksSaveModule.h"
#include "Src/Game/PN_SaveData.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TempFolder.h"

using namespace Pannato;

TEST(SaveModuleWriter, WritesTheSaversWholeRecordAndNothingWithoutASaver) {
  CTempFolder temp;
  CScopedEnvironment appData("APPDATA", temp.GetPath().c_str());
  CSaveModuleWriter writer;
  writer.WriteSave();  // no save module
  Kestrom::CSaveModule module;
  writer.WriteSave();  // no saver
  EXPECT_FALSE(std::filesystem::exists(temp.GetPath() + "/Pannato"));

  module.CreateDataSaver("Pannato", sizeof(SSaveData), true);
  static_cast<SSaveData*>(module.GetDataSaver()->GetRecord())->m_aProfiles[1].m_aAchievements[3].m_bAwarded = 1;
  writer.WriteSave();
  Kestrom::CDataSaver reader("Pannato", sizeof(SSaveData), true);
  ASSERT_TRUE(reader.Load());
  EXPECT_EQ(static_cast<const SSaveData*>(reader.GetRecord())->m_aProfiles[1].m_aAchievements[3].m_bAwarded, 1);
}
