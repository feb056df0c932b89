/*
 * Drives the mini game under the render engine. SMiniGameScene mounts a flat red surface, a flat
 * green blob texture and a square mask, registers them as resources, ties the paint and check
 * actions to two global flags, and initializes the game. Each Frame updates input, renders, then
 * updates the game, so tests steer it by setting g_PointerPosition and the flags between frames.
 * The tests cover the blob rate while paint is held, blob placement and pool capacity, how a check
 * marks the mask, and drawing blobs over the surface.
 */
#include "Src/Game/PN_MiniGame.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Framework/App/ksInput.h"
#include "Framework/App/ksInputModule.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Fulcra/Math/RandFloat.h"
#include "Fulcra/Program/EngineDisplay.h"
#include "Src/Game/PN_CreamBlobsNode.h"
#include "Src/Game/PN_MaskNode.h"
#include "Src/Game/PN_SceneGroups.h"
#include "Src/Gui/PN_LayoutSpace.h"
#include "Support/CountingDevice.h"
#include "Support/FrameworkResources.h"
#include "Support/VfsFolder.h"
#include "Tests/Framework/Scene/SceneFrame.h"
#include "Tools/ContentBuilder/Writers/JpegWriter.h"
#include "Tools/ContentBuilder/Writers/JptWriter.h"
#include "Tools/ContentBuilder/Writers/ProceduralTextures.h"

using namespace Pannato;

namespace {

// Input and game both advance by this one step in every Frame, so 64 frames make exactly one
// second.
const float kMiniGameStep = 1.0f / 64.0f;
const uint8_t kShape = 10;
const int kShapeFirst = 96;  // the shape's first row and column
const int kShapeSide = 64;
const uint8_t kSurfaceRgb[3] = {200, 40, 40};
const uint8_t kBlobRgb[3] = {40, 220, 40};

// 200 everywhere but a square of 10 in the middle: 4,096 shape cells.
std::vector<uint8_t> SquareMask() {
  // Every cell outside the shape is 200, so it can never be mistaken for kShape. Index row * 256 +
  // column matches the mask node's row-major layout, and rows and columns 96 to 159 give 64 * 64 =
  // 4,096 shape cells.
  std::vector<uint8_t> mask(size_t(CMaskNode::kCellCount), 200);
  for (int row = kShapeFirst; row < kShapeFirst + kShapeSide; ++row) {
    for (int column = kShapeFirst; column < kShapeFirst + kShapeSide; ++column)
      mask[size_t(row * 256 + column)] = kShape;
  }
  return mask;
}

// The action predicates read these flags on each input update. They are globals because the
// predicates are plain functions.
bool g_bPaintHeld = false;
bool g_bCheckHeld = false;
bool PaintHeld() { return g_bPaintHeld; }
bool CheckHeld() { return g_bCheckHeld; }

// The mini game on a red surface with opaque green blobs and the square mask, under the
// menus' camera, its buttons played by the test.
struct SMiniGameScene {
  SMiniGameScene() {
    folder.Add("Textures/minigame_surface.jpg", WriteJPEG(PaintFlat(64, 64, kSurfaceRgb)));
    folder.Add("Textures/minigame_blob.jpt", WriteJPT(PaintFlat(16, 16, kBlobRgb)));
    folder.Add("App/MiniGame/minigame_mask.raw", SquareMask());
    folder.Mount(false);
    Kestrom::CResourceManager::SetGlobal(&resources.Manager());
    resources.Create("<TextureJpeg Name=\"minigame_surface\" FileName=\"minigame_surface\"/>");
    resources.Create("<TextureJpt Name=\"minigame_blob\" FileName=\"minigame_blob\"/>");
    resources.Create("<Buffer Name=\"minigame_mask\" FileName=\"App\\MiniGame\\minigame_mask.raw\"/>");
    scene.AddGroupAfter("Game_Group", "Default");
    AddGameSceneGroups(scene, "Game_Group");
    inputs.Start();
    inputs.GetInput()->SetActionPredicate(CMiniGame::kPaintAction, PaintHeld);
    inputs.GetInput()->SetActionPredicate(CMiniGame::kCheckAction, CheckHeld);
    // The flags outlive each scene, so they are cleared before Init to keep one test's held
    // buttons from leaking into the next.
    g_bPaintHeld = g_bCheckHeld = false;
    game.Init();
  }
  ~SMiniGameScene() {
    inputs.Stop();
    // The destructor body runs before the members are destroyed, so the global manager is cleared
    // while the resources it points at still exist.
    Kestrom::CResourceManager::SetGlobal(nullptr);
  }

  // A frame of the game state: input, the mini game's reading, then its update.
  void Frame() {
    inputs.GetInput()->Update(kMiniGameStep);
    game.Render();
    game.Update(kMiniGameStep);
  }
  size_t BlobCount() const { return game.GetBlobs()->GetBlobs().size(); }
  uint8_t Cell(int column, int row) const { return game.GetMask()->GetCell(column, row); }

  CMenuCamera camera;
  CVfsFolder folder;
  TestSupport::CFrameworkResources resources;
  Kestrom::CSceneManager scene;
  Kestrom::CInputModule inputs;
  // Members are built in declaration order, so the scene manager already exists when the game
  // takes its address.
  CMiniGame game{&scene};
};

// Puts a counting device in front of the engine's for its life.
class CCountedDevice {
 public:
  // m_Counting is declared first, so both members read the engine's device before the body swaps
  // it in. The destructor puts the saved device back.
  CCountedDevice() : m_Counting(g_pDevice), m_pReal(g_pDevice) { g_pDevice = &m_Counting; }
  ~CCountedDevice() { g_pDevice = m_pReal; }
  const TestSupport::CountingDevice* operator->() const { return &m_Counting; }

 private:
  TestSupport::CountingDevice m_Counting;
  Platform::Gfx::Device* m_pReal;
};

}  // namespace

TEST(MiniGameGL, HeldPaintingAddsABlobEveryFourthUpdateAndTheCheckButtonMeasures) {
  RunRenderEngine([] {
    SMiniGameScene s;
    EXPECT_EQ(s.game.m_nShapeCells, 4096u);
    g_PointerPosition = {0.0f, 0.0f, 0.0f, 0.0f};
    // Eight frames with paint up must add nothing.
    for (int i = 0; i < 8; ++i) s.Frame();
    EXPECT_EQ(s.BlobCount(), 0u) << "button up";
    g_bPaintHeld = true;
    for (int update = 1; update <= 64; ++update) {
      s.Frame();
      // Integer division of update by 4 gives 0 for updates 1 to 3, 1 at update 4, and 16 at
      // update 64.
      EXPECT_EQ(s.BlobCount(), size_t(update / 4)) << update;
    }
    g_bPaintHeld = false;
    s.Frame();
    EXPECT_EQ(s.BlobCount(), 16u);
    // The totals stay zero until the check button goes down, however many blobs exist.
    EXPECT_EQ(s.game.m_nBlobsTotal, 0u);
    g_bCheckHeld = true;
    s.Frame();
    EXPECT_EQ(s.game.m_nBlobsTotal, 16u) << "the second button went down";
    EXPECT_EQ(s.game.m_nBlobsInside, 16u);
    EXPECT_GT(s.game.m_nPaintedInside, 0u);
  });
}

TEST(MiniGameGL, BlobsLandNearThePointerInsideTheSurfaceUntilThePoolIsUsedUp) {
  RunRenderEngine([] {
    SMiniGameScene s;
    g_PointerPosition = {1.0f, -1.2f, 0.0f, 0.0f};
    s.Frame();
    s.game.AddBlob();
    const SCreamBlob& edge = *s.game.GetBlobs()->GetBlobs().back();
    // The pointer at (1, -1.2) lies past the surface, and the blob is clamped to 0.95 on each
    // side.
    EXPECT_FLOAT_EQ(edge.m_fX, 0.95f);
    EXPECT_FLOAT_EQ(edge.m_fY, -0.95f);

    g_PointerPosition = {0.3f, 0.2f, 0.0f, 0.0f};
    s.Frame();
    // Seeding 5 before AddBlob and again before the two RandFloat calls replays the same draws.
    // This shows the blob lands within 0.025 of the pointer on each axis.
    SeedRandom(5);
    s.game.AddBlob();
    SeedRandom(5);
    const float x = RandFloat(0.275f, 0.325f), y = RandFloat(0.175f, 0.225f);
    EXPECT_FLOAT_EQ(s.game.GetBlobs()->GetBlobs().back()->m_fX, x);
    EXPECT_FLOAT_EQ(s.game.GetBlobs()->GetBlobs().back()->m_fY, y);

    // Two blobs already exist, so kCapacity more calls fill the pool, and the calls beyond that
    // add nothing.
    for (int i = 0; i < CCreamBlobsNode::kCapacity; ++i) s.game.AddBlob();
    EXPECT_EQ(s.BlobCount(), size_t(CCreamBlobsNode::kCapacity)) << "the 2,049th waits";
    EXPECT_EQ(s.game.GetBlobs()->GetFreeCount(), 0);
    s.game.Reset();
    EXPECT_EQ(s.BlobCount(), 0u);
    EXPECT_EQ(s.game.GetBlobs()->GetFreeCount(), CCreamBlobsNode::kCapacity);
    s.game.AddBlob();
    EXPECT_EQ(s.BlobCount(), 1u);
  });
}

TEST(MiniGameGL, TheCheckMarksEachBlobsSquareOnceAndCountsTheShapeCovered) {
  RunRenderEngine([] {
    SMiniGameScene s;
    CCreamBlobsNode& blobs = *s.game.GetBlobs();
    blobs.AddBlob(0.0f, 0.0f);
    s.game.CheckCoverage();
    // A blob at the origin marks cells 121 to 133 on both axes. Cell 134 stays unmarked, and the
    // shape's corner at (96, 96) stays the first unpainted cell.
    EXPECT_EQ(s.game.m_nPaintedInside, 169u) << "13 x 13 cells";
    EXPECT_EQ(s.game.m_nPaintedOutside, 0u);
    EXPECT_EQ(s.game.m_nBlobsInside, 1u);
    EXPECT_EQ(s.Cell(121, 121), CMaskNode::kPaintedInside);
    EXPECT_EQ(s.Cell(133, 133), CMaskNode::kPaintedInside);
    EXPECT_EQ(s.Cell(134, 128), kShape);
    EXPECT_EQ(s.game.GetMask()->m_nFirstUnpainted, kShapeFirst * 256 + kShapeFirst);

    // Positive y maps to low rows: the blob at (0.9, 0.9) marks around cell (236, 6), outside the
    // shape. The second blob at the origin finds its cells already marked, so it adds none but
    // still counts as inside.
    blobs.AddBlob(0.9f, 0.9f);
    blobs.AddBlob(0.0f, 0.0f);
    s.game.CheckCoverage();
    EXPECT_EQ(s.game.m_nPaintedOutside, 169u);
    EXPECT_EQ(s.Cell(236, 6), CMaskNode::kPaintedOutside);
    EXPECT_EQ(s.game.m_nPaintedInside, 169u) << "marked cells stay as they are";
    EXPECT_EQ(s.game.m_nBlobsInside, 2u) << "one outside";
    EXPECT_EQ(s.game.m_nBlobsTotal, 3u);

    // A 12 by 12 grid of blobs 0.04 apart from -0.22 to 0.22 covers the whole square, so no
    // unpainted shape cell remains.
    for (float y = -0.22f; y < 0.23f; y += 0.04f) {
      for (float x = -0.22f; x < 0.23f; x += 0.04f) blobs.AddBlob(x, y);
    }
    s.game.CheckCoverage();
    EXPECT_EQ(s.game.m_nPaintedInside, 4096u);
    EXPECT_EQ(s.game.GetMask()->m_nFirstUnpainted, -1);

    s.game.Reset();
    // Reset restores the mask's original values inside and outside the shape.
    EXPECT_EQ(s.Cell(128, 128), kShape);
    EXPECT_EQ(s.Cell(236, 6), 200);
    s.game.CheckCoverage();
    EXPECT_EQ(s.game.m_nPaintedInside, 0u);
    EXPECT_EQ(s.game.GetMask()->m_nFirstUnpainted, kShapeFirst * 256 + kShapeFirst);
  });
}

TEST(MiniGameGL, ABlobDrawsItsTextureOverTheSurfaceAndNoBlobsDrawNothing) {
  RunRenderEngine([] {
    SMiniGameScene s;
    // The packed colours only appear in failure messages, next to the pixel that was read.
    const uint32_t surface =
        0xFF000000u | uint32_t(kSurfaceRgb[0]) << 16 | uint32_t(kSurfaceRgb[1]) << 8 | kSurfaceRgb[2];
    const uint32_t blob = 0xFF000000u | uint32_t(kBlobRgb[0]) << 16 | uint32_t(kBlobRgb[1]) << 8 | kBlobRgb[2];
    {
      // The counting device is scoped so that the real device is back before any pixel is read.
      CCountedDevice counted;
      s.game.GetBlobs()->Render();
      EXPECT_EQ(counted->m_nUserDraws + counted->m_nDraws, 0u) << "no batch for no blobs";
    }
    // A tolerance of 6 per channel allows for JPEG loss in the surface texture.
    EXPECT_NEAR(int(ScenePixelAt(s.scene, 0.3f, 0.3f) >> 16 & 0xFF), kSurfaceRgb[0], 6);
    s.game.GetBlobs()->AddBlob(0.3f, 0.3f);
    const uint32_t covered = ScenePixelAt(s.scene, 0.3f, 0.3f);
    EXPECT_NEAR(int(covered >> 8 & 0xFF), kBlobRgb[1], 6) << std::hex << covered << " " << blob;
    EXPECT_NEAR(int(covered >> 16 & 0xFF), kBlobRgb[0], 6) << std::hex << covered;
    const uint32_t beside = ScenePixelAt(s.scene, 0.3f, 0.4f);
    EXPECT_NEAR(int(beside >> 16 & 0xFF), kSurfaceRgb[0], 6) << std::hex << beside << " " << surface;
  });
}
