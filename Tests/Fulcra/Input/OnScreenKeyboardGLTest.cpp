/*
 * Builds the on-screen keyboard from the demo folder the content tool writes, inside a running
 * render engine, and checks that its small key, OK, cursor and background textures have device
 * textures behind them. The texture and sound managers are created before OnScreenKeyboardInit and
 * torn down after OnScreenKeyboardFree.
 */
#include <gtest/gtest.h>

#include <string>

#include "Fulcra/Input/OnScreenKeyboard.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Fulcra/Sound/CSoundManager.h"
#include "Support/RenderEngine.h"
#include "Support/VfsFolder.h"
#include "Tools/ContentBuilder/Writers/OskWriter.h"

// As the game builds it: inside a started engine, so its textures are the device's.
TEST(OnScreenKeyboardGL, BuildsDeviceTexturesInARunningEngine) {
  CVfsFolder folder;
  // The folder is written under the temp folder's base directory before mounting; false mounts the
  // loose files rather than a packed archive.
  ASSERT_TRUE(WriteOskFolder(folder.GetTemp().GetPath() + "/" + CVfsFolder::kBase));
  folder.Mount(false);
  RunRenderEngine([] {
    g_pTextureManager = new CTextureManager("");
    CSoundManager::Create();
    OnScreenKeyboardInit();
    ASSERT_TRUE(g_bOnScreenKeyboardBuilt);
    const OnScreenKeyboard& keyboard = *g_pOnScreenKeyboard;
    for (TextureRecord* texture : {keyboard.m_pSmallKeyTexture, keyboard.m_pOkTexture, keyboard.m_pCursorTexture,
                                   keyboard.m_pBackgroundTexture}) {
      EXPECT_NE(texture->GetTexture(), nullptr);
    }
    EXPECT_EQ(keyboard.m_pBackgroundTexture->GetWidth(), 256);
    // The keyboard is freed while both managers still exist, since its textures and sounds are
    // held through them.
    OnScreenKeyboardFree();
    CSoundManager::Destroy(g_pSoundManager);
    delete g_pTextureManager;
    g_pTextureManager = nullptr;
  });
}
