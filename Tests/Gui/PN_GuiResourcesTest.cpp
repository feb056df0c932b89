/*
 * Loads the game's resource list from demo content, once mounted loose and once packed, and checks
 * that the interface's resources come out present and loaded. Each button look is checked with
 * both of its segments, and the test also checks the size of each of those textures. The manager
 * is made global before the list loads and reset to null at the end of each pass, so the global
 * never outlives the pass's local resource set.
 */
#include <gtest/gtest.h>

#include <string>

#include "Framework/Resources/ResourceTypes/ksResourceFont.h"
#include "Framework/Resources/ResourceTypes/ksResourceJptTexture.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Fulcra/Render/TextureRecord.h"
#include "Tests/Gui/GuiLayouts.h"

using namespace Kestrom;

// The game's list makes, through the interface's list it includes, every button look, both
// faces and the font, and itself the effect camera.
TEST(GuiResources, TheGamesListMakesTheButtonLooksTheFacesTheFontAndTheEffectCamera) {
  for (bool packed : {false, true}) {
    CVfsFolder folder;
    MountDemoContent(folder, packed);
    TestSupport::CFrameworkResources resources;
    CResourceManager::SetGlobal(&resources.Manager());
    resources.LoadList("App/Configs/Pannato_Resources.xml");
    for (const char* look : {"idle", "inactive", "over", "pressed"}) {
      for (const char* segment : {"fill", "edge"}) {
        // Names take the form button_<look>_<segment>, for example button_over_edge, which gives
        // eight textures over four looks and two segments.
        const std::string name = std::string("button_") + look + "_" + segment;
        CResourceJptTexture* texture = GetTextureJptResource(&resources.Manager(), name.c_str());
        ASSERT_NE(texture, nullptr) << name;
        ASSERT_TRUE(texture->IsLoaded()) << name;
        const TextureRecord* record = texture->GetTextureObject()->GetTexture();
        // Fill segments must be 64 pixels wide and edges 32, with every segment 64 high;
        // button_idle_edge, for instance, must be 32 x 64.
        EXPECT_EQ(record->GetWidth(), std::string(segment) == "fill" ? 64 : 32) << name;
        EXPECT_EQ(record->GetHeight(), 64) << name;
      }
    }
    for (const char* face : {"smile", "frown"})
      EXPECT_NE(GetTextureJptResource(&resources.Manager(), face), nullptr) << face;
    CResourceFont* font = GetFontResource(&resources.Manager(), "default");
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->IsLoaded());
    CResourceBase* camera = resources.Manager().GetResource("Camera", "EffectCamera");
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->IsLoaded());
    CResourceManager::SetGlobal(nullptr);
  }
}
