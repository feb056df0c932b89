/*
 * Checks that the mask node takes a "minigame_mask" buffer of exactly kCellCount bytes, keeps its
 * contents, and reads them again on Reset after a cell is painted. A buffer one byte short or one
 * byte long must end the process with code 1 and a message naming the buffer and its size.
 */
#include "Src/Game/PN_MaskNode.h"

#include <gtest/gtest.h>

#include <vector>

#include "Framework/Resources/ksResourceManager.h"
#include "Support/FrameworkResources.h"
#include "Support/VfsFolder.h"

using Pannato::CMaskNode;

namespace {

// The mask node on a "minigame_mask" of that many bytes, each its index's low byte.
void InitMaskOf(size_t size) {
  CVfsFolder folder;
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(i);
  folder.Add("minigame_mask.raw", bytes);
  folder.Mount(false);
  TestSupport::CFrameworkResources resources;
  Kestrom::CResourceManager::SetGlobal(&resources.Manager());
  resources.Create("<Buffer Name=\"minigame_mask\" FileName=\"minigame_mask.raw\"/>");
  CMaskNode mask;
  mask.Init();
  // Cell (3, 1) is index 1 * 256 + 3 = 259, whose low byte is 3, so cells are read row by row with
  // 256 cells to a row.
  EXPECT_EQ(mask.GetCell(3, 1), uint8_t(1 * 256 + 3));
  mask.SetCell(3, 1, CMaskNode::kPaintedInside);
  mask.Reset();
  EXPECT_EQ(mask.GetCell(3, 1), uint8_t(1 * 256 + 3)) << "read again";
  // The global manager is cleared before the local resources go out of scope, so nothing later can
  // reach them.
  Kestrom::CResourceManager::SetGlobal(nullptr);
}

}  // namespace

TEST(MaskNode, HoldsTheWholeMaskAndReadsItAgainOnReset) { InitMaskOf(size_t(CMaskNode::kCellCount)); }

TEST(MaskNodeDeathTest, AMaskOfAnotherSizeIsFatalAndNamed) {
  EXPECT_EXIT(InitMaskOf(size_t(CMaskNode::kCellCount) - 1), testing::ExitedWithCode(1),
              "PN_MaskNode.cpp\\([0-9]+\\): Buffer \"minigame_mask\" holds 65535 bytes, not 65536");
  EXPECT_EXIT(InitMaskOf(size_t(CMaskNode::kCellCount) + 1), testing::ExitedWithCode(1), "minigame_mask");
}
